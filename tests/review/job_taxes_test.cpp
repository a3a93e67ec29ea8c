// Job taxes: taxability by the three flag sets and exemption, compounding in
// code order (a code may tax itself), the missing tax code, and the tax
// categories.
#include "review/job_taxes.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/run_time_error.h"

namespace pb {
namespace {

// One flag for each of the 18 tax codes: A and B are taxable, the other sixteen are not.
const std::string kYY = "YY" + std::string(16, 'N');

// Rates are fractions, 0.05 for five percent; the codes after B stay at zero.
TaxRates Rates(double a, double b) {
  TaxRates r{};
  r[0] = a;
  r[1] = b;
  return r;
}

// No value means that the tax code has no record, while an empty string means a code that exists
// and compounds nothing. The map is captured by value, so the returned function does not depend on
// the argument's lifetime.
CompoundCodesOf Codes(std::map<char, std::string> codes) {
  return [codes](char letter) -> std::optional<std::string> {
    auto it = codes.find(letter);
    if (it == codes.end()) return std::nullopt;
    return it->second;
  };
}

// A is 5% of 100.00, or 5.00. When B names A, its base is 105.00 and its tax 10.50, together
// 15.50. When B also names itself, its own 10% of the plain 100.00 is added first, giving a base
// of 115.00, a tax of 11.50 and 16.50 in all.
TEST(JobTaxes, CompoundCodeTaxesTheTaxOfTheCodesItNames) {
  const struct {
    const char* what;
    std::string compoundOfB;
    double baseB, taxes;
  } cases[] = {
      {"B taxes A", "A", 105.00, 15.50},
      {"B taxes A and itself", "AB", 115.00, 16.50},
      {"a letter twice counts once", "AAB", 115.00, 16.50},
      {"no compounding", "", 100.00, 15.00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JobTaxes t;
    AddTaxableAmount(t, 100.00, {kYY, kYY, kYY, false});
    ComputeJobTaxes(t, Rates(0.05, 0.10), Codes({{'A', ""}, {'B', c.compoundOfB}}));
    EXPECT_TRUE(t.hasTaxes);
    EXPECT_DOUBLE_EQ(t.taxBase[0], 100.00);
    EXPECT_DOUBLE_EQ(t.taxBase[1], c.baseB);
    EXPECT_NEAR(t.currentTaxes, c.taxes, 1e-9);
    EXPECT_NEAR(t.jobToDateTaxes, c.taxes, 1e-9);
  }
}

// Each amount is double the one before, so a sum shows which amounts went in: 30 for A can only be
// 10 + 20. B gets neither, as one flag set in each of those calls refuses it.
TEST(JobTaxes, AnAmountNeedsAllThreeFlagsAndNoExemption) {
  const std::string yn = "YN" + std::string(16, 'N');
  const std::string blank(18, ' ');
  JobTaxes t;
  AddTaxableAmount(t, 10, {kYY, kYY, yn, false});     // the job says A only
  AddTaxableAmount(t, 20, {yn, kYY, kYY, false});     // the category says A only
  AddTaxableAmount(t, 40, {kYY, blank, kYY, false});  // the client says neither
  AddTaxableAmount(t, 80, {kYY, kYY, kYY, true});     // exempt
  EXPECT_DOUBLE_EQ(t.taxBase[0], 30);
  EXPECT_DOUBLE_EQ(t.taxBase[1], 0);
}

TEST(JobTaxes, HistoryAloneHasTaxesAndAMissingTaxableCodeIsError99) {
  JobTaxes history;
  history.previousTaxes = 12.5;
  history.estimatedTaxEST[2] = 4;
  ComputeJobTaxes(history, Rates(0.05, 0.10), Codes({}));  // no base: no record needed
  EXPECT_TRUE(history.hasTaxes);
  EXPECT_EQ(history.currentTaxes, 0);
  EXPECT_EQ(history.jobToDateTaxes, 12.5);
  EXPECT_EQ(history.estimatedESTSum, 4);

  JobTaxes none;
  ComputeJobTaxes(none, Rates(0.05, 0.10), Codes({}));
  EXPECT_FALSE(none.hasTaxes);

  // Both A and B get a base of 100 but only A has a record, so looking up B must raise the error.
  JobTaxes missing;
  AddTaxableAmount(missing, 100, {kYY, kYY, kYY, false});
  try {
    ComputeJobTaxes(missing, Rates(0.05, 0.10), Codes({{'A', ""}}));
    // Reached only when nothing was thrown; without it a normal return would pass the test.
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kTaxCodeMissing);
  }
}

// Categories count down as codes go up: 997 is code 1 and 980 is code 18, that is, 998 less the
// category. Zero means not a tax category, as for the neighbours 979 and 998 and for blanks.
TEST(JobTaxes, TaxCategoriesMapToCodes) {
  EXPECT_EQ(TaxCodeOfCategory("997"), 1);
  EXPECT_EQ(TaxCodeOfCategory("980"), 18);
  EXPECT_EQ(TaxCodeOfCategory("979"), 0);
  EXPECT_EQ(TaxCodeOfCategory("998"), 0);
  EXPECT_EQ(TaxCodeOfCategory("   "), 0);
}

}  // namespace
}  // namespace pb
