// The demo agency's data files other than the charge master.
//
// MasterFiles gives the files that describe the agency (control record,
// categories, taxes, shorthand, profit categories, employees, rates, clients,
// jobs, approvals, estimates, job texts, the parameter record). ActivityFiles
// gives the files that earlier work left behind, built from the charges of
// the first forty jobs: the invoice lines of the pending invoice run, two
// operators' entry logs, the time adjustments, and the live journal and
// ledger-interface files that month end copies.
#pragma once

#include <string>
#include <vector>

#include "data/record_layout.h"
#include "demo_charges.h"
#include "demo_world.h"

namespace pb::demo {

struct DemoFile {
  std::string name;  // data-file name, e.g. "PBMASTER"
  const RecordLayout* layout = nullptr;
  std::vector<RecordSlot> records;
};

// The invoice numbers of the pending run begin here; CVPARM holds the next.
inline constexpr int kFirstPendingInvoice = 10421;

std::vector<DemoFile> MasterFiles(const DemoWorld& world);

// `charges[i]` holds the charge slots of job i (at least the first forty jobs).
std::vector<DemoFile> ActivityFiles(const DemoWorld& world,
                                    const std::vector<std::vector<RecordSlot>>& charges);

}  // namespace pb::demo
