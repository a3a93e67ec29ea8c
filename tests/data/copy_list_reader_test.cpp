// Reading a copy list back: what the writers write reads back line for line;
// malformed lines and names with a directory part refuse the list.
#include <gtest/gtest.h>

#include "data/copy_list.h"

namespace pb {
namespace {

// A round trip through FormatCopyList and ParseCopyList for both writers. The sizes are asserted
// before the loop, because it indexes both lists with the same i.
TEST(CopyListReader, ReadsBackWhatEachWriterWrites) {
  const InstalledModules all{true, true, true};
  for (CopyListWriter w : {CopyListWriter::kBillingPreCheck, CopyListWriter::kMonthEnd}) {
    const auto written = CopyListLines(w, all);
    std::vector<CopyListLine> read;
    std::string fault;
    ASSERT_TRUE(ParseCopyList(FormatCopyList(written), read, fault)) << fault;
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].source, written[i].source);
      EXPECT_EQ(read[i].target, written[i].target);
      EXPECT_EQ(read[i].number, written[i].number);
    }
  }
}

// The text opens with an empty line, ends its one entry with a bare line feed and closes with
// another empty line; a single entry read back shows that empty lines add nothing.
TEST(CopyListReader, SkipsBlankLinesAndTakesBareLineFeeds) {
  std::vector<CopyListLine> read;
  std::string fault;
  ASSERT_TRUE(ParseCopyList("\r\n\"A.DAT\",\"B.DAT\",7\n\n", read, fault)) << fault;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].target, "B.DAT");
  EXPECT_EQ(read[0].number, 7);
}

// Each bad line follows a good one, so the list must be refused as a whole even though its first
// line parses, and the fault must count lines from 1.
TEST(CopyListReader, RefusesMalformedLinesAndNamesOutsideTheDataDirectory) {
  const std::string good = "\"A.DAT\",\"B.DAT\",48\r\n";
  for (const std::string bad :
       {"A.DAT,B.DAT,48", "\"A.DAT\",\"B.DAT\"", "\"A.DAT\",\"B.DAT\",", "\"A.DAT\",\"B.DAT\",4 8",
        "\"A.DAT\",\"B.DAT\",-1", "\"A.DAT\";\"B.DAT\",48", "\"A.DAT\",\"B.DAT\",48,1",
        "\"A.DAT,\"B.DAT\",48", "\"../A.DAT\",\"B.DAT\",48", "\"A.DAT\",\"/tmp/B.DAT\",48",
        "\"A.DAT\",\"X\\B.DAT\",48", "\"A.DAT\",\"..\",48", "\"\",\"B.DAT\",48"}) {
    std::vector<CopyListLine> read;
    std::string fault;
    EXPECT_FALSE(ParseCopyList(good + bad + "\r\n", read, fault)) << bad;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(fault.rfind("line 2: ", 0), 0u) << fault;
  }
}

}  // namespace
}  // namespace pb
