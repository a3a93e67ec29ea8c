// The date check of the form engine: a month, day and year part of a form
// checked together, as the entry loop checks each part when it is left.
#include <gtest/gtest.h>

#include "data/data_context.h"
#include "forms/form_engine.h"
#include "frame/fake_devices.h"

namespace pb {

namespace {

// Month, day and year, two characters each, filled with a leading zero.
FormDefinition DateForm() {
  FormDefinition form;
  form.title = "Dates";
  form.text = {" ", "  Date   __-__-__", kEndOfText};
  for (int16_t type : {kMonthField, kDayField, kYearField}) {
    FormField f;
    f.fieldType = type;
    f.length = 2;
    f.row = 4;
    f.column = int16_t(10 + 3 * (type - kMonthField));
    f.checkOption1 = 1;
    form.fields.push_back(f);
  }
  form.fieldCount = 3;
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
  FormDefinition form = DateForm();
  NoFileHooks hooks;
  FormEngine engine;
};

namespace {

constexpr int16_t kMonth = 1, kDay = 2, kYear = 3;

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
