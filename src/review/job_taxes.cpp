// Taxability, compounding and the job's tax figures.
#include "review/job_taxes.h"

#include <cstdlib>

#include "platform/run_time_error.h"

namespace pb {

namespace {

// An index past the end of the set counts as not flagged, so a short or empty set taxes nothing.
bool FlagSet(std::string_view flags, int index) {
  return static_cast<size_t>(index) < flags.size() && flags[static_cast<size_t>(index)] == 'Y';
}

double Sum(const std::array<double, kTaxCodeCount>& values) {
  double s = 0;
  for (double v : values) s += v;
  return s;
}

}  // namespace

// Only the leading number counts: "997" gives 1 (code A), "980" gives 18 (code R), and text
// without a number gives 0.
int TaxCodeOfCategory(std::string_view category) {
  const std::string text(category);
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return 0;
  if (value < 980 || value > 997) return 0;
  return static_cast<int>(998 - value);
}

void AddTaxableAmount(JobTaxes& taxes, double amount, const TaxFlags& flags) {
  if (amount == 0 || flags.exempt) return;
  for (int n = 0; n < kTaxCodeCount; ++n) {
    if (FlagSet(flags.category, n) && FlagSet(flags.client, n) && FlagSet(flags.job, n)) {
      taxes.taxBase[static_cast<size_t>(n)] += amount;
    }
  }
}

void ComputeJobTaxes(JobTaxes& taxes, const TaxRates& rates, const CompoundCodesOf& compoundCodes) {
  // Summed before any compounding, so hasTaxes rests on the amounts as charged.
  const double base = Sum(taxes.taxBase);
  taxes.estimatedPBSum = Sum(taxes.estimatedTaxPB);
  taxes.estimatedESTSum = Sum(taxes.estimatedTaxEST);
  taxes.currentTaxes = 0;
  taxes.jobToDateTaxes = 0;
  taxes.hasTaxes = !(base == 0 && taxes.previousTaxes == 0 && taxes.estimatedPBSum == 0 &&
                     taxes.estimatedESTSum == 0);
  if (!taxes.hasTaxes) return;
  for (size_t n = 0; n < kTaxCodeCount; ++n) {
    if (taxes.taxBase[n] == 0) continue;
    const char letter = kTaxCodeLetters[n];
    const std::optional<std::string> codes = compoundCodes(letter);
    if (!codes) throw RunTimeError(kTaxCodeMissing, std::string("tax code ") + letter);
    // The extra is gathered first and added afterwards, so a code that lists itself uses its own
    // uncompounded base. With bases A 100 and B 100, rates 0.05 and 0.10, and B listing A, B's
    // base becomes 105 and the taxes are 5 + 10.50 = 15.50. If A listed B instead, it would use
    // B's base before B's own compounding.
    double extra = 0;
    for (size_t k = 0; k < kTaxCodeCount; ++k) {
      if (codes->find(kTaxCodeLetters[k]) != std::string::npos) {
        extra += taxes.taxBase[k] * rates[k];
      }
    }
    taxes.taxBase[n] += extra;
  }
  for (size_t n = 0; n < kTaxCodeCount; ++n) taxes.currentTaxes += taxes.taxBase[n] * rates[n];
  taxes.jobToDateTaxes = taxes.currentTaxes + taxes.previousTaxes;
}

}  // namespace pb
