// The charge master verification on a master with a bad record of every
// kind: the bad ones removed and listed (the unprintable ones removed
// unlisted), the good ones kept in order, the index rebuilt by the
// re-index, and the second start after it; the round over the options
// program, the record-type-only check, and Esc at the confirmation; a master
// of many read blocks with a short last record, and Esc during its pass.
#include "utilities/ktverify.h"

#include <gtest/gtest.h>

#include "platform/terminal/scripted_keyboard.h"
#include "suite/kvoreidx.h"
#include "utilities_fixture.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;

std::string Charge(const std::string& head) {
  return test::Record(head, 185);
}

class KtverifyTest : public test::UtilitiesFixture {
 protected:
  void SetUp() override {
    UtilitiesFixture::SetUp();
    MakeKeyed("CLIENT", {test::Record("0001", 302)});
    MakeKeyed("JOB", {test::Record("00010001", 292)});
    MakeKeyed("BILLCAT", {test::Record("100", 136)});
    std::string tab = Charge("00010001100100004");
    tab[99] = '\t';
    master = {Charge("00010001100100001"),   // good
              std::string(185, ' '),         // blank: bad record type
              std::string(185, '\0'),        // deleted
              tab,                           // unprintable
              Charge("000112A4100100005"),   // job with a letter
              Charge("00090001100100006"),   // client not in CLIENT
              Charge("00010001555100007"),   // category not in BILLCAT
              Charge("00010001100200008"),   // good
              Charge("00010001100900009")};  // record type 9
    MakeKeyed("PBMASTER", {master[0]});
    std::string bytes;
    for (const std::string& r : master) bytes += r;
    test::WriteFile(dir, "PBMASTER.DAT", bytes);
  }
  FrameResult Verify(test::TestEnvironment& env, std::vector<std::string> keys) {
    env.keyboard->Type(std::move(keys));
    Ktverify program;
    return Run(program, env);
  }
  std::vector<std::string> master;
};

// "   " + client + "  " + job + "    " + category + ... as the report's mask lays them out.
std::string BadLine(const std::string& client, const std::string& job, const std::string& category,
                    const std::string& serial, const std::string& type, const std::string& reason) {
  std::string r = reason;
  r.resize(51, ' ');
  return "   " + client + " " + "  " + job + "    " + category + "  " + "    " + serial + "  " +
         "     " + type + "  " + "  " + r;
}

