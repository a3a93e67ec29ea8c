// The charge master verification on a master with a bad record of every
// kind: the bad ones removed and listed (the unprintable ones removed
// unlisted), the good ones kept in order, the index rebuilt by the
// re-index, and the second start after it; the round over the options
// program, the record-type-only check, and Esc at the confirmation.
#include "utilities/ktverify.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pb
