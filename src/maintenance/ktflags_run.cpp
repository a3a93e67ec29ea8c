// KTFLAGS's status change over PBMASTER: the choice of each charge, its new
// status and profit-reporting categories, the log, and the scan.
#include "maintenance/ktflags_run.h"

#include "data/numeric_text.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "frame/money_text.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "maintenance/charge_changes.h"
#include "maintenance/maintenance_files.h"

namespace pb {

namespace {

// Gives a new billing status to the charges that match a request and counts the ones rewritten.
// Run clears the display and starts ScanCharges, which walks the charge file in key order from the
// requested client; a charge that SelectChargeForStatusChange accepts goes to LogStatusChange,
// which stamps it, has ChangeChargeStatus alter it, rewrites it and logs it. These steps work on
// the one charge buffer of the data context, so a read of that file replaces the record in hand.
// The scan therefore settles where to go on before it lets a charge be rewritten.
constexpr int kCategoryRow = 9;   // field 3
constexpr int kToStatusRow = 12;  // field 5
constexpr int kNothingRow = 21;
constexpr int kProgressRow = 23;
constexpr int kProgressColumn = 18;
constexpr int kCompanionColumn = 46;
constexpr int kProfitNameColumn = 39;

bool IsNonBilling(char status) {
  return status == billing_status::kNonBilling || status == billing_status::kCancelled;
}

}  // namespace

bool CrossesNonBilling(char fromStatus, char toStatus) {
  // Both statuses are reduced to yes or no first, so "N" to "C" is no crossing, while "B" to "N"
  // or "C" to "B" is one.
  return IsNonBilling(fromStatus) != IsNonBilling(toStatus);
}

bool SelectChargeForStatusChange(const Record& c, const StatusChangeRequest& r) {
  const char status = c.View(charge::billingStatus)[0];
  const char quote = c.View(charge::quoteFlag)[0];
  if (status == billing_status::kDeleted) return false;
  if (r.toStatus == billing_status::kApplyToQuote) {
    if (quote == kQuoteFlag) return false;
    if (c.View(charge::recordType) < std::string_view("4")) return false;
  }
  // A charge flagged "P" can receive the open purchase order status and nothing else.
  if (quote == 'P' && r.toStatus != billing_status::kOpenPurchaseOrder) return false;
  // A quote takes only a status found in kQuoteStatuses: "H" passes, "N" is refused.
  if (quote == kQuoteFlag && kQuoteStatuses.find(r.toStatus) == std::string_view::npos) {
    return false;
  }
  // With a blank job the scan runs through the whole client without testing the category, so this
  // test is what holds the change to the requested one.
  if (!IsBlank(r.category) && c.View(charge::billingCategory) != r.category) return false;
  if (NumericValue(c.View(charge::recordType)) > 3) return false;
  return status == r.fromStatus;
}

void ChangeChargeStatus(Record& c, const StatusChangeRequest& r,
                        const CategoryProfitDefaults& defaults) {
  c.Set(charge::billingStatus, std::string(1, r.toStatus));
  // What follows depends on the request's two statuses, not on the record, whose old status has
  // just been overwritten. Leaving "C" is tested before entering it.
  const bool fromCancelled = r.fromStatus == billing_status::kCancelled;
  const bool toCancelled = r.toStatus == billing_status::kCancelled;
  // Each of the three kinds keeps its profit category in a field of its own, so the record type
  // decides which field may be written. Another type gets the new status alone.
  switch (static_cast<int>(NumericValue(c.View(charge::recordType)))) {
    case 1:
      if (fromCancelled) {
        c.Set(charge::time::profitCategory, defaults.profitCategory);
      } else if (toCancelled) {
        c.Set(charge::time::profitCategory, r.timeProfitCategory);
      }
      break;
    case 2:
      if (fromCancelled) {
        c.Set(charge::expense::profitCategory, defaults.profitCategory);
      } else if (toCancelled) {
        c.Set(charge::expense::profitCategory, r.expenseProfitCategory);
      }
      break;
    case 3:
      if (fromCancelled) {
        // A purchase has two profit categories. Coming out of "C" they take separate defaults, the
        // second one the markup default; going into "C" both get the single category entered for
        // purchases.
        c.Set(charge::purchase::profitCategory, defaults.profitCategory);
        c.Set(charge::purchase::secondProfitCategory, defaults.markupProfitCategory);
      } else if (toCancelled) {
        c.Set(charge::purchase::profitCategory, r.purchaseProfitCategory);
        c.Set(charge::purchase::secondProfitCategory, r.purchaseProfitCategory);
      }
      break;
    default:
      break;
  }
  // Only "1" is turned into "2"; a charge in another posting state keeps it.
  if (c.View(charge::postingState) == "1") c.Set(charge::postingState, "2");
}

StatusChangeRun::StatusChangeRun(ProgramContext& ctx, DataContext& data,
                                 const StatusChangeRequest& request)
    : ctx_(ctx), data_(data), request_(request) {}

Record& StatusChangeRun::charge() {
  return data_.buffer(DataFileId::kCharge);
}

int StatusChangeRun::Run() {
  ClearStatusDisplay();
  count_ = 0;
  ScanCharges();
  // An empty run shows its own message first and then still goes on to the count below, which
  // reads zero.
  if (count_ == 0) {
    ctx_.env.sound->Beep();
    SetPromptColours(ctx_);
    ctx_.messageText = std::string(kNothingChanged);
    DisplayMessage(ctx_, kNothingRow, ctx_.messageText);
    ClearAndShowMessage(ctx_);
  }
  ClearMessageLines(ctx_);
  SetPromptColours(ctx_);
  ctx_.messageText = NumberText(count_) + std::string(kRecordsChanged);
  ShowMessageAtCursor(ctx_);
  WaitForEnterOrEscape(ctx_);
  SetNormalColours(ctx_);
  ClearRow(ctx_, kProgressRow);
  ClearRow(ctx_, kNothingRow);
  return count_;
}

void StatusChangeRun::ClearStatusDisplay() {
  SetNormalColours(ctx_);
  // Rows 7 to 9 lose what stands from column 46 on, while the entries to the left stay; the loop
  // below clears rows 10, 11, 13 and 14 whole.
  for (int row = kCategoryRow - 2; row <= kCategoryRow; ++row) {
    ClearColumns(ctx_, row, kCompanionColumn, 80);
  }
  for (int row : {kCategoryRow + 1, kCategoryRow + 2, kToStatusRow + 1, kToStatusRow + 2}) {
    ClearRow(ctx_, row);
  }
  // Fields 6 and 7 (column 35): their categories' names from column 39.
  for (int row : {16, 17}) ClearColumns(ctx_, row, kProfitNameColumn, 74);
}

void StatusChangeRun::ScanCharges() {
  Record& c = charge();
  // Parts of the key that the request leaves blank stay blank, so the read starts at the beginning
  // of the client or of the job.
  c.Blank();
  c.Set(charge::clientCode, request_.client);
  c.Set(charge::jobNumber, request_.job);
  c.Set(charge::billingCategory, request_.category);
  c.Set(charge::billingStatus, std::string(1, request_.fromStatus));
  if (CallDataFile(data_, DataFileId::kCharge, kReadFromKey) != kStatusDone) return;
  bool goOn = MatchesStatusKey();
  while (goOn) {
    int16_t status = kStatusDone;
    if (SelectChargeForStatusChange(c, request_)) {
      bool held = false;
      int32_t nextPosition = 0;
      std::string nextKey;
      // The place to go on from is fetched before the rewrite: step to the next charge, take its
      // bookmark, step back. A failed step forward means there is no next charge to hold.
      if (CallDataFile(data_, DataFileId::kCharge, kReadNext) == kStatusDone) {
        CallDataFile(data_, DataFileId::kCharge, kGetBookmark);
        // Later file calls use the same call block, so position and key are copied out here and
        // put back just before the bookmark is read.
        nextPosition = data_.call.recordCount;
        nextKey = data_.call.keyValue;
        held = true;
        if (CallDataFile(data_, DataFileId::kCharge, kReadPrevious) != kStatusDone) {
          // Without the step back the buffer would not hold the selected charge, and the rewrite
          // would go to another one, so the run stops.
          throw RunTimeError(kScanLostPlace, "PBMASTER");
        }
      }
      LogStatusChange();
      SetNormalColours(ctx_);
      ctx_.screen.Write(kProgressRow, kProgressColumn,
                        "Client " + request_.client + " job " + c.Get(charge::jobNumber) +
                            " billing category " + c.Get(charge::billingCategory) + " changed.",
                        ctx_.currentAttribute);
      if (held) {
        data_.call.recordCount = nextPosition;
        data_.call.keyValue = nextKey;
        status = CallDataFile(data_, DataFileId::kCharge, kReadBookmark);
      } else {
        // No charge was held, so the loop ends after this one.
        status = kStatusEndOrNotFound;
      }
    } else {
      // Nothing was rewritten here, so a plain step to the next charge is enough.
      status = CallDataFile(data_, DataFileId::kCharge, kReadNext);
    }
    goOn = status == kStatusDone && MatchesStatusKey();
  }
}

// Tells whether the scan is still inside the requested part of the file. A blank job ends the test
// at the client: ending at a category there would stop the scan within the first job and leave out
// the client's others.
bool StatusChangeRun::MatchesStatusKey() {
  const Record& c = charge();
  if (c.View(charge::clientCode) != request_.client) return false;
  if (IsBlank(request_.job)) return true;
  if (c.View(charge::jobNumber) != request_.job) return false;
  return IsBlank(request_.category) || c.View(charge::billingCategory) == request_.category;
}

// Reads each category once per run and answers from the map afterwards. A category that cannot be
// read is kept too, with two empty strings. The answer stays valid when more are added, because a
// map does not move its elements.
const CategoryProfitDefaults& StatusChangeRun::DefaultsOf(const std::string& category) {
  auto it = defaults_.find(category);
  if (it != defaults_.end()) return it->second;
  Record& record = data_.buffer(DataFileId::kBillingCategory);
  record.Set(billing_category::categoryCode, category);
  CategoryProfitDefaults found;
  if (CallDataFile(data_, DataFileId::kBillingCategory, kReadByKey) == kStatusDone) {
    found = {record.Get(billing_category::defaultProfitCategory),
             record.Get(billing_category::markupProfitCategory)};
  }
  return defaults_.emplace(category, found).first->second;
}

void StatusChangeRun::LogStatusChange() {
  Record& c = charge();
  // Copied before the stamp and the change, so that the log gets the charge as it was read.
  const std::string before = c.bytes();
  // Charges leaving "C" take their own billing category's defaults.
  const CategoryProfitDefaults defaults = request_.fromStatus == billing_status::kCancelled
                                              ? DefaultsOf(c.Get(charge::billingCategory))
                                              : CategoryProfitDefaults{};
  StampChangeTime(ctx_, c);
  ChangeChargeStatus(c, request_, defaults);
  // A refused rewrite is neither counted nor logged.
  if (CallDataFile(data_, DataFileId::kCharge, kRewriteRecord) != kStatusDone) return;
  ++count_;
  // Adjustments need all three: a time charge, its history flag at "Y", and a crossing. A change
  // from "N" to "C" is logged without them.
  const bool timeAdjustments = NumericValue(c.View(charge::recordType)) == 1 &&
                               c.View(charge::time::timeHistoryFlag) == "Y" &&
                               CrossesNonBilling(request_.fromStatus, request_.toStatus);
  LogChargeChange(data_, before, c.bytes(), timeAdjustments);
}

}  // namespace pb
