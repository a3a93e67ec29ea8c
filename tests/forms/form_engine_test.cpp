// The form engine end to end: a test form program over a keyed test file,
// driven by key scripts; the screens shown at each wait and the data file
// afterwards are checked.
#include <gtest/gtest.h>

#include <algorithm>

#include "forms/form_test_program.h"

namespace pb::test {
namespace {

// Each character of `text` as a key.
std::vector<std::string> K(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(std::string(1, c));
  return keys;
}

// Lets a script be written as a chain of typed text and special keys. A braced list cannot be an
// operand of +, which is why the scripts spell out std::vector<std::string>{...}.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kPgUp = Extended(73), kPgDn = Extended(81), kDel = Extended(83),
                  kDown = Extended(80);
const std::vector<std::string> kQuit = {kEsc, kEsc};  // leave the entry, then the main bar

// True when `wanted` occur in `rows` in this order (not necessarily next to
// each other).
bool InOrder(const std::vector<std::string>& rows, const std::vector<std::string>& wanted) {
  // Index of the next text to find. A row moves it on by one at most, so a text wanted twice in
  // succession needs two rows.
  size_t w = 0;
  for (const std::string& r : rows) {
    if (w < wanted.size() && r.find(wanted[w]) != std::string::npos) ++w;
  }
  return w == wanted.size();
}

TEST(FormAdd, StoresRecordsWithDefaultsCompletedAndDuplicateEntries) {
  FormRun run({});
  // A001 is entered field by field: 12 is stored as 012 and the last Enter accepts the default
  // flag N. B002 is completed with <F9> straight after the code, so name and quantity stay blank.
  // <F10> then brings the values of B002 back, and storing them again hits the unique key, which
  // gives the one beep.
  const FrameResult result =
      run.Run(std::vector<std::string>{FKey(1)} + K("a001\rwidget\r12\r\r") + K("b002") +
              std::vector<std::string>{FKey(9), FKey(10), FKey(9), "x"} + kQuit);
  EXPECT_EQ(run.Records(), (std::vector<std::string>{TestRecord("A001", "WIDGET", "012", "N"),
                                                     TestRecord("B002", "", "", "N")}));
  EXPECT_TRUE(
      run.Shown("Record already exists.  Duplicates not allowed.  Press <Esc> to continue."));
  EXPECT_EQ(run.env.sound->beeps, 1);
  ASSERT_TRUE(result.handedOver);
  // SetUpProgram makes the caller the next program, so leaving the form leads back there.
  EXPECT_EQ(result.nextProgram, "CRVMENU");
  EXPECT_TRUE(
      run.Shown("<F9>=Completed   <F10>=Duplicate   <Esc>=Exit   <?>=Help   <PgUp>/<PgDn>"));
  // Shown() sees just the screens present while a key is awaited, so the recorded start of the
  // next program is accepted instead of the message.
  EXPECT_TRUE(run.Shown("Loading next program.") ||
              run.env.starter->started == std::vector<std::string>{"CRVMENU"});
  EXPECT_EQ(run.program.log.back(), "CloseProgramFiles");
}

TEST(FormAdd, InvalidValuesBeepAndAreEnteredAgain) {
  FormRun run({});
  // Typing overwrites what a refused field still holds, so the old value is deleted first: ok over
  // BAD would leave OKD, and 5 over 600 would leave 500, which is within the bounds and would be
  // stored.
  run.Run(std::vector<std::string>{FKey(1), kEnter} + K("c003\rbad\r") +
          std::vector<std::string>{kDel, kDel, kDel} + K("ok\r0\r600\r") +
          std::vector<std::string>{kDel, kDel, kDel} + K("5\rx\ry\r") + kQuit);
  EXPECT_EQ(run.Records(), std::vector<std::string>{TestRecord("C003", "OK", "005", "Y")});
  // blank required code, refused name, 0 and 600 out of range, X not allowed
  EXPECT_EQ(run.env.sound->beeps, 5);
  EXPECT_TRUE(run.Shown("Names starting BAD are refused."));
}

TEST(FormAdd, AFullFieldRefusesAFurtherCharacterWithABeep) {
  const std::string kLeft = Extended(75), kBackspace = "\b";
  const struct {
    const char* what;
    std::vector<std::string> keys;  // typed into the 4-wide code field
    std::string code;
    int beeps;
  } cases[] = {
      {"fifth character", K("a0012"), "A001", 1},
      {"two more", K("abcdef"), "ABCD", 2},
      {"backspace frees the last place", K("abcde") + std::vector<std::string>{kBackspace} + K("x"),
       "ABCX", 1},
      {"left from the full end", K("abcd") + std::vector<std::string>{kLeft} + K("z"), "ABZD", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run for each case gives it an empty file and a beep count that starts at 0.
    FormRun run({});
    // The four Enters pass the code, name, quantity and flag. The blank quantity is accepted
    // although its bounds are 1 to 500, because the field is not required.
    run.Run(std::vector<std::string>{FKey(1)} + c.keys + K("\r\r\r\r") + kQuit);
    EXPECT_EQ(run.Records(), std::vector<std::string>{TestRecord(c.code, "", "", "N")});
    EXPECT_EQ(run.env.sound->beeps, c.beeps);
  }
}

TEST(FormSearch, FindsByKeyPrefixAndCriteriaAndBrowses) {
  FormRun run({TestRecord("A001", "ALPHA"), TestRecord("B002", "BRAVO"), TestRecord("B003", "BETA"),
               TestRecord("C004", "CHARLIE")});
  // The prefix b finds BRAVO and <F5> the next match, BETA; a second <F5> has no match left and
  // stays there with a message. <F7> and <F8> browse by key without the criteria, to CHARLIE and
  // back. The next search skips the code and gives AR as the name, which matches inside CHARLIE.
  // The prefix z finds nothing.
  run.Run(std::vector<std::string>{FKey(4), "b",     FKey(9), FKey(5), FKey(5), "x", FKey(7),
                                   FKey(8), kEsc,    FKey(4), kEnter,  "a",     "r", FKey(9),
                                   kEsc,    FKey(4), "z",     FKey(9), "x",     kEsc});
  EXPECT_TRUE(InOrder(run.RowsAtWaits(5), {"BRAVO", "BETA", "BETA", "CHARLIE", "BETA", "CHARLIE"}));
  EXPECT_TRUE(run.Shown("There are no further records forward."));
  EXPECT_TRUE(run.Shown("Enter search info & press <F9>."));
  EXPECT_TRUE(run.Shown("Record not found.  Press any key to continue."));
  EXPECT_TRUE(run.Shown("Press <Enter> to change this record."));
  EXPECT_TRUE(run.Shown("Press <Enter> to ADD a new record to this file."));
  EXPECT_EQ(run.Records().size(), 4u);
}

TEST(FormChange, RewritesTheRecordAndFollowsAChangedKey) {
  FormRun run(
      {TestRecord("A001", "ALPHA"), TestRecord("B002", "BRAVO"), TestRecord("C004", "CHARLIE")});
  // In the first change Enter skips the code, apex overwrites the start of ALPHA and Del removes
  // the A left over. In the second, <F7> moves on to B002 and its code is overwritten with E002,
  // so the record moves to the end of the key order.
  run.Run(std::vector<std::string>{FKey(4), "a", FKey(9), FKey(2), kEnter} + K("apex") +
          std::vector<std::string>{kDel, FKey(9), kEsc, FKey(4), "a", FKey(9), FKey(7), FKey(2)} +
          K("e002") + std::vector<std::string>{FKey(9), kEsc, kEsc});
  EXPECT_EQ(run.Records(),
            (std::vector<std::string>{TestRecord("A001", "APEX"), TestRecord("C004", "CHARLIE"),
                                      TestRecord("E002", "BRAVO")}));
  // Browsing forward, the bar goes on at the record that followed the one
  // whose key changed.
  const std::vector<std::string> rows = run.RowsAtWaits(4);
  // Guards the index below: with fewer than two rows, size() - 2 would wrap round to a huge
  // number.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_NE(rows[rows.size() - 2].find("C004"), std::string::npos);
}

TEST(FormDelete, AsksUntilYesOrNoAndEscCancels) {
  FormRun run({TestRecord("A001", "ALPHA"), TestRecord("B002", "BRAVO")});
  run.Run(std::vector<std::string>{FKey(4), "b", FKey(9), FKey(3), "x", kEnter, kEsc, FKey(3), "n",
                                   kEnter, FKey(3), "y", kEnter, kEsc});
  EXPECT_EQ(run.Records(), std::vector<std::string>{TestRecord("A001", "ALPHA")});
  // One row is kept for each wait, so the count follows the keys. The first <F3> gives three waits
  // with the question: when asked, after x, and again after Enter refuses x. The n and y rounds
  // give two each, 3 + 2 + 2 = 7.
  const std::vector<std::string> rows = run.RowsAtWaits(25);
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [](const std::string& r) {
                            return r.find("Should I delete this record? (Y/N)") !=
                                   std::string::npos;
                          }),
            7);
}

TEST(FormHelp, ShowsPromptLineFieldHelpGeneralHelpAndTheList) {
  FormRun run({});
  // Section [0] holds the general help and [1] that of field 1, the code. The file and the list
  // key have to be in place before Run() starts the program.
  WriteFile(run.dir, "frmtest.hlp",
            "[0]\nHow to use the test program.\n[1]\nThe item's code.\nFour letters.\n");
  run.env.block().profile[173] = 60;  // list key: F2
  run.Run(std::vector<std::string>{FKey(1), "?", "2", kEsc} + K("e005") +
          std::vector<std::string>{FKey(9)} + std::vector<std::string>{kEsc, "?", kEnter, kEsc});
  EXPECT_TRUE(run.Shown("The item's code."));
  EXPECT_TRUE(run.Shown("Press <1> for general information or <2> for field information."));
  EXPECT_TRUE(run.Shown("Four letters."));
  EXPECT_TRUE(run.Shown("Required."));
  EXPECT_TRUE(run.Shown("How to use the test program."));
  EXPECT_EQ(run.Records(), std::vector<std::string>{TestRecord("E005", "", "", "N")});

  // The list offers the allowed letters in the order Y, N. Down and Enter take N, which is also
  // the default, so this run alone would not prove that the choice reaches the field.
  FormRun list({});
  list.env.block().profile[173] = 60;
  list.Run(std::vector<std::string>{FKey(1)} + K("f006\r\r1\r") +
           std::vector<std::string>{FKey(2), kDown, kEnter, kEnter} + kQuit);
  EXPECT_EQ(list.Records(), std::vector<std::string>{TestRecord("F006", "", "001", "N")});
  // Takes the first entry, Y, which differs from the default and so can only come from the list.
  FormRun chosen({});
  chosen.env.block().profile[173] = 60;
  chosen.Run(std::vector<std::string>{FKey(1)} + K("f006\r\r1\r") +
             std::vector<std::string>{FKey(2), kEnter, kEnter} + kQuit);
  EXPECT_EQ(chosen.Records(), std::vector<std::string>{TestRecord("F006", "", "001", "Y")});
}

TEST(FormPages, PageKeysNeedTheProgramsConsent) {
  FormRun refused({});
  // The page key is refused during entry because the program leaves pageKeyRefused set. <F9> still
  // completes the record, with the defaults of the page that was not shown.
  refused.Run(std::vector<std::string>{FKey(1)} + K("a001") +
              std::vector<std::string>{kPgDn, FKey(9)} + kQuit);
  EXPECT_FALSE(refused.Shown("Quantity"));
  EXPECT_EQ(refused.Records(), std::vector<std::string>{TestRecord("A001", "", "", "N")});

  FormRun allowed({});
  allowed.program.pageKeysAllowed = true;
  // The 7 is left with <PgUp> instead of Enter and is still stored as 007.
  allowed.Run(std::vector<std::string>{FKey(1)} + K("a001") +
              std::vector<std::string>{kPgDn, "7", kPgUp, FKey(9)} + kQuit);
  EXPECT_TRUE(InOrder(allowed.RowsAtWaits(4), {"Item code", "Quantity", "Item code"}));
  EXPECT_EQ(allowed.Records(), std::vector<std::string>{TestRecord("A001", "", "007", "N")});

  FormRun mainBar({});
  // At the main bar no consent is needed, and paging goes round: a second <PgDn> on the last page
  // shows the first, and <PgUp> from there the last.
  mainBar.Run({kPgDn, kPgDn, kPgUp, kEsc});
  EXPECT_TRUE(InOrder(mainBar.RowsAtWaits(4), {"Item code", "Quantity", "Item code", "Quantity"}));
}

TEST(FormConflict, ARecordChangedElsewhereIsShownAndEnteredAgain) {
  FormRun run({TestRecord("A001", "ALPHA")}, 1);
  bool interfered = false;
  // Slips a foreign rewrite in between the engine's read and its own rewrite. The flag limits this
  // to the first rewrite. RewriteElsewhere() calls the file manager directly and not through
  // CallMainFile(), so this hook is not entered again.
  run.program.beforeMainCall = [&](FormEngine& e) {
    if (e.data.call.operation == kRewriteRecord && !interfered) {
      interfered = true;
      run.RewriteElsewhere("A001", TestRecord("A001", "OTHER"));
    }
  };
  run.Run(std::vector<std::string>{FKey(4), "a", FKey(9), FKey(2), kEnter} + K("omega") +
          std::vector<std::string>{FKey(9), "x", kEsc, kEsc});
  EXPECT_TRUE(run.Shown("This record was changed at another workstation."));
  EXPECT_TRUE(InOrder(run.RowsAtWaits(5), {"OMEGA", "OTHER"}));
  EXPECT_EQ(run.Records(), std::vector<std::string>{TestRecord("A001", "OTHER")});
}

TEST(FormConflict, ARewriteRefusedForAnUnchangedRecordIsTriedAgain) {
  FormRun run({TestRecord("A001", "ALPHA")}, 1);
  // The file still holds what the engine read, so the refusal has no real change behind it. The
  // engine has to notice this and repeat the rewrite without a message; the flag is used up by the
  // first attempt.
  run.program.answerChangedOnce = true;
  run.Run(std::vector<std::string>{FKey(4), "a", FKey(9), FKey(2), kEnter} + K("omega") +
          std::vector<std::string>{FKey(9), kEsc, kEsc});
  EXPECT_FALSE(run.Shown("another workstation"));
  EXPECT_FALSE(run.program.answerChangedOnce);
  EXPECT_EQ(run.Records(), std::vector<std::string>{TestRecord("A001", "OMEGA")});
}

TEST(FormSingleRecord, TheCompletionHookDoesTheWorkAndTheRecordIsNeverRewritten) {
  FormRun run({TestRecord("A001", "ALPHA", "010", "Y")});
  run.program.singleRecord = true;
  std::vector<std::string> seen;
  // Rejecting keeps the program in the entry, which is why the second <F9> reaches the hook again
  // with the same values. Typing starts without a function key and ALPHA is already loaded, as
  // this mode has no main bar.
  run.program.completeRecord = [&](FormEngine& e) {
    seen.push_back(e.fieldValue[1] + e.fieldValue[2] + (e.completedFlag ? "+" : "-"));
    e.statusWord = kReject;
  };
  const FrameResult result = run.Run(K("zzzz") + std::vector<std::string>{FKey(9), FKey(9), kEsc});
  EXPECT_EQ(seen, (std::vector<std::string>{"ZZZZALPHA     +", "ZZZZALPHA     +"}));
  EXPECT_EQ(run.Records(), std::vector<std::string>{TestRecord("A001", "ALPHA", "010", "Y")});
  EXPECT_TRUE(result.handedOver);
  EXPECT_FALSE(run.Shown("<F1>={Add}"));
}

}  // namespace
}  // namespace pb::test
