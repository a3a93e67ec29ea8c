// The directory search: DOS name patterns, the order and attributes of the
// names found, and the search block between the calls.
#include "frame/directory_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"

namespace pb {
namespace {

using test::MakeDataDirectory;
using test::WriteFile;

// The table pins the wildcard rules. The star may stand for no characters, so PBLOG.DAT matches,
// while the question mark takes one character, so PBXXAB.TXT fails PB?AB.*. PBLOG.X.DAT matches
// because the star covers the inner dot and the extension is what follows the last one.
TEST(DosPattern, MatchesNameAndExtensionSeparately) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"PBLOG*.DAT", "PBLOGABC.DAT", true},
      {"PBLOG*.DAT", "pblogabc.dat", true},
      {"PBLOG*.DAT", "PBLOG.DAT", true},
      {"PBLOG*.DAT", "PBLOGABC.IDX", false},
      {"PBLOG*.DAT", "XPBLOGAB.DAT", false},
      {"PBLOG*.DAT", "PBLOGABC.DATA", false},
      {"*.*", "README", true},
      {"PB?AB.*", "PBXAB.TXT", true},
      {"PB?AB.*", "PBXXAB.TXT", false},
      {"PBLOG*.DAT", "PBLOG.X.DAT", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

TEST(DirectorySearch, FindsTheMatchingNamesInOrderOneByOne) {
  const std::string dir = MakeDataDirectory();
  for (const char* name : {"PBLOGXYZ.DAT", "PBLOGXYZ.IDX", "pblogabc.dat", "PBMASTER.DAT"}) {
    WriteFile(dir, name, "");
  }
  // This name fits the pattern, so the attribute mask alone decides whether the directory is
  // listed.
  std::filesystem::create_directory(dir + "PBLOGDIR.DAT");
  WriteFile(dir, ".PBLOGHID.DAT", "");

  FileSearchBlock block;
  FoundFile f = FindFirstFile(dir + "PBLOG*.DAT", 0, block);
  // The file was written in lower case and after PBLOGXYZ.DAT, so this checks both the
  // upper-casing and the sorting.
  EXPECT_EQ(f.name, "PBLOGABC.DAT");
  EXPECT_EQ(f.attribute, kAttributeArchive);
  EXPECT_EQ(FindNextFile(block).name, "PBLOGXYZ.DAT");
  EXPECT_EQ(FindNextFile(block).name, "");
  // Asking again after the end must keep giving the empty name.
  EXPECT_EQ(FindNextFile(block).name, "");

  // Hidden and directory entries take part when the mask asks for them.
  std::vector<std::string> names;
  // The length 15 covers the ten pattern characters, the zero byte and the four of "junk", so the
  // search has to stop reading at the zero byte.
  for (f = FindFirstFile(dir + std::string("PBLOG*.DAT\0junk", 15), 0x16, block); !f.name.empty();
       f = FindNextFile(block)) {
    names.push_back(f.name);
  }
  // PBLOGHID stays out even with the wider mask, because its name begins with a dot and the
  // pattern does not.
  EXPECT_EQ(names, (std::vector<std::string>{"PBLOGABC.DAT", "PBLOGDIR.DAT", "PBLOGXYZ.DAT"}));
  EXPECT_EQ(FindFirstFile(dir + ".PBLOG*.DAT", 0x16, block).attribute,
            kAttributeArchive | kAttributeHidden);
  // With mask 0 the same hidden file is left out.
  EXPECT_EQ(FindFirstFile(dir + ".PBLOG*.DAT", 0, block).name, "");
}

TEST(DirectorySearch, ANameWithoutExtensionIsSearchedWithAnyExtension) {
  const std::string dir = MakeDataDirectory();
  WriteFile(dir, "TMP.ABC", "");
  FileSearchBlock block;
  EXPECT_EQ(FindFirstFile(dir + "TMP", 0, block).name, "TMP.ABC");
}

TEST(DirectorySearch, NothingFoundOrNoSearchStartedGivesAnEmptyName) {
  const std::string dir = MakeDataDirectory();
  FileSearchBlock block;
  // The block is freshly constructed here, so continuing without a first search is covered.
  EXPECT_EQ(FindNextFile(block).name, "");
  EXPECT_EQ(FindFirstFile(dir + "PBLOG*.DAT", 0x16, block).name, "");
  EXPECT_EQ(FindFirstFile(dir + "nosuchdir/PBLOG*.DAT", 0x16, block).name, "");
  EXPECT_EQ(FindNextFile(block).name, "");
}

}  // namespace
}  // namespace pb
