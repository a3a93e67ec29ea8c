/*
 * Checks the bytes WriteCopyList leaves on disk for the billing pre-check and the month end.
 * Expected texts are spelled out by hand for the eight module combinations, so order, numbers and
 * line ends all count. Further tests cover replacing an operator's earlier list and refusing an
 * operator code with a slash. Each test works in a directory of its own from MakeDataDirectory.
 */
#include "data/copy_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/run_time_error.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

// Binary mode keeps the carriage returns, which the expected texts contain.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One bit per module: 5 is 1 + 4, receivables and ledger interface without profit reporting.
InstalledModules Modules(int bits) {
  InstalledModules m;
  m.receivables = bits & 1;
  m.profitReporting = bits & 2;
  m.ledgerInterface = bits & 4;
  return m;
}

TEST(CopyList, BillingPreCheckListsForEveryModuleCombination) {
  const std::string dir = test::MakeDataDirectory();
  // The directory is shared by all eight rounds, so each list replaces the one before. Going from
  // 1 to 2 drops from six lines to five, and any remainder of the longer list would fail the
  // comparison.
  for (int bits = 0; bits < 8; ++bits) {
    const InstalledModules m = Modules(bits);
    std::string expected;
    if (m.receivables) {
      expected += "\"ARCHARG.DAT\",\"ARCHNEW.DAT\",256\r\n\"ARCHARG.IDX\",\"ARCHNEW.IDX\",256\r\n";
    }
    if (m.profitReporting) expected += "\"PRPOST.DAT\",\"PRPOSTN.DAT\",48\r\n";
    if (m.ledgerInterface) {
      expected += "\"PB2GL.DAT\",\"PB2GLNEW.DAT\",48\r\n\"PB2GL.IDX\",\"PB2GLNEW.IDX\",256\r\n";
    }
    expected +=
        "\"PBGLJRL.DAT\",\"PBGLJRLN.DAT\",96\r\n\"PBGLJRL.IDX\",\"PBGLJRLN.IDX\",256\r\n"
        "\"PBMASTER.DAT\",\"PBMASTN.DAT\",160\r\n\"PBMASTER.IDX\",\"PBMASTN.IDX\",256\r\n";
    WriteCopyList(dir, "ABC", CopyListWriter::kBillingPreCheck, m, DataFileMode{});
    EXPECT_EQ(ReadAll(dir + "KVOCOPY.ABC"), expected) << bits;
  }
}

TEST(CopyList, MonthEndListsForEveryModuleCombination) {
  const std::string dir = test::MakeDataDirectory();
  for (int bits = 0; bits < 8; ++bits) {
    const InstalledModules m = Modules(bits);  // profit reporting plays no part
    // The pre-check expects 96 for this same file: the number belongs to the writer's list, not to
    // the file alone.
    std::string expected =
        "\"PBGLJRL.DAT\",\"PBGLJRLN.DAT\",55\r\n\"PBGLJRL.IDX\",\"PBGLJRLN.IDX\",256\r\n";
    if (m.ledgerInterface) {
      expected += "\"PB2GL.DAT\",\"PB2GLNEW.DAT\",48\r\n\"PB2GL.IDX\",\"PB2GLNEW.IDX\",256\r\n";
    }
    if (m.receivables) {
      expected +=
          "\"ARUNAPCR.DAT\",\"PBUNAPCR.DAT\",128\r\n\"ARUNAPCR.IDX\",\"PBUNAPCR.IDX\",256\r\n";
    }
    expected += "\"JOB.DAT\",\"PBEOMJOB.DAT\",128\r\n\"JOB.IDX\",\"PBEOMJOB.IDX\",256\r\n";
    WriteCopyList(dir, "ABC", CopyListWriter::kMonthEnd, m, DataFileMode{});
    EXPECT_EQ(ReadAll(dir + "KVOCOPY.ABC"), expected) << bits;
  }
}

TEST(CopyList, ReplacesTheOperatorsEarlierListAndLeavesOthersAlone) {
  const std::string dir = test::MakeDataDirectory();
  // The old list has a lower-case name and is longer than the new one, so the test shows both that
  // the name is matched regardless of case and that no old text remains.
  test::WriteFile(dir, "kvocopy.abc", std::string(2000, 'x'));
  WriteCopyList(dir, "XYZ", CopyListWriter::kMonthEnd, Modules(7), DataFileMode{});
  WriteCopyList(dir, "ABC", CopyListWriter::kBillingPreCheck, {}, DataFileMode{});
  EXPECT_EQ(ReadAll(dir + "kvocopy.abc"),
            FormatCopyList(CopyListLines(CopyListWriter::kBillingPreCheck, {})));
  EXPECT_EQ(ReadAll(dir + "KVOCOPY.XYZ"),
            FormatCopyList(CopyListLines(CopyListWriter::kMonthEnd, Modules(7))));
  // With no modules the month end still lists the PBGLJRL and JOB pairs, four lines.
  EXPECT_EQ(CopyListLines(CopyListWriter::kMonthEnd, {}).size(), 4u);
  int lists = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) lists += e.is_regular_file();
  EXPECT_EQ(lists, 2);  // the earlier list was reused, not doubled by case
}

// The slash would turn the list's name into a path through another directory, so the call must
// throw.
TEST(CopyList, RefusesAnOperatorCodeThatLeavesTheDirectory) {
  EXPECT_THROW(WriteCopyList(test::MakeDataDirectory(), "A/B", CopyListWriter::kMonthEnd, {},
                             DataFileMode{}),
               RunTimeError);
}

}  // namespace
}  // namespace pb
