// KTCLASS1 end to end on a small company: the warnings, the new ranges and
// their checks, the mapping of every category with its checks, the files it
// leaves for step 2, and the hand-over.
#include <gtest/gtest.h>

#include <filesystem>

#include "utilities/ktclass1_fixture.h"

namespace pb::test {
namespace {

// The extended key code of Delete, used where a refused number has to be emptied out of its field
// before a shorter one is typed.
const std::string kDel = Extended(83);

// Splits a text into single-character keys. Unlike Map() it adds no Enter, so a test ends the text
// with "\r" itself and chooses whether the "Are you done" question gets an answer.
std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

// The map file for the fixture's categories under kGoodRanges: eight records of 20 characters in
// category order. The last digit is the row of the old range that holds the old category, so 250
// gets 3 (finished service) although it also lies in the time range 100-299. The old 950 lies in
// no range and gets 0. Category 985 has no record because the program does not ask for it.
std::string ExpectedMap() {
  return Ktclass1Test::MapRecord("010", "020", '1') + Ktclass1Test::MapRecord("100", "200", '2') +
         Ktclass1Test::MapRecord("110", "210", '2') + Ktclass1Test::MapRecord("250", "350", '3') +
         Ktclass1Test::MapRecord("300", "400", '4') + Ktclass1Test::MapRecord("500", "600", '5') +
         Ktclass1Test::MapRecord("900", "950", '6') + Ktclass1Test::MapRecord("950", "960", '0');
}

// Every category of the company mapped as the good ranges allow.
std::vector<std::vector<std::string>> MapAll() {
  // The program asks for the categories in key order, so these answers must stay in the order of
  // the fixture's list. There are eight answers for nine categories, as 985 is not asked. Each
  // number must lie in the new range that matches the old one, for example 250 to 350 within the
  // new finished service range 350-399.
  return {Ktclass1Test::Map("20"),  Ktclass1Test::Map("200"), Ktclass1Test::Map("210"),
          Ktclass1Test::Map("350"), Ktclass1Test::Map("400"), Ktclass1Test::Map("600"),
          Ktclass1Test::Map("950"), Ktclass1Test::Map("960")};
}

// The full run without a refusal. The keys follow the program's path: four warnings, ten ranges,
// the "Are you done" answer for them, eight categories and the completion message. A step added to
// the program needs its key here, or every later key reaches the wrong field.
TEST_F(Ktclass1Test, MapsEveryCategoryAndHandsOverToStepTwo) {
  MakeCompany();
  std::vector<std::vector<std::string>> steps = {Warnings(), Ranges(kGoodRanges), {kEnter}};
  for (auto& m : MapAll()) steps.push_back(m);
  steps.push_back({kEnter});  // the completion message
  const FrameResult result = Run(steps);
  EXPECT_EQ(Bytes("CAT2FROM.TMP"), ExpectedMap());
  // The new control record differs from the old one only in the ten range fields. Comparing the
  // whole record also proves that captions, month, year and the reserved fields were carried over.
  std::string expectedControl =
      ControlWithRanges("020", "200", "399", "350", "399", "400", "599", "600", "899", "950");
  EXPECT_EQ(Bytes("PBCTLNEW.DAT"), expectedControl);
  // Step 1 writes the new ranges to a file of their own, and the control file in use keeps its old
  // bytes.
  EXPECT_EQ(Bytes("PBCONTRL.DAT"), control);
  EXPECT_FALSE(std::filesystem::exists(dir + "TMP.ABC"));
  EXPECT_TRUE(Shown(EntryLogWarning("ABC")));
  EXPECT_TRUE(Shown(EntryLogWarning("XYZ")));
  EXPECT_TRUE(Shown(kConversionCompleteMessage));
  EXPECT_TRUE(Shown(" Are you done with this record? "));
  EXPECT_EQ(t.sound->beeps, 0);
  ASSERT_TRUE(result.handedOver);
  EXPECT_EQ(result.nextProgram, "KTCLASS2");
  EXPECT_EQ(t.starter->lastBlock.callerProgram, "CRVMENU");
  EXPECT_EQ(t.starter->lastBlock.programTitle, "Convert Billing Categories");
  // No key may be left over: a remainder would mean that the program skipped a question the script
  // answers.
  EXPECT_EQ(t.keyboard->left(), 0u);
}

// Enter and Esc at the completion message differ just in the program started next. The map is
// complete by then, so Esc does not take it back.
TEST_F(Ktclass1Test, EscAtTheCompletionMessageReturnsToTheCallerWithTheFilesWritten) {
  MakeCompany();
  std::vector<std::vector<std::string>> steps = {Warnings(), Ranges(kGoodRanges), {kEnter}};
  for (auto& m : MapAll()) steps.push_back(m);
  steps.push_back({kEsc});
  const FrameResult result = Run(steps);
  EXPECT_EQ(Bytes("CAT2FROM.TMP"), ExpectedMap());
  EXPECT_EQ(result.nextProgram, "CRVMENU");
  EXPECT_EQ(t.starter->started, std::vector<std::string>{"CRVMENU"});
}

TEST_F(Ktclass1Test, EscAtAnyWarningReturnsBeforeAnythingIsWritten) {
  MakeCompany();
  // The value of at is the number of warnings passed with Enter before Esc: 0 stops at the backup
  // warning, 1 at the reprint warning, 2 at the log of ABC and 3 at the log of XYZ. One company
  // serves all four rounds because a round that ends here writes none of the checked files.
  for (int at = 0; at < 4; ++at) {
    SCOPED_TRACE(at);
    TestEnvironment env;
    t.block().dataPath = dir;
    std::vector<std::string> keys(size_t(at), kEnter);
    keys.push_back(kEsc);
    t.keyboard->Type(keys);
    ProgramContext ctx(*t.env);
    Ktclass1 program;
    const FrameResult result = RunFrame(program, ctx);
    EXPECT_EQ(result.nextProgram, "CRVMENU");
    EXPECT_FALSE(std::filesystem::exists(dir + "CAT2FROM.TMP"));
    EXPECT_FALSE(std::filesystem::exists(dir + "TMP.ABC"));
    EXPECT_FALSE(Shown("-Old Ranges-"));
  }
}

// Esc comes at the third category, 110. Each confirmed category is already in the map file by
// then, so two records remain, and the new control record is there because it is written once the
// ranges are accepted.
TEST_F(Ktclass1Test, EscDuringTheCategoriesLeavesWhatWasWrittenAndReturns) {
  MakeCompany();
  const FrameResult result =
      Run({Warnings(), Ranges(kGoodRanges), {kEnter}, Map("20"), Map("200"), {kEsc}});
  EXPECT_EQ(Bytes("CAT2FROM.TMP"), MapRecord("010", "020", '1') + MapRecord("100", "200", '2'));
  EXPECT_EQ(Bytes("PBCTLNEW.DAT").size(), size_t(kControlRecordLength));
  EXPECT_EQ(result.nextProgram, "CRVMENU");
  EXPECT_FALSE(Shown(kConversionCompleteMessage));
  EXPECT_FALSE(std::filesystem::exists(dir + "TMP.ABC"));
}

// The old map holds two records, 40 bytes. After the restart the file is a single record of 20
// zero characters, so nothing of 777 or 779 can reach the next step. Esc at the first range field
// shows that this happens before a range is entered.
TEST_F(Ktclass1Test, AStartedAgainConversionMakesBothFilesAnew) {
  MakeCompany();
  WriteFile(dir, "CAT2FROM.TMP", MapRecord("777", "778", '2') + MapRecord("779", "780", '2'));
  const FrameResult result = Run({Warnings(), {kEsc}});
  EXPECT_EQ(Bytes("CAT2FROM.TMP"), std::string(20, '\0'));
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

// One set of new ranges with the single message it must raise. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct RangeCase {
  const char* name;
  NewRanges ranges;
  std::string message;  // empty: accepted
};

class Ktclass1RangeTest : public Ktclass1Test, public ::testing::WithParamInterface<RangeCase> {};

// A refused set of ranges shows its message at the last range; Enter
// dismisses it, the field is edited again and Esc leaves.
TEST_P(Ktclass1RangeTest, RangesAreCheckedAtTheLastRange) {
  MakeCompany();
  const RangeCase& c = GetParam();
  // The last two keys fit both outcomes. With accepted ranges Enter answers "Are you done" and Esc
  // leaves at the first category; with refused ones Enter dismisses the message and Esc leaves the
  // range field.
  const FrameResult result = Run({Warnings(), Ranges(c.ranges), {kEnter, kEsc}});
  const std::vector<std::string> messages = {kRetainerOverlapMessage, kTimeOverlapMessage,
                                             kFinishedServiceMessage, kExpenseOverlapMessage,
                                             kPurchaseOverlapMessage, kAdvanceOverlapMessage};
  // Every message is checked, not just the expected one, so a set that trips a second rule or the
  // wrong rule fails as well.
  for (const std::string& m : messages) EXPECT_EQ(Shown(m), m == c.message) << m;
  if (c.message.empty()) {
    EXPECT_TRUE(Shown(" Are you done with this record? "));
    EXPECT_EQ(Bytes("PBCTLNEW.DAT").size(), size_t(kControlRecordLength));
  } else {
    EXPECT_EQ(t.sound->beeps, 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "PBCTLNEW.DAT"));
  }
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

// Each refused set changes kGoodRanges just enough to break one rule. Finished service 350-420
// passes the time range's end at 399, so expense starts at 500 there to keep clear of it. Expense
// 400-650 runs into purchase at 600, and purchase 300-350 lies inside time 200-399. A finished
// service range of 0 to 0 counts as none and is accepted, although 0 is outside the time range.
INSTANTIATE_TEST_SUITE_P(
    Rules, Ktclass1RangeTest,
    ::testing::Values(
        RangeCase{"Good", kGoodRanges, ""},
        RangeCase{"RetainerInExpense",
                  {"450", "200", "399", "350", "399", "400", "599", "600", "899", "950"},
                  kRetainerOverlapMessage},
        RangeCase{"TimeHighInExpense",
                  {"20", "200", "450", "350", "399", "400", "599", "600", "899", "950"},
                  kTimeOverlapMessage},
        RangeCase{"FinishedServicePartlyOutsideTime",
                  {"20", "200", "399", "350", "420", "500", "599", "600", "899", "950"},
                  kFinishedServiceMessage},
        RangeCase{"NoFinishedServiceRange",
                  {"20", "200", "399", "0", "0", "400", "599", "600", "899", "950"},
                  ""},
        RangeCase{"ExpenseAroundNothingButReachingPurchase",
                  {"20", "200", "399", "350", "399", "400", "650", "600", "899", "950"},
                  kExpenseOverlapMessage},
        RangeCase{"PurchaseStartingInTime",
                  {"20", "200", "399", "350", "399", "400", "599", "300", "350", "950"},
                  kPurchaseOverlapMessage},
        RangeCase{"AdvanceInPurchase",
                  {"20", "200", "399", "350", "399", "400", "599", "600", "899", "700"},
                  kAdvanceOverlapMessage},
        RangeCase{"AdvanceEqualToRetainer",
                  {"20", "200", "399", "350", "399", "400", "599", "600", "899", "20"},
                  kAdvanceOverlapMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ktclass1Test, ACategoryMustKeepItsRangeAndANumberIsGivenOnce) {
  MakeCompany();
  std::vector<std::vector<std::string>> steps = {Warnings(), Ranges(kGoodRanges), {kEnter}};
  steps.push_back(Keys("400\r"));  // 010 (retainer) into the expense range: refused
  steps.push_back({"x"});          // any key; the field keeps 400
  // The refused 400 is still in the field, and 20 has one digit fewer, so the field is emptied
  // before it is typed.
  steps.push_back({kDel, kDel, kDel});
  steps.push_back(Map("20"));
  steps.push_back(Map("200"));
  steps.push_back(Keys("200\r"));  // 110: 200 is taken
  steps.push_back({"x"});
  steps.push_back(Map("210"));
  steps.push_back(Keys("300\r"));  // 250 (finished service) to plain time: refused
  steps.push_back({"x"});
  steps.push_back(Map("350"));
  steps.push_back(Map("400"));
  steps.push_back(Map("600"));
  steps.push_back(Map("950"));
  steps.push_back(Keys("990\r"));  // 950 (no range): above the highest new category
  steps.push_back(Keys("955\r"));  // still in no range: accepted
  // The first Enter answers "Are you done" for 955 and the second one leaves the completion
  // message.
  steps.push_back({kEnter, kEnter});
  const FrameResult result = Run(steps);
  EXPECT_EQ(Bytes("CAT2FROM.TMP"), MapRecord("010", "020", '1') + MapRecord("100", "200", '2') +
                                       MapRecord("110", "210", '2') + MapRecord("250", "350", '3') +
                                       MapRecord("300", "400", '4') + MapRecord("500", "600", '5') +
                                       MapRecord("900", "950", '6') + MapRecord("950", "955", '0'));
  EXPECT_TRUE(Shown(kSameRangeMessage));
  EXPECT_TRUE(Shown(AlreadyAssignedMessage("200")));
  EXPECT_TRUE(Shown(kAnyKeyPrompt));
  // the two range refusals beep, the taken number does not, and 990 is out
  // of the field's bounds
  EXPECT_EQ(t.sound->beeps, 3);
  EXPECT_EQ(result.nextProgram, "KTCLASS2");
}

// The question shows six times: twice for the ranges ("n" and Enter), once for 010, twice for the
// refused entry of 100 and once when 200 is taken again. The two F9 keys add none.
TEST_F(Ktclass1Test, AnswerNoKeepsTheShownValuesForAnotherEntry) {
  MakeCompany();
  std::vector<std::vector<std::string>> steps = {Warnings(), Ranges(kGoodRanges), {"n", kEnter}};
  // the ranges are entered again; F9 takes them as they are, without the question
  steps.push_back({FKey(9)});
  steps.push_back(Map("20"));
  steps.push_back(Keys("200\r"));
  steps.push_back({"n", kEnter});  // not done: 100 is shown again with 200
  // The first Enter takes the 200 still shown and the second answers the question. Answering No
  // stored nothing, so 200 does not count as already assigned.
  steps.push_back({kEnter, kEnter});
  steps.push_back(Keys("201"));
  steps.push_back({FKey(9)});  // 110: F9 maps at once
  steps.push_back({kEsc});
  const FrameResult result = Run(steps);
  EXPECT_EQ(Bytes("CAT2FROM.TMP"), MapRecord("010", "020", '1') + MapRecord("100", "200", '2') +
                                       MapRecord("110", "201", '2'));
  // asked at each key of the answers, never after F9
  EXPECT_EQ(t.renderer->CountShowing(" Are you done with this record? "), 6);
  EXPECT_EQ(t.sound->beeps, 0);  // "n" replaces the answer's default
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

TEST_F(Ktclass1Test, WithoutAFinishedServiceRangeItsNewBoundsStayZero) {
  // With both old bounds at 000 the finished service fields are shown but not entered, so the
  // script below gives eight ranges instead of ten. Category 250 then belongs to the time range
  // alone and gets type 2. It may keep its own number, as 250 also lies in the new time range
  // 200-399.
  control = ControlWithRanges("010", "100", "299", "000", "000", "300", "499", "500", "799", "900");
  categories = {"100", "250"};
  MakeCompany();
  const FrameResult result = Run({Warnings(),
                                  Ranges({"20", "200", "399", "400", "599", "600", "899", "950"}),
                                  {kEnter},
                                  Map("200"),
                                  Map("250"),
                                  {kEnter}});
  const std::string written = Bytes("PBCTLNEW.DAT");
  ControlRecord c(written);
  EXPECT_EQ(c.Get(control::finishedServiceCategoryLow), "000");
  EXPECT_EQ(c.Get(control::finishedServiceCategoryHigh), "000");
  EXPECT_EQ(c.Get(control::timeCategoryHigh), "399");
  EXPECT_EQ(Bytes("CAT2FROM.TMP"), MapRecord("100", "200", '2') + MapRecord("250", "250", '2'));
  EXPECT_EQ(result.nextProgram, "KTCLASS2");
}

TEST_F(Ktclass1Test, NoCategoryToMapEndsAfterTheRanges) {
  // Neither category is asked for, so the second single Enter already answers the completion
  // message. The map file still exists, as one record of zero characters.
  categories = {"985", "996"};
  MakeCompany();
  const FrameResult result = Run({Warnings(), Ranges(kGoodRanges), {kEnter}, {kEnter}});
  EXPECT_EQ(Bytes("CAT2FROM.TMP"), std::string(20, '\0'));
  EXPECT_EQ(Bytes("PBCTLNEW.DAT").size(), size_t(kControlRecordLength));
  EXPECT_EQ(result.nextProgram, "KTCLASS2");
}

TEST_F(Ktclass1Test, AMissingDictionaryEntryAbandonsTheConversion) {
  std::string without;
  std::istringstream in(dictionary);
  for (std::string line; std::getline(in, line);) {
    // Drops the dictionary line of the new control file, so the program has no entry to create
    // that file from.
    if (line.rfind("PBCTLNEW", 0) != 0) without += line + "\n";
  }
  dictionary = without;
  MakeCompany();
  const FrameResult result = Run({Warnings(), Ranges(kGoodRanges), {kEnter}, {kEnter}});
  EXPECT_TRUE(Shown("244"));
  EXPECT_FALSE(std::filesystem::exists(dir + "PBCTLNEW.DAT"));
  EXPECT_FALSE(std::filesystem::exists(dir + "TMP.ABC"));
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

TEST_F(Ktclass1Test, TheEntryLogWarningsRunOverSeveralScreens) {
  // These logs sort as A0Z to A6Z before ABC and XYZ. The first screen therefore ends with A5Z,
  // and A6Z, ABC and XYZ share the second.
  for (int i = 0; i < 7; ++i) WriteFile(dir, "PBLOGA" + std::to_string(i) + "Z.DAT", "");
  MakeCompany();
  // 9 logs: rows 5/6 to 20/21 hold six, the screen is drawn again for three;
  // Esc at the last one
  const FrameResult result = Run({Warnings(8), {kEsc}});
  EXPECT_TRUE(Shown(EntryLogWarning("A0Z")));
  EXPECT_TRUE(Shown(EntryLogWarning("XYZ")));
  // The last screen must show XYZ without A5Z, which proves that the first six warnings were
  // cleared and not just written over in part.
  const std::string& last = t.renderer->shown.back();
  EXPECT_NE(last.find(EntryLogWarning("XYZ")), std::string::npos);
  EXPECT_EQ(last.find(EntryLogWarning("A5Z")), std::string::npos);
  EXPECT_EQ(result.nextProgram, "CRVMENU");
}

}  // namespace
}  // namespace pb::test
