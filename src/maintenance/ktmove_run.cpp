// KTMOVE's transfer run over PBMASTER: the scan by bookmark, the choice of
// each charge, the move, the summary merges and the category totals.
#include "maintenance/ktmove_run.h"

#include <algorithm>
#include <cctype>

#include "data/numeric_text.h"
#include "data/records/charge_record.h"
#include "data/records/entry_log_records.h"
#include "frame/money_text.h"
#include "frame/print_mask.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "maintenance/charge_changes.h"
#include "maintenance/maintenance_files.h"

namespace pb {

namespace {

// Moves charges from one client, job and category to another. Run resets the totals and starts
// ScanFromJob, which bookmarks the following charge, lets SelectChargeForTransfer decide and hands
// the charge to TransferCharge. Single charges are rewritten under the new key, while estimate and
// history summaries are merged into the receiving job's summary or moved whole. All of this shares
// one charge buffer, so values needed after another read are copied out first. The members that
// begin with "pending", the before image and the sending and receiving categories carry one charge
// from step to step, and the totals by category build up over the run.
constexpr int kHeadingRow = 18;
constexpr int kChargeLineRow = 19;
constexpr int kDescriptionRow = 20;
constexpr int kQuestionRow = 21;
constexpr int kNothingRow = 22;
constexpr int kProgressRow = 23;
constexpr int kProgressColumn = 17;
constexpr int kDescriptionWidth = 53;
constexpr size_t kLongestMarkedTimeText = 32;
constexpr size_t kLongestMarkedOtherText = 33;
constexpr size_t kSummaryHeaderLength = 36;  // the common header and the reference

int RecordTypeOf(const Record& charge) {
  return static_cast<int>(NumericValue(charge.View(charge::recordType)));
}

int CategoryIndex(std::string_view category) {
  // Keeps the number usable as an index into the totals: "250" gives 250, and a value below 0 or
  // above 999 is pulled to the nearer end.
  return std::clamp(static_cast<int>(NumericValue(category)), 0, 999);
}

std::string UpperCase(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Gives a key of exactly 4 + 4 + 3 = 11 characters, cutting longer parts and filling shorter ones
// with spaces, so that two sides can be compared as text.
std::string TransferSide::Key() const {
  auto fit = [](const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
  };
  return fit(client, 4) + fit(job, 4) + fit(category, 3);
}

TransferRun::TransferRun(ProgramContext& ctx, DataContext& data, const TransferRequest& request)
    : ctx_(ctx), data_(data), request_(request) {}

Record& TransferRun::charge() {
  return data_.buffer(DataFileId::kCharge);
}

int TransferRun::Run() {
  amountTotals_.fill(0);
  hoursTotals_.fill(0);
  count_ = 0;
  ClearTransferDisplay();
  // The heading belongs to the charge lines shown with the question, so it is left out when
  // everything is transferred unasked.
  if (!request_.transferAll) {
    SetScreenColours(ctx_);
    ctx_.screen.Write(kHeadingRow, 1, kTransferHeading, ctx_.currentAttribute);
    SetNormalColours(ctx_);
  }
  ScanFromJob();
  if (count_ == 0) {
    ctx_.env.sound->Beep();
    SetMessageColours(ctx_);
    DisplayMessage(ctx_, kNothingRow, std::string(kNothingTransferred));
  }
  ClearMessageLines(ctx_);
  SetNormalColours(ctx_);
  ctx_.messageText = NumberText(count_) + std::string(kRecordsTransferred);
  ShowMessageAtCursor(ctx_);
  WaitForEnterOrEscape(ctx_);
  return count_;
}

void TransferRun::ClearTransferDisplay() {
  using namespace ktmove_layout;
  SetNormalColours(ctx_);
  for (int row : {kFromClientRow, kFromJobRow, kFromCategoryRow}) {
    ClearColumns(ctx_, row, kCompanionColumn, kCompanionLastColumn);
  }
  // Starts one column after the answer, so the answer itself stays on the screen.
  for (int row : {kEstimatesRow, kHistoryRow}) ClearColumns(ctx_, row, kAnswerColumn + 1, 80);
  for (int row = kChargeLineRow; row <= kProgressRow; ++row) ClearRow(ctx_, row);
}

void TransferRun::ScanFromJob() {
  Record& c = charge();
  c.Blank();
  c.Set(charge::clientCode, request_.from.client);
  c.Set(charge::jobNumber, request_.from.job);
  // A blank category leaves this part of the key blank, so the scan begins with the job's first
  // category.
  if (!IsBlank(request_.from.category)) c.Set(charge::billingCategory, request_.from.category);
  if (CallDataFile(data_, DataFileId::kCharge, kReadFromKey) != kStatusDone) return;

  // The bookmark of the charge after the current one, taken before the
  // current one is touched.
  bool held = false;
  int32_t nextPosition = 0;
  std::string nextKey;
  // Steps to the next charge, notes its bookmark and steps back, so that the current charge is in
  // the buffer again. The place is copied out of the call block because the transfer makes further
  // calls through it. Answers false, with nothing held, when no charge follows.
  auto holdNext = [&] {
    held = false;
    if (CallDataFile(data_, DataFileId::kCharge, kReadNext) != kStatusDone) return false;
    CallDataFile(data_, DataFileId::kCharge, kGetBookmark);
    nextPosition = data_.call.recordCount;
    nextKey = data_.call.keyValue;
    held = true;
    CallDataFile(data_, DataFileId::kCharge, kReadPrevious);
    return true;
  };

  holdNext();
  // Set when the charge just read has no follower; that charge is still handled before the loop
  // ends.
  bool stopAfterThis = false;
  bool goOn = MatchesFromKey();
  while (goOn) {
    if (SelectChargeForTransfer()) {
      // Copied before the transfer, which can give the charge another category or leave a
      // different record in the buffer.
      const std::string category = charge().Get(charge::billingCategory);
      TransferCharge();
      SetNormalColours(ctx_);
      ctx_.screen.Write(kProgressRow, kProgressColumn,
                        "Client " + request_.from.client + " job " + request_.from.job +
                            " billing category " + category + " transferred.",
                        ctx_.currentAttribute);
    }
    // Without a charge after this one there is nothing more to scan.
    if (stopAfterThis || !held) break;
    // The held place goes back into the call block, where the bookmark read expects it.
    data_.call.recordCount = nextPosition;
    data_.call.keyValue = nextKey;
    held = false;
    if (CallDataFile(data_, DataFileId::kCharge, kReadBookmark) != kStatusDone) break;
    if (!holdNext()) stopAfterThis = true;
    goOn = MatchesFromKey();
  }
}

// Tells whether the scan is still within the sending job, and within the category when one was
// entered. The first charge outside ends the scan.
bool TransferRun::MatchesFromKey() {
  const Record& c = charge();
  if (c.View(charge::clientCode) != request_.from.client) return false;
  if (c.View(charge::jobNumber) != request_.from.job) return false;
  return IsBlank(request_.from.category) ||
         c.View(charge::billingCategory) == request_.from.category;
}

// Besides choosing the charge, this sets the status it will get, which RekeyCharge writes later.
// It must therefore run for each charge before TransferCharge.
bool TransferRun::SelectChargeForTransfer() {
  const Record& c = charge();
  const int rt = RecordTypeOf(c);
  // Summaries are dropped here unless the operator asked for them, whatever the answer to
  // transferring all records.
  if (rt == static_cast<int>(ChargeType::kEstimate) && !request_.estimatesWanted) return false;
  if (rt == static_cast<int>(ChargeType::kHistory) && !request_.historyWanted) return false;
  // Compared in upper case, so a lower-case deleted mark counts as well.
  const std::string status = UpperCase(c.Get(charge::billingStatus));
  if (status == std::string(1, billing_status::kDeleted)) return false;

  // ChooseBilledStatus: charges moved from or to a speculative job become
  // billable, except quotes, retainers, advances and open purchase orders.
  pendingStatus_.clear();
  if (request_.toJobSpeculative || request_.fromJobSpeculative) {
    const bool quote = c.View(charge::quoteFlag) == std::string(1, kQuoteFlag);
    const bool retainerOrAdvance = rt == 4 || rt == 5;
    const bool openOrder = rt < 4 && c.View(charge::billingStatus) ==
                                         std::string(1, billing_status::kOpenPurchaseOrder);
    if (!quote && !retainerOrAdvance && !openOrder) {
      // Only noted at this point; the record itself stays unchanged in case the operator says no.
      pendingStatus_ = std::string(1, billing_status::kBillable);
    }
  }
  if (request_.transferAll) return true;
  SetNormalColours(ctx_);
  // Types above 5 are not asked about one by one; for the summaries the form's own answers have
  // already decided.
  if (rt > 5) return true;
  return AskAboutCharge(rt);
}

bool TransferRun::AskAboutCharge(int rt) {
  namespace t = charge::time;
  const Record& c = charge();
  std::string hours, employee, month, day, year, description;
  double amount = 0;
  // Each type keeps its amount, date and text in its own fields. What a type lacks stays empty on
  // the line: hours and employee appear for time charges only, and a retainer shows no date.
  switch (rt) {
    case 1:
      hours = c.Get(t::hours);
      amount = NumericValue(c.View(t::billingAmount));
      month = c.Get(t::workMonth);
      day = c.Get(t::workDay);
      year = c.Get(t::workYear);
      description = c.Get(t::description);
      employee = c.Get(t::employeeCode);
      break;
    case 2:
      amount = NumericValue(c.View(charge::expense::amount));
      month = c.Get(charge::expense::expenseMonth);
      day = c.Get(charge::expense::expenseDay);
      year = c.Get(charge::expense::expenseYear);
      description = c.Get(charge::expense::description);
      break;
    case 3:
      amount = NumericValue(c.View(charge::purchase::amount));
      month = c.Get(charge::purchase::purchaseMonth);
      day = c.Get(charge::purchase::purchaseDay);
      year = c.Get(charge::purchase::purchaseYear);
      description = c.Get(charge::purchase::description);
      break;
    case 4:
      amount = NumericValue(c.View(charge::retainer::amount));
      description = c.Get(charge::retainer::description);
      break;
    case 5:
      amount = NumericValue(c.View(charge::advance::amount));
      month = c.Get(charge::advance::billedMonth);
      day = c.Get(charge::advance::billedDay);
      year = c.Get(charge::advance::billedYear);
      description = c.Get(charge::advance::description);
      break;
    default:
      break;
  }
  const std::string client = c.Get(charge::clientCode);
  const std::string job = c.Get(charge::jobNumber);
  const std::string category = c.Get(charge::billingCategory);
  const std::string serial = c.Get(charge::serialNumber);
  ctx_.screen.Write(kChargeLineRow, 1,
                    FormatPrintMask(kTransferLineMask, {client, job, category, employee, serial,
                                                        month, day, year, hours, amount}),
                    ctx_.currentAttribute);
  std::string shown = description.substr(0, kDescriptionWidth);
  // Filled to the full 53 characters so that a short description covers the rest of a longer one
  // shown before it.
  shown.resize(kDescriptionWidth, ' ');
  ctx_.screen.Write(kDescriptionRow, 1, "      " + shown, ctx_.currentAttribute);
  ctx_.env.sound->Tone(kQuestionTone, kQuestionToneMilliseconds);

  std::string answer;
  // Any other key brings the question back; lower-case answers are accepted.
  while (answer != "Y" && answer != "N") {
    DisplayMessage(ctx_, kQuestionRow, std::string(kTransferQuestion));
    WaitForAnyKey(ctx_);
    answer = UpperCase(ctx_.keyText);
  }
  ClearRow(ctx_, kQuestionRow);
  return answer == "Y";
}

void TransferRun::TransferCharge() {
  Record& c = charge();
  const int rt = RecordTypeOf(c);
  // Zeroed for every charge, so one that sets no amounts, such as a retainer or a correction, adds
  // nothing to the totals.
  pendingAmount_ = 0;
  pendingHours_ = 0;
  if (!request_.correctionMode) {
    MarkForBillingDifferently(rt);
  } else if (rt == static_cast<int>(ChargeType::kTime)) {
    // A correction leaves no trace of an earlier origin in a time charge.
    c.Set(charge::time::fromClientCode, "");
    c.Set(charge::time::fromJobNumber, "");
    c.Set(charge::time::fromBillingCategory, "");
  }
  // Must be taken before the key changes. It serves as the before image in the log, and
  // RereadSendingSummary finds the sending summary again by it.
  beforeImage_ = c.bytes();
  // Noted while the charge still has its old category, because the totals are kept by the category
  // the charge leaves.
  sendingCategory_ = CategoryIndex(c.View(charge::billingCategory));
  // With a blank To category each charge keeps its own: one in category 250 arrives in 250.
  receivingCategory_ =
      IsBlank(request_.to.category) ? c.Get(charge::billingCategory) : request_.to.category;
  if (rt >= 1 && rt <= 5) {
    // The argument asks for time adjustments in the log, which applies to time charges with the
    // history flag at "Y".
    MoveChargeRecord(rt == 1 && c.View(charge::time::timeHistoryFlag) == "Y");
  } else if (rt == 6 || rt == 7) {
    TransferSummary(rt);
  }
}

void TransferRun::MarkForBillingDifferently(int rt) {
  Record& c = charge();
  // Joins client, job and category behind the mark, so the text ends like "ABCD-1234-250".
  const std::string mark = std::string(kOriginMark) + c.Get(charge::clientCode) + "-" +
                           c.Get(charge::jobNumber) + "-" + c.Get(charge::billingCategory);
  auto markDescription = [&](Field description, size_t longest) {
    const std::string text = c.GetTrimmed(description);
    // The mark is added only where the trimmed text is short enough. A time description of 32
    // characters gets it; one of 33 stays as it is.
    if (text.size() <= longest) c.Set(description, text + " " + mark);
  };
  if (rt == static_cast<int>(ChargeType::kTime)) {
    namespace t = charge::time;
    // A time charge that already names an origin keeps it, so after a second transfer it still
    // points to the first job, and its description is not marked twice.
    if (c.IsBlank(t::fromClientCode)) {
      markDescription(t::description, kLongestMarkedTimeText);
      c.Set(t::fromClientCode, c.View(charge::clientCode));
      c.Set(t::fromJobNumber, c.View(charge::jobNumber));
      c.Set(t::fromBillingCategory, c.View(charge::billingCategory));
    }
    // Noted for every time charge, whether it was marked just now or on an earlier transfer.
    pendingAmount_ = NumericValue(c.View(t::billingAmount));
    pendingHours_ = NumericValue(c.View(t::hours));
  } else if ((rt == 2 || rt == 3) &&
             c.View(charge::billingStatus) != std::string(1, billing_status::kOpenPurchaseOrder)) {
    // Expense and purchase share the places of the description and amount.
    markDescription(charge::expense::description, kLongestMarkedOtherText);
    // Open purchase orders do not come here, so they stay unmarked and their pending amount
    // remains 0.
    pendingAmount_ = NumericValue(c.View(charge::expense::amount));
  }
}

// Puts the receiving key into the record in the buffer and rewrites it. The caller must have the
// right record current, and must look at the status, since the rewrite can be refused.
int16_t TransferRun::RekeyCharge() {
  Record& c = charge();
  c.Set(charge::clientCode, request_.to.client);
  c.Set(charge::jobNumber, request_.to.job);
  c.Set(charge::billingCategory, receivingCategory_);
  if (!pendingStatus_.empty()) {
    c.Set(charge::billingStatus, pendingStatus_);
    // Cleared once used, so that it cannot reach another record rewritten later.
    pendingStatus_.clear();
  }
  return CallDataFile(data_, DataFileId::kCharge, kRewriteRecord);
}

void TransferRun::MoveChargeRecord(bool timeHistory) {
  StampChangeTime(ctx_, charge());
  // A refused rewrite (a duplicate key at the receiving job, a charge
  // another workstation changed) leaves the charge where it was.
  if (RekeyCharge() != kStatusDone) return;
  ++count_;
  // Added only after the rewrite has succeeded. ApplyTransferredTotals later reads what has been
  // gathered here by the time the scan reaches the category's history summary.
  amountTotals_[sendingCategory_] += pendingAmount_;
  hoursTotals_[sendingCategory_] += pendingHours_;
  LogChargeChange(data_, beforeImage_, charge().bytes(), timeHistory);
}

void TransferRun::TransferSummary(int rt) {
  // Once a speculative job is involved, summaries stay where they are. The first flag covers a job
  // looked up on either side of the form.
  if (request_.speculativeJobSeen || request_.fromJobSpeculative) return;
  if (rt == 7 && request_.estimatesWanted) MergeEstimateSummary();
  if (rt == 6 && request_.historyWanted) MergeHistorySummary();
}

// Looks for the receiving job's summary of the given type and leaves it in the charge buffer when
// found. The buffer is overwritten either way, so callers must have saved what they need from the
// sending summary.
bool TransferRun::FindReceivingSummary(char recordType) {
  Record& c = charge();
  c.Blank();
  c.Set(charge::clientCode, request_.to.client);
  c.Set(charge::jobNumber, request_.to.job);
  c.Set(charge::billingCategory, receivingCategory_);
  c.Set(charge::recordType, std::string(1, recordType));
  c.Set(charge::chargeOrigin, std::string(1, kSummaryOrigin));
  if (CallDataFile(data_, DataFileId::kCharge, kReadFromKey) != kStatusDone) return false;
  // The first record from that key is the summary only when it is of the
  // same job, category and type.
  return c.View(charge::clientCode) == request_.to.client &&
         c.View(charge::jobNumber) == request_.to.job &&
         c.View(charge::billingCategory) == receivingCategory_ &&
         c.View(charge::recordType)[0] == recordType;
}

// Brings the sending summary back as the current record, using the before image for its key. A
// rewrite or delete that follows then applies to it and not to the record read last.
bool TransferRun::RereadSendingSummary() {
  Record& c = charge();
  c.Assign(beforeImage_);
  return CallDataFile(data_, DataFileId::kCharge, kReadByKey) == kStatusDone;
}

// Used when the receiving job has no such summary: the sending one gets the new key with its
// figures unchanged. False means it was not moved.
bool TransferRun::MoveWholeSummary() {
  if (!RereadSendingSummary()) return false;
  StampChangeTime(ctx_, charge());
  if (RekeyCharge() != kStatusDone) return false;
  LogChargeChange(data_, beforeImage_, charge().bytes(), false);
  return true;
}

// Expects the receiving summary in the buffer, lets the caller's function add the sending figures,
// and then deletes the sending summary. False means the receiving summary was not rewritten, and
// the sending one is then left alone.
bool TransferRun::MergeIntoReceiving(const std::function<void(Record&)>& add) {
  Record& c = charge();
  // The log needs the receiving summary's own earlier state; the before image member belongs to
  // the sending one.
  const std::string receivingBefore = c.bytes();
  add(c);
  StampChangeTime(ctx_, c);
  // The record already has this key, so setting it again changes nothing in it; what may change is
  // the status.
  if (RekeyCharge() != kStatusDone) return false;
  LogChargeChange(data_, receivingBefore, c.bytes(), false);
  // The sending summary goes only once its figures are in the receiving one.
  if (!RereadSendingSummary()) return true;
  if (CallDataFile(data_, DataFileId::kCharge, kDeleteRecord) == kStatusDone) {
    AddEntryLogRecord(data_, entry_action::kRemoved, beforeImage_);
  }
  return true;
}

void TransferRun::MergeEstimateSummary() {
  namespace e = charge::estimate;
  ++count_;
  const Record& c = charge();
  // Read out as numbers now, because the search below replaces the buffer that c refers to.
  const double amount = NumericValue(c.View(e::estimateAmount));
  const double quantity = NumericValue(c.View(e::estimateQuantity));
  if (!FindReceivingSummary(static_cast<char>('0' + static_cast<int>(ChargeType::kEstimate)))) {
    MoveWholeSummary();
    return;
  }
  // With 1000 in the sending summary and 250 in the receiving one, the receiving summary ends at
  // 1250; quantities are added in the same way.
  MergeIntoReceiving([&](Record& r) {
    r.SetRightAligned(e::estimateAmount,
                      MoneyText(amount + NumericValue(r.View(e::estimateAmount))));
    r.SetRightAligned(e::estimateQuantity,
                      MoneyText(quantity + NumericValue(r.View(e::estimateQuantity))));
  });
}

void TransferRun::MergeHistorySummary() {
  namespace h = charge::history;
  ++count_;
  const Record& c = charge();
  const double amount = NumericValue(c.View(h::historyAmount));
  const double hours = NumericValue(c.View(h::historyHours));
  // The start of the sending summary is saved before the buffer is reused; ApplyTransferredTotals
  // rebuilds a summary for the sending job from it.
  const std::string kept = c.bytes().substr(0, kSummaryHeaderLength);
  bool moved = false;
  if (!FindReceivingSummary(static_cast<char>('0' + static_cast<int>(ChargeType::kHistory)))) {
    moved = MoveWholeSummary();
  } else {
    moved = MergeIntoReceiving([&](Record& r) {
      r.SetRightAligned(h::historyAmount,
                        MoneyText(amount + NumericValue(r.View(h::historyAmount))));
      r.SetRightAligned(h::historyHours, MoneyText(hours + NumericValue(r.View(h::historyHours))));
    });
  }
  // Only a summary that really moved records its transferred totals; after a refused move they
  // would stand for figures that never left the sending job.
  if (moved) ApplyTransferredTotals(kept);
}

// Writes the amounts moved out of a category to both jobs, positive at the sending job and
// negative at the receiving one, so that the two cancel out. Corrections record no such totals.
void TransferRun::ApplyTransferredTotals(const std::string& keptHeader) {
  namespace h = charge::history;
  if (request_.correctionMode) return;
  Record& c = charge();
  c.Assign(keptHeader);
  // The kept header still has the sending category, which is the one the totals were gathered
  // under.
  const int category = CategoryIndex(c.View(charge::billingCategory));
  const double amount = amountTotals_[category];
  const double hours = hoursTotals_[category];

  // The sending job gets back a summary of the header, the reference and
  // what was moved out of it.
  c.SetRightAligned(h::transferredAmount, MoneyText(amount));
  c.SetRightAligned(h::transferredHours, MoneyText(hours));
  // A moved or deleted summary leaves its key free, so this one is added as a new record, not
  // rewritten.
  CallDataFile(data_, DataFileId::kCharge, kAddRecord);

  const char history = static_cast<char>('0' + static_cast<int>(ChargeType::kHistory));
  // The search replaces the buffer, so it comes after the sending job's record is written; amount
  // and hours are already in locals. If 500 was moved and the receiving summary showed 200
  // transferred, it now shows -300.
  if (FindReceivingSummary(history)) {
    c.SetRightAligned(h::transferredAmount,
                      MoneyText(NumericValue(c.View(h::transferredAmount)) - amount));
    c.SetRightAligned(h::transferredHours,
                      MoneyText(NumericValue(c.View(h::transferredHours)) - hours));
    CallDataFile(data_, DataFileId::kCharge, kRewriteRecord);
    return;
  }
  // Without a receiving summary a new one is built from blank, with nothing but its key, its
  // origin, the stamp and the two negative totals.
  c.Blank();
  // Stamped after the blanking, which would otherwise wipe the stamp.
  StampChangeTime(ctx_, c);
  c.Set(charge::clientCode, request_.to.client);
  c.Set(charge::jobNumber, request_.to.job);
  c.Set(charge::billingCategory, receivingCategory_);
  c.Set(charge::recordType, std::string(1, history));
  c.Set(charge::chargeOrigin, std::string(1, kSummaryOrigin));
  c.SetRightAligned(h::transferredAmount, MoneyText(-amount));
  c.SetRightAligned(h::transferredHours, MoneyText(-hours));
  CallDataFile(data_, DataFileId::kCharge, kAddRecord);
}

}  // namespace pb
