// The category conversion's steps 2 and 3 on a small data directory: every
// renumbered field of every file, records and fields not in the map, the
// exception report, the index table, the installed control file and the
// deleted work files; then the re-index in "AUTO" mode and the key order
// that follows the new categories; Esc during the pass over a large master.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/terminal/scripted_keyboard.h"
#include "suite/kvoreidx.h"
#include "utilities/ktclass2.h"
#include "utilities/ktclass3.h"
#include "utilities/ktclass_marker.h"
#include "utilities_fixture.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;

// A record of `length` bytes: `head`, then a pattern of printable bytes, so
// that any byte moved or changed shows.
std::string Filled(const std::string& head, size_t length) {
  std::string r = head;
  for (size_t i = r.size(); i < length; ++i) r += static_cast<char>('a' + i % 26);
  return r;
}

// One map record: old and new category, range type.
std::string MapRecord(const std::string& from, const std::string& to, char rangeType) {
  return from + to + std::string(6, ' ') + rangeType + std::string(7, ' ');
}

std::string With(std::string record, int position, const std::string& value) {
  return record.replace(static_cast<size_t>(position - 1), value.size(), value);
}

class CategoryConversionTest : public test::UtilitiesFixture {
 protected:
  void SetUp() override {
    UtilitiesFixture::SetUp();
    categories = {Filled("100", 136), Filled("200", 136), Filled("300", 136), Filled("985", 136)};
    rates = {Filled("R00010001ABC100", 50), Filled("R00010002ABC   ", 50),
             Filled("R00010003ABC555", 50)};
    std::string history = Filled("00020001778600005", 185);
    history.replace(46, 8, std::string(8, ' '));  // no history hours
    charges = {Filled("00010001100100001", 185), Filled("00010001200200002", 185),
               Filled("00010001985100003", 185), Filled("00020001777100004", 185), history};
    MakeKeyed("BILLCAT", categories);
    MakeKeyed("PBRATES", rates);
    MakeKeyed("PBMASTER", charges);
    test::WriteFile(
        dir, "CAT2FROM.TMP",
        MapRecord("100", "210", '2') + MapRecord("200", "410", '4') + MapRecord("300", "120", '1'));
  }

  std::vector<std::string> categories, rates, charges;
};

TEST_F(CategoryConversionTest, EscAtTheWarningReturnsToTheCallerAndChangesNothing) {
  t.keyboard->Type({test::kEnter, test::kEsc});
  const std::string before = Bytes("PBMASTER.DAT");
  ASSERT_TRUE(Run(*std::make_unique<Ktclass2>(), t).handedOver);
  EXPECT_EQ(t.starter->started, Names{"CRVMENU"});
  EXPECT_EQ(Bytes("PBMASTER.DAT"), before);
  EXPECT_EQ(Bytes("LPT1.PRN"), "<missing>");
}

