// The built-in checks of an entered value: the decimals of a numeric field
// and the length of the month in a date (February 29 in leap years only).
#include <gtest/gtest.h>

#include "data/data_context.h"
#include "forms/form_engine.h"
#include "forms/form_test_program.h"

namespace pb {

// Runs the engine's checks on one field at a time.
class FormEngineTest {
 public:
  FormEngineTest() : ctx_(*t_.env), data_(ctx_), engine_(ctx_, data_, form_, program_) {
    engine_.LoadFormDefinition();
  }

  // The status of CheckFieldText for value in field i.
  int16_t CheckText(int16_t i, const std::string& value) {
    Enter(i, value);
    engine_.CheckFieldText();
    return engine_.statusWord;
  }
  // The status of CheckDateParts for value in field i.
  int16_t CheckDate(int16_t i, const std::string& value) {
    Enter(i, value);
    engine_.CheckDateParts();
    return engine_.statusWord;
  }
  void SetValue(int16_t i, const std::string& value) { engine_.fieldValue[i] = value; }

  // Fields: an amount with two decimals, then month, day and year.
  static FormDefinition Form() {
    FormDefinition form;
    form.title = "Checks";
    form.text = {" ", "$$END"};
    auto field = [](int16_t type, int16_t length, int16_t row) {
      FormField f;
      f.fieldType = type;
      f.length = length;
      f.row = row;
      f.column = 16;
      return f;
    };
    FormField amount = field(kNumericField, 9, 2);
    amount.decimals = 2;
    form.fields = {amount, field(kMonthField, 2, 3), field(kDayField, 2, 4),
                   field(kYearField, 2, 5)};
    form.fieldCount = 4;
    return form;
  }

 private:
  void Enter(int16_t i, const std::string& value) {
    engine_.I = i;
    engine_.checkType_ = engine_.field[i].fieldType;
    engine_.CopyFieldAttributes();
    engine_.editValue = value;
  }

  test::TestEnvironment t_;
  ProgramContext ctx_;
  DataContext data_;
  FormDefinition form_ = Form();
  test::TestFormProgram program_;
  FormEngine engine_;
};

namespace {

constexpr int16_t kAmount = 1, kMonth = 2, kDay = 3, kYear = 4;

TEST(FieldChecks, ANumericFieldTakesAtMostItsDecimals) {
  const struct {
    const char* value;
    bool accepted;
  } cases[] = {{"12.34", true},   {"12.3", true},    {"-12.34", true}, {"12", true},
               {"12.345", false}, {"12.3.4", false}, {".", false},     {"1a", false}};
  for (const auto& c : cases) {
    FormEngineTest t;
    EXPECT_EQ(t.CheckText(kAmount, c.value) == kProceed, c.accepted) << c.value;
  }
}

TEST(FieldChecks, February29OnlyInALeapYear) {
  const struct {
    const char* month;
    const char* day;
    const char* year;
    bool accepted;
  } cases[] = {{"02", "29", "88", true},  {"02", "29", "00", true}, {"02", "29", "89", false},
               {"02", "29", "90", false}, {"02", "28", "89", true}, {"02", "30", "88", false},
               {"04", "31", "88", false}, {"12", "31", "89", true}};
  for (const auto& c : cases) {
    FormEngineTest t;
    t.SetValue(kMonth, c.month);
    t.SetValue(kDay, c.day);
    EXPECT_EQ(t.CheckDate(kYear, c.year) == kProceed, c.accepted)
        << c.month << "/" << c.day << "/" << c.year;
  }
}

}  // namespace
}  // namespace pb
