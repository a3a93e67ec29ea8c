// KTMOVE run through the frame with key scripts: a whole transfer from the
// form to the files and back to the caller, the field checks that refuse a
// transfer with their messages, the confirmation, an empty charge master and
// the first run of an operator without an entry log.
#include "maintenance/ktmove.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/data_file_text.h"
#include "data/records/charge_record.h"
#include "data/records/entry_log_records.h"
#include "maintenance/maintenance_fixture.h"

namespace pb {
namespace {

using test::ChargeBytes;
using test::FKey;
using test::kEnter;
using test::kEsc;
using test::Keys;
using test::operator+;

const std::string kClients =
    "clientCode=ALPN name=\"ALPINE RIDGE OUTFITTERS\"\n"
    "clientCode=BETA name=\"BETA BREWING\"\n";
const std::string kJobs =
    "clientCode=ALPN jobNumber=2601 title=\"SPRING CATALOGUE\" jobStatus=B\n"
    "clientCode=ALPN jobNumber=2602 title=\"WEBSITE LAUNCH ADS\" jobStatus=B\n"
    "clientCode=ALPN jobNumber=2603 title=\"OLD JOB\" jobStatus=C\n"
    "clientCode=BETA jobNumber=0001 title=\"LABELS\" jobStatus=B\n";
const std::string kCategories =
    "categoryCode=140 description=\"DESIGN\"\n"
    "categoryCode=150 description=\"ART DIRECTION\"\n"
    "categoryCode=300 description=\"COURIER\"\n"
    "categoryCode=950 description=\"MISCELLANEOUS\"\n";
const std::string kControl =
    "retainerCategory=010 timeCategoryLow=100 timeCategoryHigh=299 expenseCategoryLow=300 "
    "expenseCategoryHigh=499 purchaseCategoryLow=500 purchaseCategoryHigh=799 "
    "advanceBillingCategory=900\n";
const std::string kTime =
    "clientCode=ALPN jobNumber=2601 billingCategory=140 recordType=1 serialNumber=00001 "
    "billingStatus=B chargeOrigin=1 description=\"DESIGN WORK\" hours=2.00 timeHistoryFlag=Y "
    "billingAmount=100.00";
const std::string kExpense =
    "clientCode=ALPN jobNumber=2601 billingCategory=300 recordType=2 serialNumber=00002 "
    "billingStatus=B chargeOrigin=1 description=\"COURIER\" amount=40.00";

class KtmoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Load("CLIENT", kClients);
    f.Load("JOB", kJobs);
    f.Load("BILLCAT", kCategories);
    f.Load("PBCONTRL", kControl);
  }
  FrameResult Run(const std::vector<std::string>& keys) { return f.RunProgram(program, keys); }
  std::vector<std::string> Charges() {
    return test::InKeyOrder(f.DataPart("PBMASTER", kChargeRecordLength), 17);
  }
  bool Shown(const std::string& text) { return f.devices.renderer->CountShowing(text) > 0; }

  test::MaintenanceFixture f;
  Ktmove program;
};

// From ALPN 2601 to 2602, all charges, as a correction; Y to the question.
std::vector<std::string> WholeJobTransfer() {
  return Keys("ALPN\r2601\r\r\r2602\r\rN\rN\rY\rC\r") + std::vector<std::string>{kEnter, kEnter};
}

