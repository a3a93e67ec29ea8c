// The rules of the conversion steps apart from their files: the listed-files
// table, the conversion of one category field, the default range type of a
// charge, centred report lines and the name patterns of the deletions.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/records/entry_log_records.h"
#include "support/scratch_dir.h"
#include "utilities/conversion_report.h"
#include "utilities/file_patterns.h"
#include "utilities/ktclass_marker.h"
#include "utilities/listed_files.h"
#include "utilities/module_category_map.h"

namespace pb {
namespace {

// The table closes with an end row named kListedFilesEnd, which describes no file; the loop stops
// one row short of it.
TEST(ListedFilesTest, EveryFieldLiesInsideItsRecordAndTheTableEnds) {
  const auto table = ListedFiles();
  ASSERT_EQ(table.back().name, kListedFilesEnd);
  for (size_t i = 0; i + 1 < table.size(); ++i) {
    const ListedFile& f = table[i];
    EXPECT_GE(f.positions.size(), 1u) << f.name;
    EXPECT_LE(f.positions.size(), static_cast<size_t>(kMaximumListedPositions)) << f.name;
    // A position is the 1-based start of a three-byte category, so its last byte is p + 2. A field
    // at 136 needs a record of at least 138 bytes.
    for (int p : f.positions) EXPECT_LE(p + 2, f.recordLength) << f.name << " " << p;
  }
  // An unknown name gives a default ListedFile, so a row missing from the table shows up as a
  // failed comparison below.
  auto find = [&](const std::string& name) {
    for (const ListedFile& f : table) {
      if (f.name == name) return f;
    }
    return ListedFile{};
  };
  // The time adjustments have the length of this system's record.
  EXPECT_EQ(find("PBTIMADJ.DAT").recordLength, kTimeAdjustmentRecordLength);
  EXPECT_EQ(find("PBTIMADJ.DAT").positions, (std::vector<int>{10, 136}));
  EXPECT_EQ(find("JECLASS.DAT").positions.size(), 80u);
  EXPECT_EQ(find("JECLASS.DAT").positions.back(), 305);
  EXPECT_EQ(find("JTCTL.DAT").positions.size(), 10u);
}

TEST(ListedFilesTest, ConvertsAFieldByTheMapOrTheDefaultRow) {
  TextCategoryMap map;
  map.Add({"100", "210", "4"});
  map.Add({"200", "410", "2"});
  map.Add({"300", "120", "2"});
  struct Case {
    std::string field;
    FieldChange change;
    std::string after;
  };
  // 555 is not in the map and takes the new category of the first type 2 row, 200 to 410, not the
  // later 300 to 120. 979 and 980 mark the border: from 980 on, the tested categories outside the
  // map are left alone, as are blanks and a field with a zero byte in it. The literal is split
  // after \0 because a digit straight after it would be read as part of the octal escape.
  for (const Case& c :
       {Case{"100", FieldChange::kMapped, "210"},
        Case{"555", FieldChange::kDefaulted, "410"},  // first row of type 2
        Case{"985", FieldChange::kLeft, "985"}, Case{"980", FieldChange::kLeft, "980"},
        Case{"   ", FieldChange::kLeft, "   "},
        Case{std::string("1\0"
                         "0",
                         3),
             FieldChange::kLeft,
             std::string("1\0"
                         "0",
                         3)},
        Case{"979", FieldChange::kDefaulted, "410"}}) {
    // The field starts at position 3, counted from 1; "ab" and "cd" show that no byte beside it
    // changes.
    std::string record = "ab" + c.field + "cd";
    EXPECT_EQ(ConvertCategoryField(map, record, 3), c.change) << c.field;
    EXPECT_EQ(record, "ab" + c.after + "cd") << c.field;
  }
  // Without a type 2 row there is nothing to put in: the result is still kDefaulted, but the field
  // keeps 555. A caller can't conclude from kDefaulted that the record changed.
  TextCategoryMap noDefault;
  noDefault.Add({"100", "210", "4"});
  std::string record = "555";
  EXPECT_EQ(ConvertCategoryField(noDefault, record, 1), FieldChange::kDefaulted);
  EXPECT_EQ(record, "555");
}

TEST(ModuleCategoryMapTest, LoadEndsAtTheFirstEmptyRowAndDefaultsFollowTheRecordType) {
  ModuleCategoryMap map;
  EXPECT_TRUE(map.AddRecord("100210      2       "));
  EXPECT_TRUE(map.AddRecord("200410      4       "));
  // A record of zero bytes is no row: AddRecord returns false, which tells a loader to stop, and
  // the size stays at 2.
  EXPECT_FALSE(map.AddRecord(std::string(20, '\0')));
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.Find(200)->newCategory, 410);
  EXPECT_EQ(map.Find(300), nullptr);
  EXPECT_EQ(map.FirstOfRangeType(2), 210);
  // No row has type 5, and 0 stands for "none found".
  EXPECT_EQ(map.FirstOfRangeType(5), 0);
  const std::vector<std::pair<std::string, int>> types = {{"1", 2}, {"2", 4}, {"3", 5}, {"4", 1},
                                                          {"5", 6}, {"7", 5}, {"X", 5}};
  for (const auto& [type, range] : types) EXPECT_EQ(DefaultRangeType(type, 0), range) << type;
  // For the tested types only "6" is tried with two amounts: 1.5 gives range type 2 and 0 gives 5.
  // The unknown type "X" also gets 5.
  EXPECT_EQ(DefaultRangeType("6", 1.5), 2);
  EXPECT_EQ(DefaultRangeType("6", 0), 5);
  EXPECT_EQ(CategoryText(7), "007");

