// PBTAX rates and a charge's tax flags for the review reports.
#include "review/review_taxes.h"

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/client_job_records.h"
#include "data/records/shared_records.h"

namespace pb {

// Fetches the tax rates by key and picks the flag views that decide which taxes a charge amount
// bears.
TaxRates ReadTaxRates(DataContext& data) {
  TaxRates rates{};
  Record& tax = data.buffer(DataFileId::kTax);
  for (int n = 0; n < kTaxCodeCount; ++n) {
    tax.Set(tax::taxCode, kTaxCodeLetters.substr(static_cast<size_t>(n), 1));
    data.call.operation = kReadByKey;
    data.call.keyNumber = 0;
    CallDataFile(data, DataFileId::kTax);
    if (data.call.status == kStatusDone) {
      // The record holds a percentage and the table a fraction, so 8.25 becomes 0.0825. A failed
      // read skips this line and leaves the 0 from rates{}.
      rates[static_cast<size_t>(n)] = tax.GetNumber(tax::taxRate) / 100;
    }
  }
  return rates;
}

TaxFlags ChargeTaxFlags(const Record& category, bool markupFlags, const Record& client,
                        const Record& job) {
  TaxFlags flags;
  flags.category =
      category.View(markupFlags ? billing_category::markupTaxFlags : billing_category::taxFlags);
  flags.client = client.View(client::taxFlags);
  flags.job = job.View(job::taxFlags);
  // Either record is enough to exempt the charge, and anything but a capital "Y" counts as not
  // exempt.
  flags.exempt = job.View(job::taxExempt) == "Y" || client.View(client::taxExempt) == "Y";
  return flags;
}

}  // namespace pb
