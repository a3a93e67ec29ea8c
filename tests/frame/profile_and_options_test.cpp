// The profile's date order and screen-save mode, and the option-string rules.
#include <gtest/gtest.h>

#include <fstream>

#include "fake_devices.h"
#include "frame/dos_services.h"
#include "frame/operator_profile.h"
#include "frame/option_string.h"
#include "frame/program_context.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

TEST(OperatorProfile, DateOrderOneIsMonthFirstAnyOtherDayFirst) {
  EXPECT_EQ(ShownDate(1, "03", "07", "90"), "03/07/90");
  for (int order : {0, 2, 255}) EXPECT_EQ(ShownDate(order, "03", "07", "90"), "07/03/90");
  EXPECT_EQ(ShownDate(1, "12", "31", "89", '-'), "12-31-89");
}

TEST(OperatorProfile, WindowSaveMode) {
  // The mode character stands at index 180; the blanks around it make the profile long enough for
  // that index to exist.
  std::string profile(301, ' ');
  const struct {
    char c;
    int mode;
  } cases[] = {{'2', 1}, {'3', 0}, {' ', 2}, {'1', 2}, {'X', 2}, {'\0', 2}};
  for (const auto& c : cases) {
    profile[180] = c.c;
    EXPECT_EQ(WindowSaveMode(profile), c.mode) << c.c;
  }
  // An empty profile has no character 180 and gives 2, the same as a character other than '2' or
  // '3'.
  EXPECT_EQ(WindowSaveMode(""), 2);
}

TEST(OperatorProfile, ShortProfileReadsAsCharacterZero) {
  HandoverBlock block;
  // Byte 1 gives networkMode 1, then X and Y begin the three-character operator code. Its third
  // place lies past the end and reads as character zero, as do the fields checked below.
  block.profile = std::string("\x01XY", 3);
  ProfileValues values;
  Colours colours;
  DecodeOperatorProfile(block, values, colours);
  EXPECT_EQ(values.networkMode, 1);
  // The explicit length keeps the zero character; without it the text would end after XY and the
  // comparison would fail.
  EXPECT_EQ(values.operatorCode, std::string("XY\0", 3));
  EXPECT_EQ(block.windowForeground, 0);
  EXPECT_EQ(values.profileNumber, 0);
}

TEST(OptionString, HandedBackWithCharacter255InFront) {
  HandoverBlock block;
  block.reportOptions = "YN0101900131";
  HandBackOptions(block);
  EXPECT_EQ(block.reportOptions, "\xFFYN0101900131");
}

TEST(OptionString, EndOfRunClearsOptionsAndDeletesTheSortKeyFile) {
  test::ScratchDir dir;
  test::TestEnvironment t;
  t.block().dataPath = dir.path() + "/";
  t.block().reportOptions = "YN";
  t.block().extraOptions = "extra";
  ProgramContext ctx(*t.env);
  ctx.profile.operatorCode = "ABC";
  std::ofstream(dir.path() + "/SORTKEY.ABC") << "keys";
  // A second operator's key file shows that the deletion goes by the operator code and not by a
  // pattern over SORTKEY names.
  std::ofstream(dir.path() + "/SORTKEY.XYZ") << "keys";
  ClearSortKeyFile(ctx);
  EXPECT_EQ(FileExists(t.block().dataPath + "SORTKEY.ABC"), kDosFileNotFound);
  EXPECT_EQ(FileExists(t.block().dataPath + "SORTKEY.XYZ"), kDosOk);
  EXPECT_EQ(t.block().reportOptions, "");
  EXPECT_EQ(t.block().extraOptions, "");
  ClearSortKeyFile(ctx);  // no file: the failed deletion is ignored
  EXPECT_EQ(t.block().reportOptions, "");
}

}  // namespace
}  // namespace pb
