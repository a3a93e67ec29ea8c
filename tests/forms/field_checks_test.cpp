// The built-in checks of an entered value, run as the entry loop runs them
// when the operator leaves a field: the decimals of a numeric field, and a
// month, day and year part checked together (February 29 in leap years only,
// and a day of 29 taken while the year is blank, checked again once it is
// known).
#include <gtest/gtest.h>

#include "data/data_context.h"
#include "forms/form_engine.h"
#include "frame/fake_devices.h"

namespace pb {

namespace {

// An amount with two decimals, then month, day and year, two characters
// each, filled with a leading zero.
FormDefinition CheckedForm() {
  FormDefinition form;
  form.title = "Checks";
  form.text = {" ", "  Amount _________", "  Date   __-__-__", kEndOfText};
  FormField amount;
  amount.fieldType = kNumericField;
  amount.length = 9;
  amount.decimals = 2;
  amount.row = 3;
  amount.column = 10;
  form.fields.push_back(amount);
  for (int16_t type : {kMonthField, kDayField, kYearField}) {
    FormField f;
    f.fieldType = type;
    f.length = 2;
    f.row = 4;
    f.column = int16_t(10 + 3 * (type - kMonthField));
    f.checkOption1 = 1;
    form.fields.push_back(f);
  }
  form.fieldCount = 4;
  return form;
}

struct NoFileHooks : ProgramHooks {
  void CallMainFile(FormEngine&) override {}
};

}  // namespace

// A friend of the engine: runs its field check on a value as the entry loop
// does when the operator leaves the field.
class FormEngineTest : public ::testing::Test {
 protected:
  FormEngineTest() : ctx(*t.env), data(ctx), engine(ctx, data, form, hooks) {
    ctx.profile.dateOrder = 1;  // month first: month, day, year
    engine.LoadFormDefinition();
  }

  // Types `value` into field i and leaves it: the check's statusWord (0
  // valid); the field keeps the value either way.
  int16_t Leave(int16_t i, const std::string& value) {
    engine.I = i;
    engine.checkType_ = engine.field[size_t(i)].fieldType;
    engine.CopyFieldAttributes();
    engine.statusWord = 0;
    engine.editValue = value;
    engine.enteredLength = int16_t(value.size());
    engine.CheckFieldValue();
    engine.fieldValue[size_t(i)] = engine.editValue;
    return engine.statusWord;
  }

  test::TestEnvironment t;
  ProgramContext ctx;
  DataContext data;
  FormDefinition form = CheckedForm();
  NoFileHooks hooks;
  FormEngine engine;
};

namespace {

constexpr int16_t kAmount = 1, kMonth = 2, kDay = 3, kYear = 4;

TEST_F(FormEngineTest, ANumericFieldTakesAtMostItsDecimals) {
  const struct {
    const char* value;
    bool accepted;
  } cases[] = {{"12.34", true},   {"12.3", true},    {"-12.34", true}, {"12", true},
               {"12.345", false}, {"12.3.4", false}, {".", false},     {"1a", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Leave(kAmount, c.value) == kProceed, c.accepted) << c.value;
  }
}

TEST_F(FormEngineTest, February29OnlyInALeapYear) {
  const struct {
    const char* month;
    const char* day;
    const char* year;
    bool accepted;
  } cases[] = {{"02", "29", "88", true},  {"02", "29", "00", true}, {"02", "29", "89", false},
               {"02", "29", "90", false}, {"02", "28", "89", true}, {"02", "30", "88", false},
               {"04", "31", "88", false}, {"12", "31", "89", true}};
  for (const auto& c : cases) {
    engine.fieldValue[size_t(kMonth)] = c.month;
    engine.fieldValue[size_t(kDay)] = c.day;
    EXPECT_EQ(Leave(kYear, c.year) == kProceed, c.accepted)
        << c.month << "/" << c.day << "/" << c.year;
  }
}

TEST_F(FormEngineTest, DayOfFebruaryIsCheckedAgainOnceTheYearIsKnown) {
  const struct {
    const char* what;
    const char* day;
    const char* year;  // typed after the day; nullptr: not typed
    int16_t dayStatus;
    int16_t yearStatus;
  } cases[] = {
      {"29 with the year still blank, then a leap year", "29", "24", kProceed, kProceed},
      {"29 with the year still blank, then a common year", "29", "23", kProceed, kReject},
      {"30 is never a day of February", "30", nullptr, kReject, kProceed},
      {"28 in any year", "28", "23", kProceed, kProceed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine.fieldValue[size_t(kDay)] = "  ";
    engine.fieldValue[size_t(kYear)] = "  ";
    ASSERT_EQ(Leave(kMonth, "02"), kProceed);
    EXPECT_EQ(Leave(kDay, c.day), c.dayStatus);
    if (c.year != nullptr) {
      EXPECT_EQ(Leave(kYear, c.year), c.yearStatus);
    }
  }
}

TEST_F(FormEngineTest, AKnownYearDecidesTheDayAtOnce) {
  engine.fieldValue[size_t(kYear)] = "23";
  ASSERT_EQ(Leave(kMonth, "02"), kProceed);
  EXPECT_EQ(Leave(kDay, "29"), kReject);
  engine.fieldValue[size_t(kYear)] = "24";
  EXPECT_EQ(Leave(kDay, "29"), kProceed);
}

}  // namespace
}  // namespace pb
