// The charges of the demo agency: the PBMASTER records of one job.
//
// JobCharges gives exactly `quota` record slots for a job: first its special
// records (retainers, advance billings, the charge that keeps a finished job
// open), its history and estimate summaries with tax history, and its quotes
// with the charges applied to them; then ordinary time, expense and purchase
// charges of every billing status the job's status allows. A slot without a record is a deleted
// record (all zero bytes in the data part). ChargeQuotas shares a number of charges out over the
// jobs by their weights, to the record.
#pragma once

#include <optional>
#include <vector>

#include "data/record.h"
#include "demo_world.h"

namespace pb::demo {

using RecordSlot = std::optional<Record>;

std::vector<RecordSlot> JobCharges(const DemoWorld& world, const DemoJob& job, long quota);

std::vector<long> ChargeQuotas(const DemoWorld& world, long totalCharges);

}  // namespace pb::demo