TEST_F(CategoryConversionTest, StepsTwoAndThreeRenumberEveryFileAndHandOverToTheReindex) {
  // Files of other modules: a keyed interface file, the time adjustments
  // (two fields) and a plain file without an index; the rest of the table
  // is not installed.
  MakeKeyed("PBTRINT", {Filled("00010001100001", 48)});
  const std::string adjustment = With(Filled("A00010001100100001", 138), 136, "300");
  MakeKeyed("PBTIMADJ", {adjustment});
  const std::vector<std::string> traffic = {Filled("00010001100", 64), Filled("00010002999", 64),
                                            Filled("00010003   ", 64), Filled("00010004555", 64),
                                            std::string(64, '\0')};
  std::string trafficBytes;
  for (const std::string& r : traffic) trafficBytes += r;
  test::WriteFile(dir, "JTMASTER.DAT", trafficBytes);
  MakeKeyed("PBCONTRL", {Filled("1OLD", 496)});
  MakeKeyed("PBCTLNEW", {Filled("1NEW", 496)});
  const std::string newControl = Bytes("PBCTLNEW.DAT");
  test::WriteFile(dir, "PBLOGABC.DAT", "log");
  test::WriteFile(dir, "pblogxyz.idx", "log");
  test::WriteFile(dir, "PBINVDET.DAT", "invoices");
  test::WriteFile(dir, "PBINVDETX.DAT", "kept");

  // Step 2.
  t.keyboard->Type({test::FKey(9)});
  ASSERT_TRUE(Run(*std::make_unique<Ktclass2>(), t).handedOver);
  ASSERT_EQ(t.starter->started, Names{"KTCLASS3"});
  EXPECT_EQ(t.starter->lastBlock.nextProgram, "CRVMENU");

  EXPECT_EQ(Bytes("BILLCAT.DAT"), With(categories[0], 1, "210") + With(categories[1], 1, "410") +
                                      With(categories[2], 1, "120") + categories[3]);
  EXPECT_EQ(Bytes("PBRATES.DAT"), With(rates[0], 13, "210") + rates[1] + With(rates[2], 13, "210"));
  EXPECT_EQ(Bytes("PBMASTER.DAT"), With(charges[0], 9, "210") + With(charges[1], 9, "410") +
                                       charges[2] + With(charges[3], 9, "210") +
                                       With(charges[4], 9, "000"));
  const std::string report = Bytes("LPT1.PRN");
  EXPECT_EQ(report.substr(0, 3), "<C>");
  EXPECT_NE(report.find(" ***Change Billing Category Exception Report***   09:00:00\r\n"),
            std::string::npos);
  EXPECT_NE(
      report.find("Client Rate file                  :   Category: 555       REPLACED WITH: 210  "
                  "\r\nCONTENTS : " +
                  With(rates[2], 13, "210")),
      std::string::npos)
      << report;
  EXPECT_NE(
      report.find("Production Master file            :   Category: 777       REPLACED WITH: 210  "
                  "\r\nCONTENTS : " +
                  With(charges[3], 9, "210").substr(0, 112) + "\r\n \r\n"),
      std::string::npos);
  EXPECT_NE(report.find("Category: 778       REPLACED WITH: 000"), std::string::npos);
  EXPECT_EQ(report.find("985"), std::string::npos);  // never looked up
  // The progress display counted every charge.
  EXPECT_GT(t.renderer->CountShowing("Working on transaction number: 5 "), 0);
  EXPECT_EQ(t.renderer->CountShowing("Working on transaction number: 6 "), 0);

  // Step 3, started with the block step 2 handed over.
  test::TestEnvironment t3;
  t3.block() = t.starter->lastBlock;
  t3.keyboard->Type({test::kEnter});
  ASSERT_TRUE(Run(*std::make_unique<Ktclass3>(), t3).handedOver);
  ASSERT_EQ(t3.starter->started, Names{"KVOREIDX"});
  const HandoverBlock& toReindex = t3.starter->lastBlock;
  EXPECT_EQ(toReindex.runMode, "AUTO");
  EXPECT_EQ(toReindex.nextProgramFile, "BCREIDX.CTL");
  EXPECT_EQ(toReindex.nextProgram, "CRVMENU");

  EXPECT_EQ(Bytes("PBTRINT.DAT"), With(Filled("00010001100001", 48), 9, "210"));
  EXPECT_EQ(Bytes("PBTIMADJ.DAT"), With(With(adjustment, 10, "210"), 136, "120"));
  EXPECT_EQ(Bytes("JTMASTER.DAT"), With(traffic[0], 9, "210") + traffic[1] + traffic[2] +
                                       With(traffic[3], 9, "210") + traffic[4]);
  const std::string report3 = Bytes("LPT1.PRN").substr(report.size());
  EXPECT_NE(
      report3.find("JTMASTER.DAT                      :  CATEGORY.: 555       REPLACED WITH: 210 "
                   "            \r\nCONTENTS : " +
                   traffic[3].substr(0, 64)),
      std::string::npos)
      << report3;
  EXPECT_NE(report3.find("File this sheet and take any action needed.\r\n"), std::string::npos);

  // The index table: BILLCAT's record numbers by (new) category.
  const std::string table = Bytes("BILLCAT.TAB");
  ASSERT_EQ(table.size(), 999u * 2);
  auto entry = [&](int n) {
    return static_cast<unsigned char>(table[(n - 1) * 2]) +
           256 * static_cast<unsigned char>(table[(n - 1) * 2 + 1]);
  };
  EXPECT_EQ(entry(210), 1);
  EXPECT_EQ(entry(410), 2);
  EXPECT_EQ(entry(120), 3);
  EXPECT_EQ(entry(985), 4);
  int used = 0;
  for (int n = 1; n <= 999; ++n) used += entry(n) != 0;
  EXPECT_EQ(used, 4);

  // The new control file installed, the obsolete files gone.
  EXPECT_EQ(Bytes("PBCONTRL.DAT"), newControl);
  EXPECT_EQ(Bytes("PBCTLNEW.DAT"), "<missing>");
  EXPECT_EQ(Bytes("PBCTLNEW.IDX"), "<missing>");
  EXPECT_NE(Bytes("PBCONTRL.IDX"), "<missing>");
  for (const char* gone : {"PBLOGABC.DAT", "pblogxyz.idx", "PBINVDET.DAT", "CAT2FROM.TMP"}) {
    EXPECT_EQ(Bytes(gone), "<missing>") << gone;
  }
  EXPECT_EQ(Bytes("PBINVDETX.DAT"), "kept");

  // The re-index rebuilds the changed files; the keys follow the new
  // categories, and the chain returns to the menu.
  test::WriteFile(dir, "BCREIDX.CTL",
                  ReadWholeFile(std::string(PB_SOURCE_DIR) + "/demo/BCREIDX.CTL").value());
  test::TestEnvironment tr;
  tr.block() = toReindex;
  ASSERT_TRUE(Run(*std::make_unique<Kvoreidx>(), tr).handedOver);
  EXPECT_EQ(tr.starter->started, Names{"CRVMENU"});
  EXPECT_EQ(KeyOrder("PBMASTER", 11),
            (Names{"00010001210", "00010001410", "00010001985", "00020001000", "00020001210"}));
  EXPECT_EQ(KeyOrder("BILLCAT", 3), (Names{"120", "210", "410", "985"}));
  EXPECT_EQ(KeyOrder("PBTIMADJ", 12), (Names{"A00010001210"}));
}

