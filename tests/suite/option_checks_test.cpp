// The checks of the options screen: dates, field values and ranges.
#include "suite/option_checks.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

// Tests the checks from the smallest unit up: a single date, one field's value, then a whole
// option string with its ranges. CheckOptionField answers with a message that is empty when the
// value is valid, while CheckOptions answers with nothing or with a problem holding a field index
// and a message. Fields are taken from the real layouts and counted from 0, so a changed layout
// can shift the numbers used here.
TEST(OptionDate, ValidDates) {
  const std::pair<std::string, bool> cases[] = {
      {"033187", true},  {"123199", true},   {"010100", true},  {"022988", true},
      {"022900", true},  {"022987", false},  {"023088", false}, {"043187", false},
      {"133187", false}, {"003187", false},  {"030087", false}, {"03318", false},
      {"03 187", false}, {"0331870", false}, {"      ", false}, {"AB3187", false},
  };
  // Years have two digits, and 88 and 00 count as leap years while 87 does not. A blank date is
  // invalid here; whether a field may stay blank is settled in CheckOptionField.
  for (const auto& [date, valid] : cases) EXPECT_EQ(IsValidOptionDate(date), valid) << date;

  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so 87, 2 and 5 mean March 5, 1987.
  t.tm_year = 87;
  t.tm_mon = 2;
  t.tm_mday = 5;
  EXPECT_EQ(OptionDate(t), "030587");
  // 1900 + 124 is 2024, of which only the last two digits, 24, are kept.
  t.tm_year = 124;  // 2024
  EXPECT_EQ(OptionDate(t), "030524");
}

// The field is an index into the program's layout, and the value is written at the full width of
// that field, blanks included.
struct FieldCase {
  const char* program;
  int field;
  std::string value;
  bool valid;
};

TEST(CheckOptionField, ValuesOfEachKind) {
  // Short numbers stand at the left with blanks after them, so "1000 " passes and " 1000" does
  // not. A job is stricter: all four digits or all blank, so "12  " is refused.
  const FieldCase cases[] = {
      {"KTVOIDS", 0, "Y", true},        {"KTVOIDS", 0, "N", true},
      {"KTVOIDS", 0, "X", false},       {"KTVOIDS", 0, " ", false},
      {"KTVOIDS", 1, "S", true},        {"KTVOIDS", 1, "P", true},
      {"KTVOIDS", 1, "X", false},       {"KTBILLS", 3, " ", true},  // copy number may be blank
      {"KTBILLS", 3, "6", false},       {"KTBILLS", 0, "1000 ", true},
      {"KTBILLS", 0, "     ", true},    {"KTBILLS", 0, " 1000", false},
      {"KTBILLS", 0, "10 00", false},   {"KTBILLS", 0, "10A0 ", false},
      {"KTBILLS", 5, "2  ", true},      {"KTBILLS", 5, "   ", false},  // duplicate count needed
      {"KTBILLS", 5, "1 2", false},     {"KTRECAP", 6, "0001", true},  // job from
      {"KTRECAP", 6, "    ", true},     {"KTRECAP", 6, "12  ", false},
      {"KTRECAP", 5, "AB1-", true},     {"KTRECAP", 9, "      ", false},  // thru date needed
      {"KTRECAP", 9, "022987", false},  {"KTPRECHK", 2, "      ", true},  // optional date
      {"KTPRECHK", 2, "0315  ", false},
  };
  for (const FieldCase& c : cases) {
    // An unknown program gives a null pointer, so each row must name a registered one and a field
    // it has.
    const OptionField& f = FindOptionLayout(c.program)->fields[c.field];
    const std::string message = CheckOptionField(f, c.value);
    EXPECT_EQ(message.empty(), c.valid) << c.program << " " << f.label << " '" << c.value << "'";
    if (!c.valid) {
      EXPECT_LE(message.size(), 79u);
    }
  }
}

TEST(CheckOptionField, MessagesSayWhatToEnter) {
  const OptionLayout& bills = *FindOptionLayout("KTBILLS");
  EXPECT_EQ(CheckOptionField(bills.fields[2], "X"), "Enter Y or N.");
  EXPECT_EQ(CheckOptionField(bills.fields[3], "9"), "Enter 1, 2, 3, 4 or 5, or leave it blank.");
  EXPECT_EQ(CheckOptionField(bills.fields[4], "X"), "Enter P for the printer or S for the screen.");
  // A blank in a required field gets two sentences, the refusal and then the hint for its kind.
  EXPECT_EQ(CheckOptionField(FindOptionLayout("KTRECAP")->fields[9], "      "),
            "This entry cannot be left blank.  Enter the date as MMDDYY (month, day, year).");
}

// KTRECAP's options with the given ranges filled in.
std::string Recap(std::string ae, std::string clientJob, std::string date = "033187") {
  // The parts add up to 3 + 6 + 16 + 6 + 1 = 32 characters. Callers must pad ae to two codes of
  // three, and clientJob to client from, job from, client thru and job thru of four each.
  std::string text = "NNN" + ae + clientJob + date + "P";
  // An ASSERT cannot be used in a function that returns a value, so a wrong length is only
  // recorded and the text is still returned.
  EXPECT_EQ(text.size(), 32u);
  return text;
}

TEST(CheckOptions, RangesAreComparedAsTheProgramsCompareThem) {
  const OptionLayout& recap = *FindOptionLayout("KTRECAP");
  // Client and job are compared as one key. ABCD0500 comes before ABCE0100 although job 0500 is
  // higher than 0100.
  EXPECT_FALSE(CheckOptions(recap, Recap("AAABBB", "ABCD0500ABCE0100")));  // client-job key
  // A blank client thru means no upper limit, although blanks would sort before ABCD. The blank
  // executive thru is treated alike.
  EXPECT_FALSE(CheckOptions(recap, Recap("BBB   ", "ABCD0500    0100")));  // open end
  EXPECT_FALSE(CheckOptions(recap, Recap("AAAAAA", "ABCD0500ABCD0500")));

  // Both ends are filled in and BBB is after AAA. Fields 0 to 2 are the flags, so 3 is the from
  // and 4 the thru.
  auto problem = CheckOptions(recap, Recap("BBBAAA", "                "));
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->field, 4);
  EXPECT_EQ(problem->message, "Account executive thru must not be before Account executive from.");

  problem = CheckOptions(recap, Recap("      ", "ABCD0500ABCD0100"));
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->field, 7);  // the cursor goes to the client thru
  EXPECT_EQ(problem->message,
            "Client thru and Job thru must not be before Client from and Job from.");

  // A field error comes before a range error.
  problem = CheckOptions(recap, Recap("BBBAAA", "                ", "      "));
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->field, 9);

  // KTSTAFFJ: dates compared as YYMMDD, client and job each on their own.
  const OptionLayout& staff = *FindOptionLayout("KTSTAFFJ");
  // 123186 to 010287 becomes 861231 to 870102, which is in order. Compared as typed, the start
  // would seem later than the end.
  EXPECT_FALSE(CheckOptions(staff, "N      123186010287AAAA0100BBBB0500P"));
  problem = CheckOptions(staff, "N      010287123186                P");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->field, 4);
  // The dates and clients are in order, so only job 0500 to 0100 fails. In KTRECAP the higher
  // client would have made the same values acceptable.
  problem = CheckOptions(staff, "N      010180123199AAAA0500BBBB0100P");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->field, 8);
  EXPECT_EQ(problem->message, "Job thru must not be before Job from.");
}

}  // namespace
}  // namespace pb
