// The option layouts: every table is well formed, its defaults are valid,
// each program's fields stand where the program reads them, and every menu
// entry that runs through the options screen has a layout.
#include "suite/option_layouts.h"

#include <gtest/gtest.h>

#include <set>

#include "suite/menu_entries.h"
#include "suite/option_checks.h"

namespace pb {
namespace {

// Holds the layout tables to the rules that the options screen and the programs rely on. One test
// walks through all layouts for rules common to them, the next pins each program's positions and
// defaults to a written table, and the rest check the menu's links and how a handed-back string
// becomes the starting value. This fixed run date stands in for today, so the defaults can be
// compared exactly.
const std::string kToday = "033187";

TEST(OptionLayouts, EveryLayoutIsWellFormed) {
  // insert reports false in second when the name is already in the set, which exposes a program
  // registered twice.
  std::set<std::string> names;
  for (const OptionLayout& layout : OptionLayouts()) {
    SCOPED_TRACE(layout.program);
    EXPECT_TRUE(names.insert(layout.program).second) << "registered twice";
    int next = 1;  // fields follow one another from position 1, without gaps or overlaps
    for (const OptionField& f : layout.fields) {
      SCOPED_TRACE(f.label);
      EXPECT_EQ(f.position, next);
      EXPECT_GE(f.width, 1);
      // The defaults are joined into one string, so a default of the wrong width would shift the
      // fields after it.
      EXPECT_EQ(static_cast<int>(f.defaultText.size()), f.width);
      EXPECT_FALSE(f.label.empty());
      EXPECT_LE(f.label.size(), 40u);
      // The value starts at column 44, after 43 columns of label, and two blanks separate it from
      // the note. A six-character date with the note MMDDYY ends at 43 + 6 + 2 + 6 = 57.
      EXPECT_LE(43 + f.width + 2 + f.note.size(), 79u) << "the note runs past column 79";
      if (f.kind == OptionKind::kFlag || f.kind == OptionKind::kOutput) {
        EXPECT_EQ(f.width, 1);
        EXPECT_FALSE(f.allowed.empty());
      }
      if (f.kind == OptionKind::kDate) {
        EXPECT_EQ(f.width, 6);
      }
      if (f.defaultToday) {
        EXPECT_EQ(f.kind, OptionKind::kDate);
      }
      next = f.position + f.width;
    }
    EXPECT_LE(layout.fields.size(), 19u) << "rows 4 to 22 hold the fields";
    // A range lists its from and thru fields by index, paired by place, and can join several
    // fields into one key, as client and job do in KTRECAP. Paired fields need equal width and
    // kind, or the keys would not line up.
    for (const OptionRange& range : layout.ranges) {
      ASSERT_FALSE(range.from.empty());
      ASSERT_EQ(range.from.size(), range.thru.size());
      for (size_t i = 0; i < range.from.size(); ++i) {
        // The index is asserted before it is used, because reading past the end of fields would be
        // undefined.
        ASSERT_LT(range.from[i], static_cast<int>(layout.fields.size()));
        ASSERT_LT(range.thru[i], static_cast<int>(layout.fields.size()));
        EXPECT_EQ(layout.fields[range.from[i]].width, layout.fields[range.thru[i]].width);
        EXPECT_EQ(layout.fields[range.from[i]].kind, layout.fields[range.thru[i]].kind);
      }
    }
    // A fresh run starts from these values, so they must pass every check for the operator to
    // accept them unchanged.
    const std::string defaults = DefaultOptions(layout, kToday);
    EXPECT_EQ(static_cast<int>(defaults.size()), LayoutLength(layout));
    const auto problem = CheckOptions(layout, defaults);
    // The message is evaluated only when the check fails, so an empty problem is not dereferenced.
    EXPECT_FALSE(problem) << problem->message;
  }
}

// Each field as "position:width" with a letter for its kind (f flag, c code,
// d date, n number, o output device).
std::string Positions(const OptionLayout& layout) {
  std::string text;
  for (const OptionField& f : layout.fields) {
    // The letter is picked by the number of the kind, so this string must follow the order of
    // OptionKind. A new or moved kind has to be matched here.
    static const char kKinds[] = "fcdno";
    if (!text.empty()) text += ' ';
    // A date of width 6 at position 8 gives "8:6d".
    text += std::to_string(f.position) + ":" + std::to_string(f.width) +
            kKinds[static_cast<int>(f.kind)];
  }
  return text;
}

struct LayoutCase {
  std::string program;
  std::string positions;
  std::string defaults;  // with the run date 033187
};

TEST(OptionLayouts, FieldsStandWhereEachProgramReadsThem) {
  // Positions count from 1. In KTRECAP three flags and 22 blanks fill places 1 to 25, the run date
  // takes 26 to 31, and P stands at 32.
  const LayoutCase cases[] = {
      {"KTBILLS", "1:5c 6:5c 11:1f 12:1f 13:1o 14:3n", "          N1P1  "},
      {"KTPRECHK", "1:1f 2:6d 8:6d 14:6d", "1033187            "},
      {"KTRECAP", "1:1f 2:1f 3:1f 4:3c 7:3c 10:4c 14:4c 18:4c 22:4c 26:6d 32:1o",
       "NNN                      033187P"},
      {"KTDRAFTS", "1:1f 2:1f 3:1f 4:1f 5:1f 6:3c 9:3c 12:4c 16:4c 20:4c 24:4c 28:6d 34:1o",
       "NNNDN                      033187P"},
      {"KTSTAFFJ", "1:1f 2:3c 5:3c 8:6d 14:6d 20:4c 24:4c 28:4c 32:4c 36:1o",
       "N      010100123199                P"},
      {"KTSTAFFD", "1:1f 2:3c 5:3c 8:6d 14:6d 20:4c 24:4c 28:4c 32:4c 36:1o",
       "N      010100123199    0000    9999P"},
      {"KTVOIDS", "1:1f 2:1o", "NP"},
      {"KTLOGLST", "1:1o", "P"},
      {"KTDONE", "1:1o", "P"},
      {"KTPAUSED", "1:1o", "P"},
      {"KTCLOSE", "1:1f 2:1f 3:1f", "NNN"},
      {"KTVERIFY", "", ""},
  };
  // A layout added without a row in this table fails here, so none goes unchecked.
  EXPECT_EQ(OptionLayouts().size(), std::size(cases));
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.program);
    const OptionLayout* layout = FindOptionLayout(c.program);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(Positions(*layout), c.positions);
    EXPECT_EQ(DefaultOptions(*layout, kToday), c.defaults);
  }
}