TEST_F(KtmoveTest, TransfersTheWholeJobAndHandsBackToTheCaller) {
  f.Load("PBMASTER", kTime + "\n" + kExpense + "\n");
  const FrameResult result = Run(WholeJobTransfer() + std::vector<std::string>{kEsc});
  EXPECT_TRUE(result.handedOver);
  EXPECT_EQ(result.nextProgram, "CRVMENU");
  EXPECT_EQ(f.devices.starter->lastBlock.programTitle, "TEST PROGRAM");

  std::vector<std::string> keys;
  for (const auto& c : Charges()) keys.push_back(c.substr(0, 17));
  EXPECT_EQ(keys, (std::vector<std::string>{"ALPN2602140100001", "ALPN2602300200002"}));
  // The log was made on this first run, with a pair per charge.
  const std::vector<std::string> log = f.DataPart("PBLOGABC", kEntryLogRecordLength);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "F" + ChargeBytes(kTime) + " ");
  EXPECT_EQ(log[1].substr(0, 9), "TALPN2602");
  EXPECT_EQ(f.DataPart("PBTIMADJ", kTimeAdjustmentRecordLength).size(), 2u);
  EXPECT_TRUE(Shown("Are you done with this record?"));
  EXPECT_TRUE(Shown("2 records transferred.  Press <Esc> to continue."));
  EXPECT_TRUE(Shown("ALPINE RIDGE OUTFITTERS"));
  EXPECT_TRUE(Shown("WEBSITE LAUNCH ADS"));
}

TEST_F(KtmoveTest, AnsweringNoToTheConfirmationGoesBackToTheFields) {
  f.Load("PBMASTER", kTime + "\n");
  // The answer starts as "Y" in insert mode; "N" typed over it answers no.
  Run(Keys("ALPN\r2601\r\r\r2602\r\rN\rN\rY\rC\r") + std::vector<std::string>{"N", kEnter, kEsc});
  EXPECT_EQ(Charges(), (std::vector<std::string>{ChargeBytes(kTime)}));
  EXPECT_TRUE(f.DataPart("PBLOGABC", kEntryLogRecordLength).empty());
}

TEST_F(KtmoveTest, AnsweringNoAfterDeletingTheDefaultGoesBackToTheFields) {
  f.Load("PBMASTER", kTime + "\n");
  Run(Keys("ALPN\r2601\r\r\r2602\r\rN\rN\rY\rC\r") +
      std::vector<std::string>{test::Extended(83), "N", kEnter, kEsc});
  EXPECT_EQ(Charges(), (std::vector<std::string>{ChargeBytes(kTime)}));
  EXPECT_TRUE(f.DataPart("PBLOGABC", kEntryLogRecordLength).empty());
}

TEST_F(KtmoveTest, TheConfirmationAsksAgainUntilYesOrNo) {
  f.Load("PBMASTER", kTime + "\n");
  // "X" beeps and is asked again, Esc asks again, Enter takes the "Y".
  Run(Keys("ALPN\r2601\r\r\r2602\r\rN\rN\rY\rC\r") +
      std::vector<std::string>{test::Extended(83), "X", kEnter, kEsc, kEnter, kEnter, kEsc});
  EXPECT_EQ(Charges().front().substr(0, 8), "ALPN2602");
  EXPECT_GE(f.devices.sound->beeps, 1);
}

TEST_F(KtmoveTest, AfterARunTheFromFieldsStayAndTheToFieldsAreBlank) {
  f.Load("PBMASTER", kTime + "\n" + kExpense + "\n");
  // The second entry keeps the From fields of the first; accepting the From
  // category copies them into the To fields again, and a To category of
  // another kind is refused.
  Run(Keys("ALPN\r2601\r140\r\r2602\r150\rN\rN\rY\rC\r") +
      std::vector<std::string>{kEnter, kEnter} + Keys("\r\r\r\r2602\r300\r") +
      std::vector<std::string>{kEsc});
  std::vector<std::string> keys;
  for (const auto& c : Charges()) keys.push_back(c.substr(0, 17));
  // Only the time charge of category 140 moved, into 150.
  EXPECT_EQ(keys, (std::vector<std::string>{"ALPN2601300200002", "ALPN2602150100001"}));
  EXPECT_TRUE(Shown(" Error 'From' and 'To' billing categories must be the same type: "));
}

