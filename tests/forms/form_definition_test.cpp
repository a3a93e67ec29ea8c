// The form loader: pages, defaults, bounds, allowed values, the day-first
// arrangement and faulty definitions.
#include "forms/form_definition.h"

#include <gtest/gtest.h>

#include "frame/program_context.h"
#include "platform/process/handover_block.h"
#include "platform/run_time_error.h"

namespace pb {
namespace {

// Every field gets the same place, row 5 column 10; a test in which the position matters has to
// move one itself.
FormField Field(int16_t type, int16_t length, std::string def = "", std::string max = "",
                std::string allowed = "") {
  FormField f;
  f.fieldType = type;
  f.length = length;
  f.row = 5;
  f.column = 10;
  f.defaultValue = std::move(def);
  f.maxValue = std::move(max);
  f.allowedLetters = std::move(allowed);
  return f;
}

struct Loaded {
  HandoverBlock block;
  StartDate date{"03", "07", "90"};
  FormTables tables;
  void Load(const FormDefinition& form, int dateOrder = 1) {
    LoadFormDefinition(form, tables, FormLoadSettings{block, date, dateOrder});
  }
};

TEST(FormLoader, CountsPagesAndAppliesTheDefaultRules) {
  FormDefinition form{
      "Title",
      {"a", "$$EOS", "b", "$$EOS", "c", "$$END"},
      5,
      {Field(kMonthField, 2, "??"), Field(kTextField, 3, "??"), Field(kTextField, 4),
       Field(kNumericField, 3, "", "999"), Field(kTextField, 1, "N", "", "NPF")}};
  Loaded l;
  l.Load(form);
  EXPECT_EQ(l.block.programTitle, "Title");
  // Two $$EOS items split the text into three pages, and the index counts from 0, hence 2.
  EXPECT_EQ(l.tables.lastPageIndex, 2);
  EXPECT_EQ(l.tables.field[1].defaultValue, "03");
  EXPECT_EQ(l.tables.field[2].defaultValue, "??");
  EXPECT_EQ(l.tables.field[3].defaultValue, "    ");
  EXPECT_EQ(l.tables.field[3].maxValue, kNoUpperBound);
  EXPECT_EQ(l.tables.field[4].maxValue, "999");
  // The length 6 has to be given because the literal holds NULs; without it the string would end
  // after N.
  EXPECT_EQ(l.tables.field[5].allowedLetters, std::string("N\0P\0F\0", 6));
  EXPECT_TRUE(l.tables.field[3].allowedLetters.empty());
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(l.tables.previousValue[i], std::string(size_t(l.tables.field[i].length), ' '));
  }
  EXPECT_EQ(l.tables.monthLengths, "312831303130313130313031");
}

TEST(FormLoader, OnePageWithoutEndOfPageItems) {
  Loaded l;
  l.Load(FormDefinition{"T", {"a", "b", "$$END"}, 1, {Field(kTextField, 2)}});
  EXPECT_EQ(l.tables.lastPageIndex, 0);
}

TEST(FormLoader, DayFirstOperatorsEnterTheDayBeforeTheMonth) {
  FormDefinition form{"T", {"$$END"}, 2, {Field(kMonthField, 2), Field(kDayField, 2)}};
  // Moved off column 10 so that an exchange of places can be seen: with the day first, the month
  // goes to 13, the day to 10 and entry starts at field 2.
  form.fields[1].column = 13;
  Loaded monthFirst;
  monthFirst.Load(form, 1);
  EXPECT_EQ(monthFirst.tables.firstDateField, 1);
  EXPECT_EQ(monthFirst.tables.field[1].column, 10);
  Loaded dayFirst;
  dayFirst.Load(form, 0);
  EXPECT_EQ(dayFirst.tables.firstDateField, 2);
  EXPECT_EQ(dayFirst.tables.field[1].column, 13);
  EXPECT_EQ(dayFirst.tables.field[2].column, 10);
}

TEST(FormLoader, FaultyDefinitionsAreRunTimeErrors) {
  Loaded l;
  try {
    l.Load(FormDefinition{"T", {"a"}, 0, {}});
    // Leaves the test, so a load that does not throw counts as a failure.
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kFormOutOfData);
  }
  try {
    // No fields are given, yet the answer is the subscript error: the count is tested before the
    // field data can run out.
    l.Load(FormDefinition{"T", {"$$END"}, 201, {}});
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kFormSubscriptOutOfRange);
  }
  try {
    l.Load(FormDefinition{"T", {"$$END"}, 2, {Field(kTextField, 1)}});
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kFormOutOfData);
  }
}

TEST(AllowedValues, AValueMustBeOneWholeEntry) {
  const std::string list = AllowedValueList("ABCD", 2);
  EXPECT_EQ(list, std::string("AB\0CD\0", 6));
  EXPECT_TRUE(IsAllowedValue(list, "CD"));
  // BC stands in ABCD across two entries and D is the tail of one; a plain search in the
  // unseparated letters would accept both.
  EXPECT_FALSE(IsAllowedValue(list, "BC"));
  EXPECT_FALSE(IsAllowedValue(list, "D"));
}

}  // namespace
}  // namespace pb
