// The menu stand-in: the block it hands to each entry, its keys, leaving the
// suite, and a program that cannot be started.
#include "suite/crvmenu.h"

#include <gtest/gtest.h>

#include <set>

#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "platform/files/data_path.h"
#include "suite/menu_entries.h"

namespace pb {
namespace {

using test::kEnter;
using test::kEsc;
using Names = std::vector<std::string>;

// Runs the menu through the frame runner on fake devices: a test types keys in advance, calls Run,
// then looks at the program started, the block handed over and the screens shown. The constructor
// leaves old values in the block, so the tests can tell fields the menu resets from fields it
// passes on. A last test checks the table of entries itself, on which the keys, titles and started
// programs depend.
class CrvmenuTest : public ::testing::Test {
 protected:
  CrvmenuTest() {
    t.block().runMode.clear();  // the launcher starts the menu without one
    // Leftovers of an earlier program, which the menu must clear before it starts an entry. The
    // letter Y ends the hex escape; a hex digit there would be read as part of it.
    t.block().reportOptions = "\xFFYN";
    t.block().extraOptions = "x";
    t.block().fileNumberInUse[5] = -1;
    t.env->programName = "CRVMENU";
  }
  // Builds a new menu and context at each call, while the devices and the block in the environment
  // stay the same.
  FrameResult Run() {
    Crvmenu menu;
    ProgramContext ctx(*t.env);
    return RunFrame(menu, ctx);
  }
  test::TestEnvironment t;
};

// For a report with options, the started program is KVOROPTS and both names in the block are the
// report's. For other entries, the started program is also programName, and nextProgram is
// CRVMENU, the way back.
struct EntryCase {
  std::string key;
  std::string started;
  std::string programName;
  std::string nextProgram;
  std::string runMode;
  std::string menuChoice;
};

class CrvmenuEntries : public CrvmenuTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(CrvmenuEntries, FillsTheBlockAndStartsTheEntry) {
  const EntryCase& c = GetParam();
  t.keyboard->Type({c.key});
  const FrameResult result = Run();
  ASSERT_TRUE(result.handedOver);
  EXPECT_EQ(result.nextProgram, c.started);
  const HandoverBlock& b = t.starter->lastBlock;
  EXPECT_EQ(b.callerProgram, "CRVMENU");
  EXPECT_EQ(b.programName, c.programName);
  EXPECT_EQ(b.nextProgram, c.nextProgram);
  EXPECT_EQ(b.runMode, c.runMode);
  // The fixture cleared the run mode, so a value here must have come from the chosen entry.
  EXPECT_FALSE(b.runMode.empty());
  EXPECT_EQ(b.menuChoice, c.menuChoice);
  EXPECT_EQ(b.reportOptions, "");
  EXPECT_EQ(b.extraOptions, "");
  EXPECT_EQ(b.fileNumberInUse[5], 0);
  EXPECT_EQ(b.profile, t.block().profile);
  EXPECT_FALSE(b.programTitle.empty());
}

// A single byte of value 251, which serves as a menu choice for key 4 and as a run mode for key b.
const std::string k251(1, '\xFB');

INSTANTIATE_TEST_SUITE_P(
    Keys, CrvmenuEntries,
    ::testing::Values(EntryCase{"6", "KVOROPTS", "KTRECAP", "KTRECAP", "M", ""},
                      EntryCase{"7", "KVOROPTS", "KTRECAP", "KTRECAP", "M", "5"},
                      EntryCase{"2", "KVOROPTS", "KTPRECHK", "KTPRECHK", "M", "5"},
                      EntryCase{"4", "KVOROPTS", "KTBILLS", "KTBILLS", "M", k251},
                      EntryCase{"8", "KTMOVE", "KTMOVE", "CRVMENU", "M", ""},
                      EntryCase{"b", "KTASSENT", "KTASSENT", "CRVMENU", k251, ""},
                      EntryCase{"j", "KTCLASS1", "KTCLASS1", "CRVMENU", "M", ""},
                      EntryCase{"k", "KTVERIFY", "KTVERIFY", "CRVMENU", "M", ""}));

TEST_F(CrvmenuTest, ShowsEveryEntryAndStartsTheHighlightedOneOnEnter) {
  // Two steps forward and one back from the first entry leave the second highlighted, index 1 in
  // the table.
  t.keyboard->Type({test::Extended(80), test::Extended(80), test::Extended(72), kEnter});
  const FrameResult result = Run();
  const std::string& first = t.renderer->shown.at(0);
  for (const MenuEntry& e : MenuEntries()) {
    EXPECT_NE(first.find(std::string(1, e.key) + " " + e.title), std::string::npos) << e.title;
  }
  EXPECT_NE(first.find(kMenuTitle), std::string::npos);
  EXPECT_EQ(result.nextProgram, MenuEntries()[1].program);
  EXPECT_EQ(t.starter->lastBlock.programName, TargetProgram(MenuEntries()[1]));
  // The choice travels in the block so that the menu can highlight it again when it comes back.
  EXPECT_EQ(t.starter->lastBlock.suite[kSlotMenuState], "2");
}

TEST_F(CrvmenuTest, TheHighlightedEntryIsABarInTheNormalColoursReversed) {
  t.keyboard->Type({test::Extended(80), kEnter});
  Run();
  // The profile's normal colours are 7 on 0: the bar is 0 on 7, the rest 7 on 0.
  const VirtualScreen& screen = t.screen();
  // The first entry is on row 4 and the second on row 5; columns 1, 20 and 39 sample the whole
  // width of the cell, so the bar must cover more than the title.
  for (int column : {1, 20, 39}) {
    EXPECT_EQ(screen.AttributeAt(5, column), Attribute(0, 7)) << column;
    EXPECT_EQ(screen.AttributeAt(4, column), Attribute(7, 0)) << column;
  }
  EXPECT_EQ(screen.AttributeAt(5, 41), Attribute(7, 0)) << "the entry beside it is not highlighted";
}

TEST_F(CrvmenuTest, StartsWithTheEntryChosenLastTime) {
  t.block().suite[kSlotMenuState] = "9";
  t.keyboard->Type({kEnter});
  EXPECT_EQ(Run().nextProgram, "KTFLAGS");
}

TEST_F(CrvmenuTest, EscEndsTheSessionOnlyWhenConfirmed) {
  // The first Esc is declined by Enter, which accepts the N shown; z then beeps in the menu, and
  // the second Esc is confirmed with y and Enter.
  t.keyboard->Type({kEsc, kEnter, "z", kEsc, "y", kEnter});
  const FrameResult result = Run();
  EXPECT_FALSE(result.handedOver);
  EXPECT_TRUE(t.starter->attempts.empty());
  EXPECT_EQ(t.sound->beeps, 1);  // "z" is no entry
  EXPECT_EQ(t.keyboard->left(), 0u);
  EXPECT_EQ(t.renderer->CountShowing(kLeaveSuitePrompt + " ( Y/N ) N"), 2);
}

TEST_F(CrvmenuTest, ProgramThatCannotBeStartedShowsTheErrorAndRestartsTheMenu) {
  t.starter->missing = {"KTMOVE"};
  // 8 picks the missing program and x dismisses the error message, after which the menu starts
  // itself afresh.
  t.keyboard->Type({"8", "x"});
  const FrameResult result = Run();
  EXPECT_EQ(t.renderer->CountShowing("Run-time error 53"), 1);
  EXPECT_EQ(t.starter->attempts, (Names{"KTMOVE", "CRVMENU"}));
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

TEST(MenuEntries, TableIsConsistent) {
  std::set<char> keys;
  for (const MenuEntry& e : MenuEntries()) {
    EXPECT_TRUE(keys.insert(e.key).second) << "key " << e.key << " twice";
    EXPECT_TRUE(IsProgramName(e.program)) << e.program;
    // An entry names a report in optionsFor exactly when it starts the options program; either one
    // without the other fails.
    EXPECT_EQ(e.program == kOptionsProgram, !e.optionsFor.empty()) << e.title;
    if (!e.optionsFor.empty()) {
      EXPECT_TRUE(IsProgramName(e.optionsFor));
    }
    EXPECT_FALSE(e.runMode.empty());
    EXPECT_LE(e.title.size() + 2, 39u) << e.title;  // fits its menu cell
    // Compares addresses, so the lookup must return the element of the table itself and not a
    // copy.
    EXPECT_EQ(FindMenuEntry(e.key), &e);
  }
  // The Esc test types z as a key without an entry, so giving z to an entry breaks that test as
  // well.
  EXPECT_EQ(FindMenuEntry('z'), nullptr);
}

}  // namespace
}  // namespace pb
