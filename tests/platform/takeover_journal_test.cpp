// The take-over journal: the renames it lists take effect together, an
// interrupted take-over is finished by the next start whatever part of it
// was done, and a journal that is not complete is refused, not guessed at.
#include "platform/files/takeover_journal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/process/block_file.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

const std::vector<TakeOverRename> kRenames = {
    {"NEWA.DAT", "A.DAT"}, {"NEWA.IDX", "A.IDX"}, {"NEWB.DAT", "B.DAT"}, {"REPORT.X", "DONE.X"}};

struct Directory {
  Directory() : d(dir.path() + "/") {
    for (const char* name : {"A.DAT", "A.IDX", "B.DAT"}) test::WriteFile(d, name, "old");
    for (const auto& r : kRenames) test::WriteFile(d, r.from, "new " + r.to);
  }
  std::string Content(const std::string& name) const {
    return ReadWholeFile(d + name).value_or("<missing>");
  }
  // Every file after the take-over: the new contents under the live names.
  void ExpectTakenOver() const {
    for (const auto& r : kRenames) {
      EXPECT_EQ(Content(r.to), "new " + r.to);
      EXPECT_EQ(Content(r.from), "<missing>");
    }
    EXPECT_EQ(Content(kTakeOverJournalName), "<missing>");
  }
  test::ScratchDir dir;
  std::string d;
};

TEST(TakeOverJournal, RenamesEveryFileAndLeavesNoJournal) {
  Directory t;
  std::string why;
  ASSERT_TRUE(RunTakeOver(t.d, kRenames, DataFileMode{}, why)) << why;
  t.ExpectTakenOver();
  ASSERT_TRUE(FinishTakeOver(t.d, why)) << why;  // nothing left to do
  t.ExpectTakenOver();
}

TEST(TakeOverJournal, AStopAfterAnyRenameIsFinishedByTheNextStart) {
  for (size_t done = 0; done <= kRenames.size(); ++done) {
    SCOPED_TRACE(std::to_string(done) + " renames done before the stop");
    Directory t;
    test::WriteFile(t.d, kTakeOverJournalName, TakeOverJournalText(kRenames));
    for (size_t i = 0; i < done; ++i) {
      std::filesystem::rename(t.d + kRenames[i].from, t.d + kRenames[i].to);
    }
    std::string why;
    ASSERT_TRUE(FinishTakeOver(t.d, why)) << why;
    t.ExpectTakenOver();
  }
}

TEST(TakeOverJournal, AnIncompleteOrForeignJournalIsRefusedAndNothingMoves) {
  const std::string whole = TakeOverJournalText(kRenames);
  const std::vector<std::string> bad = {
      whole.substr(0, whole.size() - 7),          // cut before its end line
      whole.substr(0, whole.size() - 2) + "9\n",  // count does not match
      "RENAME ../X.DAT A.DAT\nEND 1\n",           // not a name of the directory
      "RENAME NEWA.DAT\nEND 1\n",
      whole + "RENAME NEWB.DAT B.DAT\n",  // lines after the end
      "",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    Directory t;
    test::WriteFile(t.d, kTakeOverJournalName, text);
    std::string why;
    EXPECT_FALSE(FinishTakeOver(t.d, why));
    EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
    EXPECT_EQ(t.Content("A.DAT"), "old");
    EXPECT_EQ(t.Content("NEWA.DAT"), "new A.DAT");
    EXPECT_EQ(t.Content(kTakeOverJournalName), text);
  }
}

TEST(TakeOverJournal, ANameOutsideTheDirectoryIsRefusedBeforeAnythingIsWritten) {
  Directory t;
  std::string why;
  EXPECT_FALSE(RunTakeOver(t.d, {{"NEWA.DAT", "../A.DAT"}}, DataFileMode{}, why));
  EXPECT_EQ(t.Content("NEWA.DAT"), "new A.DAT");
  EXPECT_EQ(t.Content(kTakeOverJournalName), "<missing>");
}

}  // namespace
}  // namespace pb