TEST_F(KtverifyTest, RemovesAndListsBadRecordsThenTheReindexRebuildsTheMaster) {
  ASSERT_TRUE(Verify(t, {"1", test::kEnter, "1", test::kEnter, test::kEnter, "x", "x"}).handedOver);
  ASSERT_EQ(t.starter->started, Names{"KVOREIDX"});
  const HandoverBlock& b = t.starter->lastBlock;
  EXPECT_EQ(b.runMode, "AUTO");
  EXPECT_EQ(b.nextProgram, "KTVERIFY");
  EXPECT_EQ(b.nextProgramFile, "KTVERIFY.ABC");
  EXPECT_EQ(Bytes("KTVERIFY.ABC"), "PBMASTER\r\n");

  EXPECT_EQ(Bytes("PBMASTER.DAT"), master[0] + master[7]);
  EXPECT_EQ(Bytes("PBMASTER.IDX"), "<missing>");
  EXPECT_EQ(Bytes("PBNMAST.DAT"), "<missing>");

  const std::string report = Bytes("LPT1.PRN");
  EXPECT_EQ(report.find("<N>"), 0u) << report;
  EXPECT_NE(report.find("Time & Billing master file  BAD RECORDS AS OF 03-07-1990  09:00:00\r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("<C>  CLIENT   JOB  BILL CAT  SERIAL NO.  TYPE  REASON\r\n"),
            std::string::npos);
  for (const std::string& line :
       {BadLine("    ", "    ", "   ", "     ", " ", "Invalid record type"),
        BadLine("0001", "12A4", "100", "00005", "1", "Invalid character in job field "),
        BadLine("0009", "0001", "100", "00006", "1", "Not in client file "),
        BadLine("0001", "0001", "555", "00007", "1", "Not in billing category file "),
        BadLine("0001", "0001", "100", "00009", "9", "Invalid record type")}) {
    EXPECT_NE(report.find("<C>" + line + "\r\n"), std::string::npos) << line << "\n" << report;
  }
  EXPECT_EQ(report.find("Unprintable"), std::string::npos);
  EXPECT_NE(report.find("\r\n *****  2  Blank or unprintable records were removed. ***** \r\n\r\n"
                        " *****  5  Invalid records were removed. ***** \r\n<N><FF><N>"),
            std::string::npos)
      << report;

  // The re-index rebuilds the index from the dictionary and starts the
  // verification again, which deletes its list and, on "N", returns.
  test::TestEnvironment tr;
  tr.block() = b;
  ASSERT_TRUE(Run(*std::make_unique<Kvoreidx>(), tr).handedOver);
  ASSERT_EQ(tr.starter->started, Names{"KTVERIFY"});
  EXPECT_EQ(KeyOrder("PBMASTER", 17), (Names{"00010001100100001", "00010001100200008"}));

  test::TestEnvironment again;
  again.block() = tr.starter->lastBlock;
  ASSERT_TRUE(Verify(again, {"y", "\b", "n", test::kEnter}).handedOver);
  EXPECT_EQ(again.starter->started, Names{"CRVMENU"});
  EXPECT_EQ(Bytes("KTVERIFY.ABC"), "<missing>");
}

TEST_F(KtverifyTest, RecordTypeOnlyKeepsRecordsWithUnknownClientsAndShowsTheCounts) {
  ASSERT_TRUE(Verify(t, {"3", test::kEnter, "2", test::kEnter, "2", test::kEnter, test::kEnter, "x",
                         "x", "x"})
                  .handedOver);
  EXPECT_EQ(t.sound->beeps, 1);  // the answer 3
  EXPECT_EQ(t.starter->started, Names{"KVOREIDX"});
  EXPECT_EQ(Bytes("PBMASTER.DAT"), master[0] + master[4] + master[5] + master[6] + master[7]);
  EXPECT_EQ(Bytes("LPT1.PRN"), "<missing>");
  EXPECT_GT(t.renderer->CountShowing(" ***  2 Blank or unprintable records were removed. ***"), 0);
  EXPECT_GT(t.renderer->CountShowing(" *****  2 Invalid records were removed. ***** "), 0);
}

TEST_F(KtverifyTest, EscAtTheConfirmationTouchesNoFile) {
  const std::string before = Bytes("PBMASTER.DAT");
  ASSERT_TRUE(Verify(t, {"2", test::kEnter, "2", test::kEnter, test::kEsc}).handedOver);
  EXPECT_EQ(t.starter->started, Names{"CRVMENU"});
  EXPECT_EQ(Bytes("PBMASTER.DAT"), before);
  EXPECT_NE(Bytes("PBMASTER.IDX"), "<missing>");
  EXPECT_EQ(Bytes("PBNMAST.DAT"), "<missing>");
}

TEST_F(KtverifyTest, FromTheMenuGoesOverTheOptionsProgram) {
  t.block().runMode = "M";
  ASSERT_TRUE(Verify(t, {}).handedOver);
  ASSERT_EQ(t.starter->started, Names{"KVOROPTS"});
  const HandoverBlock& b = t.starter->lastBlock;
  EXPECT_EQ(b.runMode, "1");
  EXPECT_EQ(b.nextProgram, "KTVERIFY");
  EXPECT_EQ(b.profile.substr(299, 2), std::string("\x02\x04"));
}

// 5000 records (more than two of the pass's read and write blocks), every
// kind of bad one here and there, and a short last record that reads padded
// with character 0: record i's serial number is i.
class KtverifyLargeMasterTest : public KtverifyTest {
 protected:
  void SetUp() override {
    KtverifyTest::SetUp();
    master.clear();
    std::string bytes;
    for (int i = 1; i <= 5000; ++i) {
      char serial[8];
      std::snprintf(serial, sizeof serial, "%05d", i);
      std::string r = Charge(std::string(i % 13 == 0 ? "0009" : "0001") + "0001100" +
                             std::string(i % 7 == 3 ? "9" : "1") + serial);
      if (i % 11 == 5) r[120] = '\t';
      bytes += r;
      master.push_back(r);
    }
    bytes += std::string(100, '1');  // rounds up to a record: unprintable
    test::WriteFile(dir, "PBMASTER.DAT", bytes);
  }
  // The records among the first `count` that pass the tests, in order.
  std::string Good(size_t count, bool allFields) const {
    std::string good;
    for (size_t i = 1; i <= count; ++i) {
      if (i % 11 == 5 || i % 7 == 3 || (allFields && i % 13 == 0)) continue;
      good += master[i - 1];
    }
    return good;
  }
};

TEST_F(KtverifyLargeMasterTest, TheNewMasterHoldsTheGoodRecordsInOrder) {
  struct Case {
    const char* printChoice;
    const char* fieldChoice;
    std::vector<std::string> keysAfterStart;
  };
  for (const Case& c : {Case{"1", "1", {"x", "x"}}, Case{"2", "1", {"x", "x", "x"}},
                        Case{"2", "2", {"x", "x", "x"}}}) {
    SCOPED_TRACE(std::string(c.printChoice) + c.fieldChoice);
    SetUp();
    test::TestEnvironment env;
    Prepare(env);
    std::vector<std::string> keys = {c.printChoice, test::kEnter, c.fieldChoice, test::kEnter,
                                     test::kEnter};
    keys.insert(keys.end(), c.keysAfterStart.begin(), c.keysAfterStart.end());
    ASSERT_TRUE(Verify(env, keys).handedOver);
    ASSERT_EQ(env.starter->started, Names{"KVOREIDX"});
    const bool allFields = std::string(c.fieldChoice) == "1";
    EXPECT_EQ(Bytes("PBMASTER.DAT"), Good(5000, allFields));
    EXPECT_EQ(Bytes("PBNMAST.DAT"), "<missing>");
    if (std::string(c.printChoice) == "1") {
      int unprintable = 1;  // the short last record
      int bad = 0;
      for (int i = 1; i <= 5000; ++i) {
        if (i % 11 == 5) {
          ++unprintable;
        } else if (i % 7 == 3 || i % 13 == 0) {
          ++bad;
        }
      }
      const std::string report = Bytes("LPT1.PRN");
      EXPECT_NE(report.find(" *****  " + std::to_string(unprintable) +
                            "  Blank or unprintable records were removed. ***** "),
                std::string::npos);
      EXPECT_NE(
          report.find(" *****  " + std::to_string(bad) + "  Invalid records were removed. ***** "),
          std::string::npos);
      EXPECT_NE(
          report.find("<C>" + BadLine("0009", "0001", "100", "04992", "1", "Not in client file ") +
                      "\r\n"),
          std::string::npos);
    }
  }
}

TEST_F(KtverifyLargeMasterTest, EscDuringThePassLeavesTheMasterAndTheGoodRecordsBeforeIt) {
  const std::string before = Bytes("PBMASTER.DAT");
  const std::string index = Bytes("PBMASTER.IDX");
  // The options, the start, the key to continue; the poll after record 3000
  // finds Esc; a key after "File verification aborted.".
  std::string script = "2<Enter>1<Enter><Enter>x";
  for (int i = 1; i < 3000; ++i) script += "<Idle>";
  script += "<Poll><Esc>x";
  t.env->keyboard = std::make_unique<ScriptedKeyboard>(ParseKeyScript(script));
  Ktverify program;
  ASSERT_TRUE(Run(program, t).handedOver);
  EXPECT_EQ(t.starter->started, Names{"CRVMENU"});
  EXPECT_EQ(Bytes("PBMASTER.DAT"), before);
  EXPECT_EQ(Bytes("PBMASTER.IDX"), index);
  EXPECT_EQ(Bytes("PBNMAST.DAT"), Good(3000, true));
}

}  // namespace
}  // namespace pb
