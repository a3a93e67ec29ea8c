// The taxes of a job on the job summary: the 18 tax codes "A" to "R" with
// their rates, the taxability of each amount billed now, the compounding of
// the codes and the job's current, previous, job-to-date and estimated taxes.
//
// An amount is taxable under code n when the charge's billing category, the
// job's client and the job all have "Y" at place n of their tax-flag sets and
// neither the job nor the client is tax exempt. A code's PBTAX record lists
// the codes whose tax it taxes in turn (compoundCodes); the bases are
// compounded in code order, each with the other bases as they stand at that
// moment. Nothing is rounded here: the report masks round the printed
// figures to the cent.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pb {

inline constexpr int kTaxCodeCount = 18;
inline constexpr std::string_view kTaxCodeLetters = "ABCDEFGHIJKLMNOPQR";

// The run-time error of a taxable code that has no PBTAX record.
inline constexpr int kTaxCodeMissing = 99;

// Code number n (1 to 18) of a tax category 980-997 (998 - category), or 0
// when the category, read as a number, is none.
int TaxCodeOfCategory(std::string_view category);

// taxRate(n) as a fraction, index n - 1; 0 for a code without a record.
using TaxRates = std::array<double, kTaxCodeCount>;

struct JobTaxes {
  std::array<double, kTaxCodeCount> taxBase{};
  std::array<double, kTaxCodeCount> estimatedTaxPB{};
  std::array<double, kTaxCodeCount> estimatedTaxEST{};
  double previousTaxes = 0;
  // Results of ComputeJobTaxes.
  bool hasTaxes = false;
  double currentTaxes = 0;
  double jobToDateTaxes = 0;
  double estimatedPBSum = 0;
  double estimatedESTSum = 0;
};

// The flag sets and exemption that decide whether an amount is taxable.
struct TaxFlags {
  std::string_view category;  // the category's set for this amount
  std::string_view client;
  std::string_view job;
  bool exempt = false;  // the job or the client is tax exempt
};

// Adds the amount to the base of every code it is taxable under.
void AddTaxableAmount(JobTaxes& taxes, double amount, const TaxFlags& flags);

// The compound codes of a code letter's PBTAX record; nullopt when it has none.
using CompoundCodesOf = std::function<std::optional<std::string>(char letter)>;

// ComputeJobTaxes: hasTaxes, the compounded bases, current and job-to-date
// taxes and the estimated-tax sums. A taxable code without a PBTAX record
// raises run-time error 99.
void ComputeJobTaxes(JobTaxes& taxes, const TaxRates& rates, const CompoundCodesOf& compoundCodes);

}  // namespace pb
