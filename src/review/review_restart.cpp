// Writing and taking back the restart record of a review report.
#include "review/review_restart.h"

namespace pb {

namespace {

// Carries an interrupted job from one run of a report to the next inside the handover block.
// WriteReviewRestart puts the job into the option string in place of the range start and saves the
// displaced start, with the account executive, in front of extraOptions. TakeReviewRestart
// reverses both steps and removes the record, so it serves one start only.
const std::string kRestartMark = "\xFFRESTART";
constexpr size_t kRangeStartWidth = 8;  // client and job
constexpr size_t kCodeWidth = 4;
constexpr size_t kAccountExecutiveWidth = 3;

// Pads or cuts to the exact width, because the record is read back by offset alone.
std::string Fixed(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string& PaddedTo(std::string& text, size_t length) {
  if (text.size() < length) text.resize(length, ' ');
  return text;
}

}  // namespace

std::string ReviewRangeStart(ReviewKind kind, const std::string& optionString) {
  const size_t from = static_cast<size_t>(PositionsOf(kind).clientFrom - 1);
  // The test keeps substr from throwing on a short option string, whose range start then reads as
  // blanks.
  std::string start = from < optionString.size() ? optionString.substr(from, kRangeStartWidth) : "";
  return Fixed(start, kRangeStartWidth);
}

void WriteReviewRestart(ReviewKind kind, const ReviewRestart& restart,
                        const std::string& rangeStart, HandoverBlock& block) {
  const ReviewOptionPositions& p = PositionsOf(kind);
  std::string& options = PaddedTo(block.reportOptions, static_cast<size_t>(p.jobFrom + 3));
  options.replace(static_cast<size_t>(p.clientFrom - 1), kCodeWidth,
                  Fixed(restart.client, kCodeWidth));
  options.replace(static_cast<size_t>(p.jobFrom - 1), kCodeWidth, Fixed(restart.job, kCodeWidth));
  // The record takes 8 + 8 + 3 = 19 characters, and what extraOptions held before follows it
  // unchanged.
  block.extraOptions = kRestartMark + Fixed(rangeStart, kRangeStartWidth) +
                       Fixed(restart.accountExecutive, kAccountExecutiveWidth) + block.extraOptions;
}

std::optional<ReviewRestart> TakeReviewRestart(ReviewKind kind, HandoverBlock& block) {
  const size_t recordWidth = kRestartMark.size() + kRangeStartWidth + kAccountExecutiveWidth;
  std::string& extra = block.extraOptions;
  // Without a complete record at the front, the block is left untouched and the run counts as a
  // fresh one.
  if (extra.size() < recordWidth || extra.compare(0, kRestartMark.size(), kRestartMark) != 0) {
    return std::nullopt;
  }
  const ReviewOptionPositions& p = PositionsOf(kind);
  std::string& options = PaddedTo(block.reportOptions, static_cast<size_t>(p.jobFrom + 3));
  ReviewRestart restart;
  // Client and job must be read before the replaces below: positions 10 to 17 of a job summary may
  // hold "EFGH0012" now and "ABCD0001", the operator's start, afterwards.
  restart.client = options.substr(static_cast<size_t>(p.clientFrom - 1), kCodeWidth);
  restart.job = options.substr(static_cast<size_t>(p.jobFrom - 1), kCodeWidth);
  restart.accountExecutive =
      extra.substr(kRestartMark.size() + kRangeStartWidth, kAccountExecutiveWidth);
  const std::string rangeStart = extra.substr(kRestartMark.size(), kRangeStartWidth);
  options.replace(static_cast<size_t>(p.clientFrom - 1), kCodeWidth,
                  rangeStart.substr(0, kCodeWidth));
  options.replace(static_cast<size_t>(p.jobFrom - 1), kCodeWidth, rangeStart.substr(kCodeWidth));
  extra.erase(0, recordWidth);
  return restart;
}

}  // namespace pb
