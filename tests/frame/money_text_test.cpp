// Money and number texts against the rules' edge cases and an independent
// oracle (three-decimal values rounded half down to the cent).
#include "frame/money_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "fake_devices.h"
#include "frame/file_handles.h"
#include "frame/program_context.h"

namespace pb {
namespace {

// A tie at the half cent goes down because the addend falls just short of it: 1.125 plus
// 0.00499999988 is 1.12999..., cut to 1.12, while 2.996 passes 3.00 and carries. A negative amount
// that rounds to nothing keeps its sign, as -0.001 shows.
TEST(MoneyText, EdgeCases) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0, "0.00"},
      {-0.001, "-0.00"},
      {2.996, "3.00"},
      {2.994, "2.99"},
      {1.125, "1.12"},
      {2.995, "2.99"},
      {0.015, "0.01"},
      {99.999, "100.00"},
      {1234.5, "1234.50"},
      {-0.25, "-0.25"},
      {7, "7.00"},
      {0.04, "0.04"},
      {-1234.567, "-1234.57"},
      {1e12 + 0.25, "1000000000000.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(MoneyText(c.x), c.text) << c.x;
}

TEST(MoneyText, AddendIsSinglePrecisionHalfCent) {
  // Exact equality is meant. This is 0.005 rounded to float and widened, about 1.1e-10 below the
  // double 0.005, and that gap is what sends ties down.
  EXPECT_EQ(kMoneyAddend, 0.004999999888241291);
}

TEST(MoneyText, CentsAndWholeUnits) {
  EXPECT_EQ(CentsText(12.04), "04");
  EXPECT_EQ(CentsText(0.5), "50");
  EXPECT_EQ(WholeUnitsText(12.996), "13");
  EXPECT_EQ(WholeUnitsText(12.995), "12");
}

std::string OracleText(int64_t thousandths) {
  const bool negative = thousandths < 0;
  // Integer arithmetic keeps binary fractions out of the oracle: 2995 gives 2999 / 10 = 299 cents,
  // 2996 gives 3000 / 10 = 300. The sign is read beforehand, so -1 becomes "-0.00".
  const int64_t cents = (std::llabs(thousandths) + 4) / 10;  // half down
  std::string c = std::to_string(cents % 100);
  if (c.size() < 2) c = "0" + c;
  return (negative ? "-" : "") + std::to_string(cents / 100) + "." + c;
}

TEST(MoneyText, MatchesHalfDownOracleForThreeDecimals) {
  int failures = 0;
  auto check = [&](int64_t m) {
    const double x = static_cast<double>(m) / 1000.0;
    if (MoneyText(x) != OracleText(m) && ++failures <= 10) {
      ADD_FAILURE() << m << ": " << MoneyText(x) << " expected " << OracleText(m);
    }
  };
  for (int64_t m = 0; m <= 1'000'000; ++m) check(m);
  // The step is no multiple of ten, so the last digit runs through all ten values and ties keep
  // turning up among the large amounts.
  for (int64_t m = 1'000'000; m <= 500'000'000; m += 7919) check(m);
  for (int64_t m = -1; m >= -200'000; --m) check(m);
  EXPECT_EQ(failures, 0);
}

// Values whose fraction plus the addend lies within the last digit below a
// whole number: the plain formula reads "00" from t = 200 although the whole
// units did not carry; the cents must stay "99".
TEST(MoneyText, CentsNeverFallBackBelowTheWholeUnits) {
  int checked = 0;
  for (int w = 1; w <= 1000; ++w) {
    double x = w - kMoneyAddend;
    // Backs off 40 representable doubles, so the 80 steps of the next loop cross the carry point
    // from below to above it.
    for (int i = 0; i < 40; ++i) x = std::nextafter(x, 0.0);
    for (int i = 0; i < 80; ++i, x = std::nextafter(x, 1e9)) {
      const std::string text = MoneyText(x);
      const double shown = std::strtod(text.c_str(), nullptr);
      // Cents of "00" without the carry would be nearly a whole unit off, such as "0.00" for
      // 0.995; a correct text is about half a cent away.
      ASSERT_LE(std::fabs(shown - x), 0.0100001) << text << " for " << x;
      ASSERT_EQ(text.substr(text.size() - 3, 1), ".");
      ++checked;
    }
  }
  EXPECT_EQ(MoneyText(0.99500000011175849), "0.99");
  EXPECT_EQ(MoneyText(7.9950000001117578), "7.99");
  EXPECT_GT(checked, 0);
}

// Unlike MoneyText, a negative zero loses its sign here. Sixteen significant digits hide the
// binary residue of 0.1 + 0.2.
TEST(NumberText, Forms) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {-12, "-12"},
      {1234, "1234"},
      {-5, "-5"},
      {2.5, "2.5"},
      {0.25, "0.25"},
      {0.1 + 0.2, "0.3"},
      {104.5, "104.5"},
      {1e15, "1000000000000000"},
      {123456789.125, "123456789.125"},
      {0.000125, "0.000125"},
      {1.0 / 3, "0.3333333333333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.x), c.text) << c.x;
}

// The text printf's 16-digit scientific form gives, laid out in fixed point:
// the fast paths must agree with it on every magnitude and sign.
std::string ScientificOracle(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15e", x);
  std::string s = buf;
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  const size_t e = s.find('e');
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  // Exponent plus one is the count of digits before the point. 2.5 has digits "25" and before = 1;
  // 0.000125 has "125" and before = -3, so three zeros follow "0."; 1e15 has "1" and before = 16,
  // so fifteen zeros are appended.
  const int before = std::atoi(s.c_str() + e + 1) + 1;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  std::string out = negative ? "-" : "";
  if (before <= 0) return out + "0." + std::string(-before, '0') + digits;
  if (before >= n) return out + digits + std::string(before - n, '0');
  return out + digits.substr(0, before) + "." + digits.substr(before);
}

TEST(NumberText, AgreesWithScientificFormAcrossMagnitudes) {
  std::mt19937_64 random(13);
  int failures = 0;
  for (int i = 0; i < 200000; ++i) {
    const double scale = std::pow(10.0, static_cast<int>(random() % 40) - 20);
    // The shift leaves 53 random bits, which a double holds exactly, so the fraction lies in [0,
    // 1) before scaling.
    double x = std::ldexp(static_cast<double>(random() >> 11), -53) * scale;
    if (i % 3 == 0) x = std::round(x * 100) / 100;  // money amounts
    if (i % 5 == 0) x = std::floor(x);              // whole numbers
    if (i % 2 == 0) x = -x;
    // Rounding and floor often yield zero, and for -0.0 the oracle would write "-0" where
    // NumberText writes "0".
    if (x == 0) continue;
    if (NumberText(x) != ScientificOracle(x) && ++failures <= 10) {
      ADD_FAILURE() << x << ": " << NumberText(x) << " expected " << ScientificOracle(x);
    }
  }
  for (const double x : {999999999999999.0, 1e15, 1e15 + 1, 9007199254740993.0, 1e22, 1e-300}) {
    EXPECT_EQ(NumberText(x), ScientificOracle(x));
    EXPECT_EQ(NumberText(-x), ScientificOracle(-x));
  }
  EXPECT_EQ(failures, 0);
}

TEST(IsBlank, EmptyAndBlanksOnly) {
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank("   "));
  EXPECT_FALSE(IsBlank(" a "));
}

// The order of calls matters: 0 answers 3 until a count has been accepted, and the refused 19 and
// 256 do not count as one. The accepted range is 20 to 255, both ends included.
TEST(SetFileHandleCount, ValidatesAndRemembersTheEnlargement) {
  test::TestEnvironment t;
  ProgramContext ctx(*t.env);
  EXPECT_EQ(SetFileHandleCount(ctx, 0), 3);
  EXPECT_EQ(SetFileHandleCount(ctx, 19), 2);
  EXPECT_EQ(SetFileHandleCount(ctx, 256), 2);
  EXPECT_EQ(SetFileHandleCount(ctx, 0), 3);
  EXPECT_EQ(SetFileHandleCount(ctx, 20), 0);
  EXPECT_EQ(SetFileHandleCount(ctx, 255), 0);
  EXPECT_EQ(SetFileHandleCount(ctx, 0), 0);
  EXPECT_EQ(SetFileHandleCount(ctx, 0), 0);  // the saved table stays
}

}  // namespace
}  // namespace pb