  // The first row of an old category decides, in a map of any length.
  ModuleCategoryMap full;
  // Each old category maps to 1000 minus itself, so 7 becomes 993 and 999 becomes 001. Adding them
  // from 999 down shows that Find doesn't need rows sorted by old category.
  for (int old = 999; old >= 1; --old) {
    EXPECT_TRUE(full.AddRecord(CategoryText(old) + CategoryText(1000 - old) + "      5       "));
  }
  // The thousandth row repeats old category 7. It is accepted, but Find goes on returning the
  // first row, 993 and not 123.
  EXPECT_TRUE(full.AddRecord("007123      5       "));
  EXPECT_EQ(full.Find(7)->newCategory, 993);
  EXPECT_EQ(full.Find(7)->newCategoryText, "993");
  EXPECT_EQ(full.Find(999)->newCategoryText, "001");
  EXPECT_EQ(full.Find(0), nullptr);
  EXPECT_EQ(full.Find(1000), nullptr);
}

// The indent is (130 - length) / 2. Always rounding up would put "a" at 65, and cutting off the
// fraction would put "abc" at 63. No blanks are added after the text.
TEST(ConversionReportTest, CentresInOneHundredThirtyColumnsRoundingHalvesToEven) {
  EXPECT_EQ(CentredReportLine(std::string(130, 'x')), std::string(130, 'x'));
  EXPECT_EQ(CentredReportLine("ab"), std::string(64, ' ') + "ab");
  EXPECT_EQ(CentredReportLine("a"), std::string(64, ' ') + "a");      // 64.5 -> 64
  EXPECT_EQ(CentredReportLine("abc"), std::string(64, ' ') + "abc");  // 63.5 -> 64
}

TEST(FilePatternsTest, MatchesNamesWithoutRegardToCase) {
  EXPECT_TRUE(MatchesNamePattern("PBLOG*.*", "pblogabc.idx"));
  // The star also matches nothing, as between PBLOG and the dot here, but the dot itself has to be
  // in the name.
  EXPECT_TRUE(MatchesNamePattern("PBLOG*.*", "PBLOG.DAT"));
  EXPECT_FALSE(MatchesNamePattern("PBLOG*.*", "PBLOGABC"));
  EXPECT_TRUE(MatchesNamePattern("PBINVDET.*", "PBINVDET.IDX"));
  EXPECT_FALSE(MatchesNamePattern("PBINVDET.*", "PBINVDETX.DAT"));
  EXPECT_TRUE(MatchesNamePattern("A?C", "abc"));
}

TEST(FilePatternsTest, DeletesOnlyMatchingDosNamesWithTheirIndexLockFiles) {
  test::ScratchDir scratch;
  const std::string d = scratch.path() + "/";
  const std::vector<std::string> deleted = {"PBLOGADM.DAT", "PBLOGADM.IDX", "PBLOGADM.IDX-lock",
                                            "pblogjcl.dat", "PBLOG.X"};
  // All but the last fit the pattern and are kept for their form: a base name over eight
  // characters, an extension over three, a second dot or a blank. XPBLOG.DAT has a valid form but
  // doesn't match.
  const std::vector<std::string> kept = {"PBLOG_backup.tar", "PBLOGADMIN.DAT", "PBLOGADM.DATA",
                                         "PBLOG.A.B",        "PBLOG A.DAT",    "XPBLOG.DAT"};
  for (const auto& name : deleted) test::WriteFile(d, name, "x");
  for (const auto& name : kept) test::WriteFile(d, name, "x");
  // Five files go but four are counted: PBLOGADM.IDX-lock is removed along with its index and not
  // counted itself.
  EXPECT_EQ(DeleteMatchingFiles(d, "PBLOG*.*"), 4);
  for (const auto& name : deleted) EXPECT_FALSE(std::filesystem::exists(d + name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(d + name)) << name;
}

TEST(ConversionMarkerTest, ReadsBackWhatItWroteAndRefusesByWhatItSays) {
  ConversionMarker stepThree = StepMarker("KTCLASS3", true);
  stepThree.doneFiles = {"JTMASTER.DAT", "PBTIMADJ.DAT"};
  // Both markers go through text and back, one with an empty list of done files and one with two,
  // so a field lost in either direction shows.
  for (const ConversionMarker& m : {StepMarker("KTCLASS2", false), stepThree}) {
    const auto back = ParseConversionMarker(ConversionMarkerText(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->step, m.step);
    EXPECT_EQ(back->stepTwoFinished, m.stepTwoFinished);
    EXPECT_EQ(back->doneFiles, m.doneFiles);
  }
  EXPECT_TRUE(stepThree.IsDone("PBTIMADJ.DAT"));
  EXPECT_FALSE(stepThree.IsDone("APORDERS.DAT"));
  EXPECT_EQ(ConversionRefusalLines(stepThree)[1],
            "Step 2 had finished: step 3 can be finished now.");
  // stepTwoFinished is still true here, yet `stopped` takes precedence: the second line now asks
  // for the copy instead of offering to finish step 3.
  stepThree.stopped = true;  // an Esc in step 3: the map is gone
  EXPECT_EQ(ConversionRefusalLines(stepThree),
            (std::vector<std::string>{
                "The billing category conversion was interrupted in step 3 (KTCLASS3).",
                "The data must be restored from the copy taken before the conversion."}));
  // The line has the right form, but an unknown step name is refused like plain garbage.
  EXPECT_FALSE(ParseConversionMarker("STEP KTCLASS9\n"));
  EXPECT_FALSE(ParseConversionMarker("garbage\n"));
  // A marker that cannot be read still refuses, as a stopped step 2.
  test::ScratchDir scratch;
  test::WriteFile(scratch.path() + "/", kConversionMarkerName, "garbage");
  const auto unreadable = ReadConversionMarker(scratch.path() + "/");
  ASSERT_TRUE(unreadable);
  EXPECT_FALSE(unreadable->StepThreeMayRun());
}

}  // namespace
}  // namespace pb
