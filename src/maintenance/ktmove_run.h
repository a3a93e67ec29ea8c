// TransferRun: KTMOVE's charge transfer, the work its form's completion hook
// does once the operator has entered a transfer.
//
// The run clears its display, positions on the first charge of the From job
// (and category) in PBMASTER, and for each charge of that key decides
// whether it moves (SelectChargeForTransfer: deleted charges, and history
// and estimate summaries that were not asked for, never move; without
// "transfer all" each time, expense, purchase, retainer and advance charge
// is asked about), moves it (TransferCharge) and logs it. Time, expense,
// purchase, retainer and advance charges are re-keyed to the To job and
// category; estimate and history summaries move whole or are merged into the
// receiving job's summary of the same category. In the bill-differently mode
// each moved charge carries a "~~ " mark of its origin in its description
// and the moved amounts and hours per category reach the history summaries
// of both jobs.
//
// The scan: a moved charge changes its key, so before the current charge is
// touched the run takes a bookmark of the charge after it, and goes on from
// that bookmark; it never relies on its own position after a write. A
// charge master ordered by client, job, category, record type and serial
// brings a category's charges before its history summary, which the totals
// rely on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/data_context.h"
#include "data/record.h"

namespace pb {

// KTMOVE's form layout as the run uses it.
namespace ktmove_layout {
inline constexpr int kFromClientRow = 4;    // fields 1 and 4
inline constexpr int kFromJobRow = 5;       // fields 2 and 5
inline constexpr int kFromCategoryRow = 6;  // fields 3 and 6
inline constexpr int kEstimatesRow = 8;     // field 7
inline constexpr int kHistoryRow = 9;       // field 8
inline constexpr int kAnswerColumn = 25;    // fields 7 and 8
inline constexpr int kCompanionColumn = 46;
inline constexpr int kCompanionLastColumn = 78;
}  // namespace ktmove_layout

// One side of a transfer as entered: client (4), job (4), category (3, may
// be blank), each padded to its width.
struct TransferSide {
  std::string client;
  std::string job;
  std::string category;
  // client + job + category, each padded to its width.
  std::string Key() const;
};

struct TransferRequest {
  TransferSide from;
  TransferSide to;
  bool estimatesWanted = false;
  bool historyWanted = false;
  bool transferAll = true;
  bool correctionMode = true;
  bool fromJobSpeculative = false;  // the From job had job status "S" at its check
  bool toJobSpeculative = false;    // the To job had job status "S" at its check
  bool speculativeJobSeen = false;  // a job with job status "S" was checked
};

// The texts of the run.
inline constexpr std::string_view kTransferHeading =
    " Clnt  Job#  B/C Empl  Serno    Date     Hours        Amount ";
inline constexpr std::string_view kTransferLineMask =
    " \\  \\  \\  \\  \\ \\ \\ \\   \\   \\  \\\\-\\\\-\\\\  \\     \\  #,###,###.##";
inline constexpr std::string_view kTransferQuestion = "Transfer this record?(Y/N)";
inline constexpr std::string_view kNothingTransferred = "No records were found to change. ";
inline constexpr std::string_view kRecordsTransferred =
    " records transferred.  Press <Esc> to continue.";
inline constexpr std::string_view kOriginMark = "~~ ";

// Tone of the per-charge question: 1000 Hz for half a tick of the 18.2 Hz clock.
inline constexpr int kQuestionTone = 1000;
inline constexpr int kQuestionToneMilliseconds = 27;

class TransferRun {
 public:
  TransferRun(ProgramContext& ctx, DataContext& data, const TransferRequest& request);

  // Clears the display, moves the charges, shows the count and waits for
  // Enter or Esc. Answers the number of charges and summaries moved.
  int Run();

  // The totals gathered for a category in the bill-differently mode.
  double amountTotal(int category) const { return amountTotals_.at(category); }
  double hoursTotal(int category) const { return hoursTotals_.at(category); }

 private:
  Record& charge();
  void ClearTransferDisplay();
  void ScanFromJob();
  bool MatchesFromKey();
  bool SelectChargeForTransfer();
  bool AskAboutCharge(int recordType);
  void TransferCharge();
  void MarkForBillingDifferently(int recordType);
  void MoveChargeRecord(bool timeHistory);
  int16_t RekeyCharge();
  void TransferSummary(int recordType);
  void MergeEstimateSummary();
  void MergeHistorySummary();
  bool FindReceivingSummary(char recordType);
  bool RereadSendingSummary();
  // The sending summary itself moves to the receiving job and category.
  bool MoveWholeSummary();
  // The receiving summary (in the buffer) takes the sending one's figures
  // through `add`; the sending summary is then deleted.
  bool MergeIntoReceiving(const std::function<void(Record&)>& add);
  void ApplyTransferredTotals(const std::string& keptHeader);

  ProgramContext& ctx_;
  DataContext& data_;
  const TransferRequest& request_;
  // Totals per billing category number 0-999.
  std::array<double, 1000> amountTotals_{};
  std::array<double, 1000> hoursTotals_{};
  int count_ = 0;
  std::string beforeImage_;
  std::string receivingCategory_;
  std::string pendingStatus_;
  int sendingCategory_ = 0;
  // What the current charge adds to its category's totals once it moved.
  double pendingAmount_ = 0;
  double pendingHours_ = 0;
};

}  // namespace pb