TEST_F(KtmoveTest, FieldChecksRefuseWhatCannotBeTransferred) {
  f.Load("PBMASTER", kTime + "\n");
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::string shown;
  } cases[] = {
      {"client not on file", Keys("ZZZZ\r"), "*** Not in file ***"},
      {"job not on file", Keys("ALPN\r9999\r"), "*** Not in Job file ***"},
      {"closed To job", Keys("ALPN\r2601\r\r\r2603\r"), "***Job closed***"},
      {"category not on file", Keys("ALPN\r2601\r141\r"), "** Not a billing category"},
      {"unsupported kind", Keys("ALPN\r2601\r950\r") + std::vector<std::string>{kEsc},
       " advance billing records can have charges transferred.  Press (ESC). "},
      {"From category, To blank", Keys("ALPN\r2601\r140\r\r\r") + Keys("   \r"),
       "       (miscellaneous expense, time, outside purchase, etc.)     "},
      {"From equal to To", Keys("ALPN\r2601\r140\r\r\r\rN\r"),
       "The 'From' fields cannot be the same as the 'To' fields."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.devices.renderer->shown.clear();
    const int beeps = f.devices.sound->beeps;
    Ktmove fresh;
    f.RunProgram(fresh, c.keys + std::vector<std::string>{kEsc});
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_GT(f.devices.sound->beeps, beeps);
  }
  EXPECT_EQ(Charges(), (std::vector<std::string>{ChargeBytes(kTime)}));
}

TEST_F(KtmoveTest, TheListsShowEachCodeApartFromItsName) {
  f.Load("PBMASTER", kTime + "\n");
  f.devices.block().profile[173] = 60;  // list key: F2
  // The client list, Enter on the first; the job list of that client, the second.
  Run(std::vector<std::string>{FKey(2), kEnter, FKey(2), test::Extended(80), kEnter, kEsc});
  EXPECT_TRUE(Shown("ALPN  ALPINE RIDGE OUTFITTERS"));
  EXPECT_TRUE(Shown("BETA  BETA BREWING"));
  // A job: its number, then the rest of the record (the title further on).
  auto listed = [&](const std::string& number, const std::string& title) {
    for (const std::string& screen : f.devices.renderer->shown) {
      const size_t at = screen.find(title);
      const size_t from = screen.rfind(number + "  ", at);
      if (at == std::string::npos || from == std::string::npos) continue;
      const std::string between = screen.substr(from + 4, at - from - 4);
      if (between.find_first_not_of(' ') == std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(listed("2601", "SPRING CATALOGUE"));
  EXPECT_TRUE(listed("2602", "WEBSITE LAUNCH ADS"));
  EXPECT_FALSE(Shown("LABELS")) << "another client's job";
  // The chosen values are the fields' values.
  const std::string& last = f.devices.renderer->shown.back();
  EXPECT_EQ(last.substr(3 * 81 + 24, 4), "ALPN");
  EXPECT_EQ(last.substr(4 * 81 + 24, 4), "2602");
}

TEST_F(KtmoveTest, AnEmptyChargeMasterEndsBeforeTheForm) {
  const FrameResult result = Run({kEsc});
  EXPECT_TRUE(Shown("The Time & Billing file is empty refer to manual.  Press <Esc>."));
  EXPECT_FALSE(Shown("Transfer estimates?"));
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

TEST_F(KtmoveTest, AMissingLogDictionaryEntryStopsTheProgram) {
  f.Load("PBMASTER", kTime + "\n");
  // A dictionary without the "PBLOG?" entry.
  std::ifstream in(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt");
  std::string text, line;
  while (std::getline(in, line)) {
    if (line.rfind("PBLOG?", 0) != 0) text += line + "\n";
  }
  std::filesystem::remove(f.dir + "CVIDX.DAT");
  std::filesystem::remove(f.dir + "CVIDX.IDX");
  size_t added = 0;
  std::string why;
  ASSERT_TRUE(CreateDictionary(f.dir, text, added, why)) << why;
  const FrameResult result = Run({kEnter, kEnter, kEnter});
  EXPECT_TRUE(Shown("244"));
  EXPECT_FALSE(std::filesystem::exists(f.dir + "PBLOGABC.DAT"));
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

}  // namespace
}  // namespace pb