TEST(OptionLayouts, EveryProgramTheMenuRunsWithOptionsHasALayout) {
  for (const MenuEntry& entry : MenuEntries()) {
    // An empty optionsFor marks an entry that does not go through the options screen and needs no
    // layout.
    if (!entry.optionsFor.empty()) {
      EXPECT_NE(FindOptionLayout(entry.optionsFor), nullptr) << entry.optionsFor;
    }
  }
  // An unknown name gives null, so the check in the loop above can really fail.
  EXPECT_EQ(FindOptionLayout("KTNOSUCH"), nullptr);
}

TEST(StartingOptions, HandedBackFreshAndShortStrings) {
  const OptionLayout& layout = *FindOptionLayout("KTVOIDS");
  // Character 255 in front marks a handed-back string and is dropped. If nothing is left after it,
  // the defaults are used just as for an empty string.
  EXPECT_EQ(StartingOptions(layout, "", kToday), "NP");
  EXPECT_EQ(StartingOptions(layout, "\xFF", kToday), "NP");
  EXPECT_EQ(StartingOptions(layout, "\xFFYS", kToday), "YS");
  EXPECT_EQ(StartingOptions(layout, "YS", kToday), "YS");
  // A short string is filled up with blanks and not with defaults, so the result is "Y " and not
  // "YP".
  EXPECT_EQ(StartingOptions(layout, "Y", kToday), "Y ");
  // Text beyond the layout's length is kept, not cut off.
  EXPECT_EQ(StartingOptions(layout, "\xFFYSextra", kToday), "YSextra");
  // The date of the run is only the default of a fresh run.
  const OptionLayout& recap = *FindOptionLayout("KTRECAP");
  // Three characters and 29 blanks make KTRECAP's 32. The date stays blank because the string was
  // not empty.
  EXPECT_EQ(StartingOptions(recap, "\xFFYYY", kToday), "YYY" + std::string(29, ' '));
}

}  // namespace
}  // namespace pb
