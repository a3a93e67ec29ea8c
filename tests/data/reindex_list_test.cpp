// The re-index list reader: names accepted and upper-cased, unsafe names
// refused, repeats and blank lines dropped, missing data parts skipped.
#include "data/reindex_list.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

using State = ReindexEntryState;

// Checks the reader in two stages. ParseReindexList judges names by their text alone and marks
// them ready or refused, while ReadReindexList also looks into the data directory and can mark a
// name as having no data part. Entries keep the order of the list, which the tests rely on when
// they index them.
TEST(ReindexList, ReadsNamesOfEitherLineEndOnce) {
  // Six non-blank pieces of input rules meet here: both line ends, a blank line, lower case, a
  // repeat, surrounding blanks and a last line without an end.
  const auto entries = ParseReindexList("PBMASTER\r\n\r\nbillcat\nPBMASTER\r\n  JOB  \r\nPBRATES");
  ASSERT_EQ(entries.size(), 4u);
  const char* names[] = {"PBMASTER", "BILLCAT", "JOB", "PBRATES"};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, names[i]);
    EXPECT_EQ(entries[i].state, State::kReady);
  }
  EXPECT_TRUE(ParseReindexList("").empty());
}

TEST(ReindexList, RefusesEveryNameThatIsNotAPlainDataFileName) {
  for (const std::string bad :
       {"../PBMASTER", "DATA/JOB", "/etc/x", "..", ".", "PBMASTER.DAT", "PBMASTERS", "PB\x01X",
        "PBLOG?", "PB*", "A\\B", "C:JOB", "PB LOG", "\"JOB\""}) {
    const auto entries = ParseReindexList(bad + "\r\nJOB\r\n");
    ASSERT_EQ(entries.size(), 2u) << bad;
    EXPECT_EQ(entries[0].state, State::kRefused) << bad;
    // A refused name stays in the list exactly as written, not upper-cased (/etc/x keeps its lower
    // case), and the line after it is still read.
    EXPECT_EQ(entries[0].name, bad);
    EXPECT_EQ(entries[1].state, State::kReady) << bad;
  }
}

TEST(ReindexList, SkipsNamesWithoutADataPart) {
  const std::string dir = test::MakeDataDirectory();
  test::WriteFile(dir, "pbmaster.dat", "");   // matched whatever its case
  test::WriteFile(dir, "JOB.IDX", "");        // an index part alone is nothing to rebuild
  test::WriteFile(dir, "BILLCAT.DAT/x", "");  // a directory, not a data part
  test::WriteFile(dir, "LIST", "PBMASTER\r\nJOB\r\nBILLCAT\r\n../PBMASTER\r\n");
  const auto entries = ReadReindexList(dir + "LIST", dir);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].state, State::kReady);
  EXPECT_EQ(entries[1].state, State::kNoDataPart);
  EXPECT_EQ(entries[2].state, State::kNoDataPart);
  // The unsafe name is reported as refused, not as a missing data part.
  EXPECT_EQ(entries[3].state, State::kRefused);
}

TEST(ReindexList, AMissingListFileIsFileNotFound) {
  const std::string dir = test::MakeDataDirectory();
  try {
    ReadReindexList(dir + "KTVERIFY.ABC", dir);
    // Without this a read that returned normally would pass, because the check sits in the catch
    // block.
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kFileNotFound);
  }
}

TEST(ReindexList, WritesWhatItReads) {
  EXPECT_EQ(FormatReindexList({"PBMASTER"}), "PBMASTER\r\n");
  EXPECT_EQ(VerifyReindexListName("ABC"), "KTVERIFY.ABC");
  const auto entries = ParseReindexList(FormatReindexList({"PBMASTER", "JOB"}));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].name, "JOB");
}

}  // namespace
}  // namespace pb
