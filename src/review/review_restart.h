// The restart of a review report after a printer fault.
//
// The operator's Enter at the printer message starts the program again at the
// job that was being printed. The option string then holds that job at the
// start of its client and job range, and extraOptions holds a restart record
// in front of what it held before: a mark, the range start as the run had it
// and the job's account-executive code. The started copy takes the record out
// again before it reads its options, so that its ranges are the run's own
// (the range-fill rules would otherwise turn a blank end of the range into the
// interrupted job and leave every later job out), and reads JOB from the
// restart key: the interrupted job, in client/job or account-executive order.
#pragma once

#include <optional>
#include <string>

#include "platform/process/handover_block.h"
#include "review/review_options.h"

namespace pb {

// Where a restarted run begins: the interrupted job.
struct ReviewRestart {
  std::string accountExecutive;  // 3 characters
  std::string client;            // 4 characters
  std::string job;               // 4 characters
};

// The 8 characters of the options at the start of the client and job range.
std::string ReviewRangeStart(ReviewKind kind, const std::string& optionString);

// Puts restart into the block: the job at the start of the client and job
// range of the options, and the restart record with rangeStart (what
// ReviewRangeStart gave for the run's own options) in front of extraOptions.
void WriteReviewRestart(ReviewKind kind, const ReviewRestart& restart,
                        const std::string& rangeStart, HandoverBlock& block);

// Takes a restart record out of the block: the range start of the options and
// extraOptions are as they were before the restart. nullopt, with the block
// unchanged, when there is none.
std::optional<ReviewRestart> TakeReviewRestart(ReviewKind kind, HandoverBlock& block);

}  // namespace pb
