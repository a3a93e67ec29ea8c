// The charge-maintenance programs run for real, headless, on the demo
// company: KTMOVE started as the menu starts it moves one category of a job
// into another job, and KTFLAGS puts a job's held charges on billing; each
// hands back to the menu.
#include <gtest/gtest.h>

#include <set>

#include "data/records/charge_record.h"
#include "data/records/entry_log_records.h"
#include "e2e/demo_company.h"
#include "e2e/headless_chain.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;
using test::HeadlessChain;

const std::vector<std::string> kFiles = {"PBMASTER", "CLIENT",  "JOB",      "BILLCAT",
                                         "PBCONTRL", "PBSHAND", "PBTIMADJ", "PRCAT"};

// The records of a data part, `length` bytes each, deleted ones left out.
std::vector<std::string> Records(const std::string& part, size_t length) {
  std::vector<std::string> out;
  for (size_t at = 0; at + length <= part.size(); at += length) {
    const std::string r = part.substr(at, length);
    if (r.find_first_not_of('\0') != std::string::npos) out.push_back(r);
  }
  return out;
}

class MaintenanceChain : public ::testing::Test {
 protected:
  void Prepare(const std::string& program, const std::string& title, const std::string& keys) {
    chain = std::make_unique<HeadlessChain>(PB_BIN_DIR, keys);
    chain->Pass(program);
    chain->Stop("CRVMENU");
    HandoverBlock& b = chain->block;
    b.billingFilesInstalled = 1;
    b.timeHistoryInstalled = 1;
    b.programTitle = title;
    std::string why;
    ASSERT_TRUE(test::BuildDemoCompany(chain->dataPath(), test::DemoDataFiles(kFiles), why)) << why;
    before = Charges();
    ASSERT_EQ(chain->Run(program), 0);
  }
  std::vector<std::string> Charges() const {
    return Records(chain->DataFile("PBMASTER.DAT"), kChargeRecordLength);
  }
  std::unique_ptr<HeadlessChain> chain;
  std::vector<std::string> before;
};

TEST_F(MaintenanceChain, KtmoveMovesACategoryToAnotherJobAndReturnsToTheMenu) {
  // From ALPN 2601 category 140 to ALPN 2602, bill differently, history
  // along, every charge; "done" and the count confirmed; Esc leaves.
  Prepare("KTMOVE", "Transfer Charges",
          "ALPN<Enter>2601<Enter>140<Enter><Enter>2602<Enter><Enter>N<Enter>Y<Enter>Y<Enter>"
          "B<Enter><Enter><Enter><Esc>");
  EXPECT_EQ(chain->Handovers(), (Names{"KTMOVE", "CRVMENU"}));
  const HandoverBlock back = chain->BlockAt(1);
  EXPECT_EQ(back.programTitle, "Transfer Charges");

  // A time charge whose serial number the receiving job already uses is
  // refused (duplicate key) and stays.
  std::set<std::string> taken, stays, moves;
  for (const std::string& c : before) {
    if (c.substr(0, 12) == "ALPN26021401") taken.insert(c.substr(12, 5));
  }
  for (const std::string& c : before) {
    if (c.substr(0, 12) == "ALPN26011401") {
      (taken.count(c.substr(12, 5)) ? stays : moves).insert(c.substr(12, 5));
    }
  }
  ASSERT_FALSE(stays.empty());
  ASSERT_FALSE(moves.empty());
  std::set<std::string> left, moved;
  int remnants = 0;
  for (const std::string& c : Charges()) {
    const std::string key = c.substr(0, 12);
    if (key == "ALPN26011401") left.insert(c.substr(12, 5));
    if (key == "ALPN26021401" && moves.count(c.substr(12, 5))) {
      ChargeRecord r(c);
      EXPECT_EQ(r.Get(charge::time::fromClientCode) + r.Get(charge::time::fromJobNumber) +
                    r.Get(charge::time::fromBillingCategory),
                "ALPN2601140");
      moved.insert(c.substr(12, 5));
    }
    if (key == "ALPN26011406") {
      ChargeRecord r(c);
      EXPECT_TRUE(r.IsBlank(charge::history::historyAmount));
      EXPECT_FALSE(r.IsBlank(charge::history::transferredAmount));
      ++remnants;
    }
  }
  EXPECT_EQ(left, stays);
  EXPECT_EQ(moved, moves);
  EXPECT_EQ(remnants, 1);
  // The moved charges as pairs, the merged history summary as F, T and D.
  const auto log = Records(chain->DataFile("PBLOGABC.DAT"), kEntryLogRecordLength);
  EXPECT_EQ(log.size(), 2 * moves.size() + 3);
}

TEST_F(MaintenanceChain, KtflagsPutsAJobsHeldChargesOnBilling) {
  // ALPN 2601, every category, H to B; "done" and the count confirmed.
  Prepare("KTFLAGS", "Change Billing Status",
          "ALPN<Enter>2601<Enter><Enter>H<Enter>B<Enter><Enter><Enter><Enter><Enter><Enter><Esc>");
  EXPECT_EQ(chain->Handovers(), (Names{"KTFLAGS", "CRVMENU"}));
  int held = 0;
  for (const std::string& c : Charges()) {
    if (c.substr(0, 8) == "ALPN2601" && c[28] == 'H' && c[11] <= '3') ++held;
  }
  EXPECT_EQ(held, 0);
  const auto log = Records(chain->DataFile("PBLOGABC.DAT"), kEntryLogRecordLength);
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.size() % 2, 0u);
  for (size_t i = 0; i < log.size(); i += 2) {
    EXPECT_EQ(log[i][0], 'F');
    EXPECT_EQ(log[i][29], 'H');
    EXPECT_EQ(log[i + 1][0], 'T');
    EXPECT_EQ(log[i + 1][29], 'B');
  }
}

}  // namespace
}  // namespace pb
