// Index definitions built from the dictionary, and the file-manager call that
// raises the manager's errors.
#include "data/index_definition.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "data/file_manager_call.h"
#include "data/index_dictionary_fields.h"
#include "platform/run_time_error.h"

namespace pb {
namespace {

// Turns dictionary entries, made here as fixed-width text, into binary index definition blocks and
// checks their bytes. The first tests convert an entry directly; the fixture stores one in a CVIDX
// file, so that the later tests reach it through the file manager. Entry fills the key table in
// ascending four-byte slots from offset 39: a shorter text such as "1" only pulls the blanks
// behind it forward, so the next slot still starts at 43.
std::string Entry(const std::string& name, const std::string& length, char dup,
                  const std::vector<std::string>& table) {
  std::string r(index_dictionary::kRecordLength, ' ');
  index_dictionary::SetFileName(r, name);
  r.replace(8, 4, length);
  r[12] = dup;
  for (size_t i = 0; i < table.size(); ++i) r.replace(39 + 4 * i, 4, table[i]);
  return r;
}

TEST(IndexDefinition, BlockIsBuiltByteForByte) {
  IndexDefinitionBlock b{};
  // The table describes a key of two parts, position 1 length 4 and position 5 length 4, then a
  // key of one part, position 37 length 3. Positions take two bytes, low byte first; part counts
  // and lengths take one. From byte 54 that gives 2, then 1 0 4 and 5 0 4, then 1 and 37 0 3.
  ASSERT_TRUE(IndexDefinitionFromEntry(
      Entry("TEST", " 185", 'N', {"   2", "   1", "   4", "   5", "   4", "   1", "  37", "   3"}),
      b));
  IndexDefinitionBlock expected{};
  expected[5] = 9;  // largest key 8, plus 1
  expected[49] = 176;
  expected[50] = 1;
  expected[51] = 185;
  expected[53] = 1;
  const uint8_t keys[] = {2, 1, 0, 4, 5, 0, 4, 1, 37, 0, 3};
  std::copy(std::begin(keys), std::end(keys), expected.begin() + 54);
  expected[253] = 2;
  expected[254] = 253;
  EXPECT_EQ(b, expected);

  ASSERT_TRUE(IndexDefinitionFromEntry(Entry("LOG", "1133", 'Y', {"1", "2.6", "300"}), b));
  // 1133 is 4 * 256 + 109, so byte 51 holds 109 and byte 52 holds 4.
  EXPECT_EQ(b[51], 1133 & 0xff);
  EXPECT_EQ(b[52], 1133 >> 8);
  EXPECT_EQ(b[53], 0);                 // duplicates allowed
  EXPECT_EQ(b[55] | (b[56] << 8), 3);  // "2.6" rounds to 3
  EXPECT_EQ(b[57], 44);                // 300 as one byte
}

TEST(IndexDefinition, EntriesWithoutKeysAreRefused) {
  IndexDefinitionBlock b{};
  EXPECT_FALSE(IndexDefinitionFromEntry(Entry("NONE", "  10", 'N', {}), b));
  // One part at position 1 with length 0 makes no key, so the entry is refused like the blank
  // table above.
  EXPECT_FALSE(IndexDefinitionFromEntry(Entry("ZERO", "  10", 'N', {"   1", "   1", "   0"}), b));
}

class DictionaryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("pb_cvidx_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    settings_.dataPath = dir_.string() + "/";
    manager_ = std::make_unique<FileManager>(settings_);
    IndexDefinitionBlock own{};
    // The dictionary's own key is one part, position 1 length 8, which is the file name.
    ASSERT_TRUE(IndexDefinitionFromEntry(Entry("CVIDX", " 379", 'N', {"1", "1", "8"}), own));
    cvidx_.fileName = "CVIDX";
    cvidx_.record = &buffer_;
    cvidx_.indexDefinition = &own;
    cvidx_.operation = kCreateFile;
    std::string last;
    CallFileManager(*manager_, cvidx_, last);
    // The call block points at buffer_, so the record assigned here is the one the add below
    // passes on.
    buffer_ = Entry("PBLOG?", " 187", 'Y', {"1", "2", "4"});
    cvidx_.operation = kAddRecord;
    CallFileManager(*manager_, cvidx_, last);
  }
  void TearDown() override {
    manager_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  FileManagerSettings settings_;
  std::unique_ptr<FileManager> manager_;
  FileManagerCall cvidx_;
  std::string buffer_;
};

TEST_F(DictionaryFile, BuildsFromTheDictionaryOrRaises244WithoutTouchingTheArea) {
  IndexDefinitionBlock area{};
  BuildIndexDefinition(*manager_, cvidx_, "PBLOG?", area);
  EXPECT_EQ(area[51], 187);
  EXPECT_EQ(area[54], 1);

  IndexDefinitionBlock untouched{};
  // A nonzero mark in a zeroed block reveals a failed build that clears or overwrites the area.
  untouched[0] = 7;
  try {
    BuildIndexDefinition(*manager_, cvidx_, "NOSUCH", untouched);
    FAIL() << "no error raised";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kIndexDefinitionMissing);
  }
  EXPECT_EQ(untouched[0], 7);
  EXPECT_TRUE(LookUpIndexDefinition(settings_.dataPath, "PBLOG?", area));
  EXPECT_FALSE(LookUpIndexDefinition(settings_.dataPath, "NOSUCH", area));
}

TEST_F(DictionaryFile, CallRaisesErrorsWithTheFileContextAndKeepsTheSearchKey) {
  std::string last = "before";
  cvidx_.operation = kReadFirst;
  CallFileManager(*manager_, cvidx_, last);
  EXPECT_EQ(last, "before");
  cvidx_.operation = kSearchNext;
  CallFileManager(*manager_, cvidx_, last);
  // The search hands back the key at its full width of eight, trailing blanks included.
  EXPECT_EQ(last, "PBLOG?  ");
  cvidx_.keyValue = "pblog?";
  UpperCaseKey(cvidx_);
  EXPECT_EQ(cvidx_.keyValue, "PBLOG?");

  cvidx_.operation = 99;
  try {
    CallFileManager(*manager_, cvidx_, last);
    FAIL() << "no error raised";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kUnsupportedFileOperation);
    EXPECT_EQ(e.file().operation, 99);
    EXPECT_EQ(e.file().fileName, "CVIDX");
  }
}

}  // namespace
}  // namespace pb