TEST_F(CategoryConversionTest, EscDuringTheMasterPassLeavesTheChargesBeforeItConverted) {
  // 5000 charges whose key order (by client) is not their order in the data
  // part, so the pass writes back all over the file.
  constexpr int kCharges = 5000;
  constexpr int kBeforeEsc = 4500;
  std::vector<std::string> master;
  std::vector<std::pair<std::string, size_t>> byKey;
  for (int i = 0; i < kCharges; ++i) {
    char client[8];
    std::snprintf(client, sizeof client, "%04d", (i * 3037) % kCharges);
    master.push_back(Filled(std::string(client) + "0001100100001", 185));
    byKey.emplace_back(master.back().substr(0, 17), static_cast<size_t>(i));
  }
  MakeKeyed("PBMASTER", master);
  std::sort(byKey.begin(), byKey.end());
  std::vector<std::string> expected = master;
  for (int k = 0; k < kBeforeEsc; ++k) {
    expected[byKey[static_cast<size_t>(k)].second].replace(8, 3, "210");
  }
  // F9; a poll after each of the 3 map records and the 3 rates finds
  // nothing, the poll after charge 4500 finds Esc.
  std::string script = "<F9>";
  for (int i = 1; i < 3 + 3 + kBeforeEsc; ++i) script += "<Idle>";
  script += "<Poll><Esc>";
  t.env->keyboard = std::make_unique<ScriptedKeyboard>(ParseKeyScript(script));
  ASSERT_TRUE(Run(*std::make_unique<Ktclass2>(), t).handedOver);
  EXPECT_EQ(t.starter->started, Names{"CRVMENU"});
  std::string bytes;
  for (const std::string& r : expected) bytes += r;
  EXPECT_TRUE(Bytes("PBMASTER.DAT") == bytes);
  EXPECT_EQ(Bytes("BILLCAT.DAT"), categories[0] + categories[1] + categories[2] + categories[3]);
  EXPECT_EQ(Bytes(kConversionMarkerName), "STEP KTCLASS2\n");
}

}  // namespace
}  // namespace pb
