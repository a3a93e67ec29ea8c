// The options screen: what it shows, the round trip of handed-back and fresh
// option strings, the editing keys, the refusals and Esc.
#include "suite/options_screen.h"

#include <gtest/gtest.h>

#include "scripted_screen.h"

namespace pb {
namespace {

// Drives the options screen with scripted keys and looks at what was shown, where the cursor stood
// and what string came back. ScriptedScreen keeps a picture and a cursor for each wait for a key,
// so index 0 is the first display and index n the state after n keys. RunScreen runs one layout
// from start to finish and also requires the script to be used up. Each script must therefore end
// with a key that leaves the screen, unless the layout has no fields.
const std::string kToday = "033187";

struct ScreenRun {
  OptionsOutcome outcome;
  std::string options;
};

// The string is taken by value because Run changes it in place. The changed copy goes back in
// ScreenRun together with the outcome.
ScreenRun RunScreen(test::ScriptedScreen& s, const std::string& program, std::string options) {
  OptionsScreen screen(s.screen, s.keyboard, s.sound);
  const OptionsOutcome outcome = screen.Run(*FindOptionLayout(program), kToday, options);
  // Unused keys mean that the screen closed earlier than the script expected.
  EXPECT_TRUE(s.keyboard.AtEnd()) << "keys left over";
  return {outcome, options};
}

// resize also cuts longer text, so labels passed here must fit in the width.
std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST(OptionsScreen, ShowsEveryFieldWithItsLabelValueAndNote) {
  // Esc is the only key, so screens[0] and cursors[0] show the screen before any editing.
  test::ScriptedScreen s("<Esc>");
  RunScreen(s, "KTSTAFFJ", "");
  EXPECT_EQ(s.RowAt(0, 4), Padded("  Print descriptions", 43) + "N  Y/N");
  // The field is blank and has no note, and the row is compared without its trailing blanks.
  EXPECT_EQ(s.RowAt(0, 5), "  Employee code from");
  EXPECT_EQ(s.RowAt(0, 7), Padded("  Start date", 43) + "010100  MMDDYY");
  EXPECT_EQ(s.RowAt(0, 13), Padded("  Output to Printer or Screen", 43) + "P  P/S");
  EXPECT_EQ(s.RowAt(0, 24), kOptionsHelp);
  EXPECT_EQ(s.RowAt(0, 25), "");

  // RowAt returns only text, so the picture is restored into a second screen to read its colours.
  VirtualScreen shown;
  shown.Restore(s.screens[0]);
  const SuiteAttributes colours;
  EXPECT_EQ(shown.AttributeAt(4, 44), colours.entry);  // the field being edited
  EXPECT_EQ(shown.AttributeAt(7, 44), colours.field);
  EXPECT_EQ(shown.AttributeAt(7, 3), colours.normal);
  EXPECT_EQ(s.cursors[0].row, 4);
  EXPECT_EQ(s.cursors[0].column, 44);
  EXPECT_TRUE(s.cursors[0].visible);
}

struct RoundTrip {
  std::string given;
  std::string script;
  std::string expected;
};

TEST(OptionsScreen, RoundTripWithAndWithoutCharacter255) {
  // KTVOIDS has two fields of one place each, and typing does not move on to the next field. In
  // "<Tab><Tab>Y" the cursor goes from the first to the second and round to the first, so NP
  // becomes YP.
  const RoundTrip cases[] = {
      {"\xFFYS", "<F10>", "YS"},
      {"YS", "<F10>", "YS"},
      {"", "<F10>", "NP"},                      // fresh run: the defaults
      {"\xFF", "<F10>", "NP"},                  // handed back empty
      {"\xFFYS", "<Enter><Enter>", "YS"},       // Enter on the last field accepts
      {"NP", "y<Tab>s<F10>", "YS"},             // letters are upper-cased
      {"NP", "<Down>S<Up>Y<F10>", "YS"},        //
      {"NP", "<Shift-Tab>S<F10>", "NS"},        // round from the first to the last
      {"NP", "<Tab><Tab>Y<F10>", "YP"},         // and from the last to the first
      {"\xFFYSrest", "<Tab>P<F10>", "YPrest"},  // text past the layout passes through
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.script);
    test::ScriptedScreen s(c.script);
    const ScreenRun run = RunScreen(s, "KTVOIDS", c.given);
    EXPECT_EQ(run.outcome, OptionsOutcome::kAccepted);
    EXPECT_EQ(run.options, c.expected);
    // The cursor has to be hidden again when the screen is left.
    EXPECT_FALSE(s.screen.cursor().visible);
    EXPECT_EQ(s.Beeps(), 0);
  }
}

TEST(OptionsScreen, EditingKeysWithinAField) {
  // The keys work on KTBILLS's first field, five places wide and blank at the start. Typing
  // replaces what is under the cursor: after 1234 two Lefts reach the 3, and 9 makes 1294. Del and
  // Backspace close the gap, so Left and Backspace after 1234 remove the 3 and leave 124. Left and
  // right movement stays inside the field.
  const std::pair<std::string, std::string> cases[] = {
      {"123", "123  "},
      {"123456", "12346"},  // the last place is typed over
      {"1234<Left><Left>9", "1294 "},
      {"1234<Home>9", "9234 "},
      {"1234<Home><Del>", "234  "},
      {"1234<Backspace>", "123  "},
      {"1234<Left><Backspace>", "124  "},
      {"<Backspace>1", "1    "},  // nothing before the first place
      {"12<Home><End>3", "123  "},
      {"12345<Right><Right><Home><Right>9", "19345"},
  };
  for (const auto& [keys, expected] : cases) {
    SCOPED_TRACE(keys);
    test::ScriptedScreen s(keys + "<F10>");
    const ScreenRun run = RunScreen(s, "KTBILLS", "");
    EXPECT_EQ(run.outcome, OptionsOutcome::kAccepted);
    // The other fields keep their defaults, which shows that editing did not spill out of the
    // first one.
    EXPECT_EQ(run.options, expected + "     N1P1  ");
  }
}

TEST(OptionsScreen, RefusedKeyBeepsAndSaysWhatToEnter) {
  // X is not allowed in the field and F5 has no use here, so each beeps once. X is also not
  // entered, so the row still shows N after it.
  test::ScriptedScreen s("X<F5>Y<F10>");
  const ScreenRun run = RunScreen(s, "KTVOIDS", "");
  EXPECT_EQ(run.options, "YP");
  EXPECT_EQ(s.Beeps(), 2);
  EXPECT_EQ(s.RowAt(1, 25), "Enter Y or N.");
  EXPECT_EQ(s.RowAt(1, 4), Padded("  Print descriptions and cancel reasons", 43) + "N  Y/N");
  EXPECT_EQ(s.RowAt(2, 25), "");  // the next key clears the message

  test::ScriptedScreen digits("A<Esc>");
  RunScreen(digits, "KTBILLS", "");
  EXPECT_EQ(digits.RowAt(1, 25), "Enter digits only.");
}

TEST(OptionsScreen, InvalidDateKeepsTheCursorInItsField) {
  // Typing 0230 over the default 010100 gives 023000, February 30, and Tab is refused. Home and
  // 0131 then make it 013100, which F10 accepts.
  test::ScriptedScreen s("<Tab><Tab><Tab>0230<Tab><Home>0131<F10>");
  const ScreenRun run = RunScreen(s, "KTSTAFFJ", "");
  EXPECT_EQ(run.outcome, OptionsOutcome::kAccepted);
  EXPECT_EQ(run.options, "N      013100123199                P");
  EXPECT_EQ(s.Beeps(), 1);
  // Three Tabs, four digits and the refused Tab are eight keys.
  const size_t refused = 8;  // the wait after the Tab that was refused
  EXPECT_EQ(s.RowAt(refused, 25), "Enter the date as MMDDYY (month, day, year).");
  EXPECT_EQ(s.cursors[refused].row, 7);
  EXPECT_EQ(s.RowAt(refused, 7), Padded("  Start date", 43) + "023000  MMDDYY");
}

TEST(OptionsScreen, RangeRefusedOnAcceptGoesToTheThruField) {
  // BBB to AAA passes each field's own check, so the reversed range only shows at F10. Typing CCC
  // over the thru code then puts it in order.
  test::ScriptedScreen s("<Tab>BBB<Tab>AAA<F10><Home>CCC<F10>");
  const ScreenRun run = RunScreen(s, "KTSTAFFJ", "\xFFN      010180123199                S");
  EXPECT_EQ(run.outcome, OptionsOutcome::kAccepted);
  EXPECT_EQ(run.options, "NBBBCCC010180123199                S");
  EXPECT_EQ(s.Beeps(), 1);
  // Tab, BBB, Tab, AAA and F10 are nine keys. Fields start at row 4, so the third one, the thru
  // code, is on row 6.
  const size_t refused = 9;
  EXPECT_EQ(s.RowAt(refused, 25), "Employee code thru must not be before Employee code from.");
  EXPECT_EQ(s.cursors[refused].row, 6);
  EXPECT_EQ(s.cursors[refused].column, 44);
}

TEST(OptionsScreen, AcceptChecksTheFieldBeingEdited) {
  // A blank required date, left blank by Del, refuses F10 in its own field.
  test::ScriptedScreen s("<Up><Up><Del><Del><Del><Del><Del><Del><F10><Esc>");
  const ScreenRun run = RunScreen(s, "KTRECAP", "");
  EXPECT_EQ(run.outcome, OptionsOutcome::kEscaped);
  EXPECT_EQ(s.Beeps(), 1);
  // The first Up goes round from the first field to the last and the second reaches the date,
  // field 9 counted from 0, on row 4 + 9 = 13. Six Dels empty its six places.
  EXPECT_EQ(s.cursors.back().row, 13);
  // The last picture is the one shown while waiting for Esc, so the message is still there. Only
  // its first 32 characters are compared, leaving out the date hint.
  EXPECT_EQ(s.RowAt(s.screens.size() - 1, 25).substr(0, 32), "This entry cannot be left blank.");
}

TEST(OptionsScreen, EscReturnsWithTheOptionsUnchanged) {
  test::ScriptedScreen s("Y<Tab>S<Esc>");
  const ScreenRun run = RunScreen(s, "KTVOIDS", "\xFFNP");
  EXPECT_EQ(run.outcome, OptionsOutcome::kEscaped);
  // Both typed values were valid and are still dropped. Character 255 stays in front, because the
  // string is returned exactly as it was given.
  EXPECT_EQ(run.options, "\xFFNP");
  EXPECT_FALSE(s.screen.cursor().visible);
}

TEST(OptionsScreen, ALayoutWithoutFieldsAcceptsAtOnce) {
  test::ScriptedScreen s("");
  const ScreenRun run = RunScreen(s, "KTVERIFY", "\xFF");
  EXPECT_EQ(run.outcome, OptionsOutcome::kAccepted);
  // Character 255 is removed even though there is nothing to edit.
  EXPECT_EQ(run.options, "");
  // No picture was recorded, so the screen did not wait for a key.
  EXPECT_TRUE(s.screens.empty());
}

}  // namespace
}  // namespace pb
