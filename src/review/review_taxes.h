// What both review reports read from the data files for the job's taxes:
// the rate of every tax code from PBTAX, and the flag sets that make a
// charge's amount taxable.
#pragma once

#include "data/data_context.h"
#include "data/record.h"
#include "review/job_taxes.h"

namespace pb {

// Reads the PBTAX record of every code "A" to "R" by key; a code without a
// record has rate 0. Leaves the last read in the TAX buffer and call status.
TaxRates ReadTaxRates(DataContext& data);

// The flags of a charge's amount: the billing category's tax flags (its
// markup tax flags for a markup), the client's and the job's, and whether the
// job or the client is exempt. The flags view the records.
TaxFlags ChargeTaxFlags(const Record& category, bool markupFlags, const Record& client,
                        const Record& job);

}  // namespace pb
