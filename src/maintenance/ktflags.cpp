// KTFLAGS's hooks: set-up, files, field checks, look-ups and the run.
#include "maintenance/ktflags.h"

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "forms/confirm_record_done.h"
#include "forms/form_engine.h"
#include "frame/file_handles.h"
#include "frame/money_text.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "maintenance/charge_changes.h"
#include "maintenance/charge_lookups.h"
#include "maintenance/ktflags_form.h"
#include "maintenance/ktflags_run.h"
#include "maintenance/maintenance_files.h"

namespace pb {

namespace {

namespace fld = ktflags_field;

constexpr int kHandleCount = 40;
constexpr int kCompanionColumn = 46;
constexpr int kCompanionLastColumn = 74;
constexpr size_t kJobTitleShown = 32;
constexpr size_t kProfitNameShown = 25;
// The required mark and a profit-reporting category's name stand four
// columns after the start of fields 6 to 8 (the name over the mark).
constexpr int kBesideFieldOffset = 4;

}  // namespace

std::string SameStatusMessage() {
  const std::string q(1, '"');
  return " The " + q + "From" + q + " and " + q + "To" + q +
         " Billing status are the same.  Press <Esc>.";
}

Ktflags::Ktflags() : FormProgram(StatusChangeForm()) {}

bool Ktflags::ProfitReportingInstalled(const FormEngine& e) const {
  return e.ctx.block.profitReportingInstalled != 0;
}

// Keeps the caller's title for OnProgramExit to put back, and names the caller as the next
// program. If the file handles cannot be had, the program stops with a run-time error before any
// file is opened.
void Ktflags::SetUpProgram(FormEngine& e) {
  e.ctx.block.programName = "KTFLAGS";
  e.ctx.block.nextProgram = e.ctx.block.callerProgram;
  callerTitle_ = e.ctx.block.programTitle;
  if (SetFileHandleCount(e.ctx, kHandleCount) != 0) throw RunTimeError(kHandleTableFailed);
  e.statusWord = kProceed;
  e.singleRecordMode = true;
}

void Ktflags::OpenProgramFiles(FormEngine& e) {
  DataContext& data = e.data;
  CallDataFile(data, DataFileId::kCharge, kOpen);
  // This read only finds out whether the charge file yields a record. Any status but done counts
  // as an empty file: the message is shown, the start is refused and the other files stay
  // unopened.
  if (CallDataFile(data, DataFileId::kCharge, kReadFromKey) != kStatusDone) {
    e.ctx.messageText = "The Time & Billing file is empty refer to manual.  Press <Esc>.";
    e.statusWord = kReject;
    e.ctx.env.sound->Beep();
    ShowMessageAndWait(e.ctx);
    return;
  }
  for (DataFileId id :
       {DataFileId::kClient, DataFileId::kJob, DataFileId::kBillingCategory, DataFileId::kControl,
        DataFileId::kProfitCategory, DataFileId::kTimeAdjustment}) {
    CallDataFile(data, id, kOpen);
  }
  // The control record supplies the category ranges and the two default profit categories. They
  // are copied into members here because the later field checks work from those, not from the
  // buffer.
  CallDataFile(data, DataFileId::kControl, kReadFirst);
  const Record& control = data.buffer(DataFileId::kControl);
  ranges_ = CategoryRangesOf(control);
  expenseDefault_ = control.Get(control::defaultProfitCategory1);
  purchaseDefault_ = control.Get(control::defaultProfitCategory2);
  // The create's status is not tested: a log that cannot be made shows at
  // the first add.
  OpenOrCreateEntryLog(data);
  e.statusWord = kProceed;
}

void Ktflags::CloseProgramFiles(FormEngine& e) {
  e.statusWord = kProceed;
  for (DataFileId id :
       {DataFileId::kCharge, DataFileId::kClient, DataFileId::kJob, DataFileId::kBillingCategory,
        DataFileId::kControl, DataFileId::kProfitCategory, DataFileId::kTimeAdjustment,
        DataFileId::kEntryLog}) {
    CallDataFile(e.data, id, kClose);
  }
}

// Every change starts with all fields blank, each brought to its own length by SetField.
void Ktflags::PrepareChange(FormEngine& e) {
  for (int i = 1; i <= e.fieldCount; ++i) SetField(e, i, "");
  e.statusWord = kProceed;
}

void Ktflags::OnProgramExit(FormEngine& e) {
  e.ctx.block.programTitle = callerTitle_;
  SetFileHandleCount(e.ctx, 0);
  e.statusWord = kProceed;
}

void Ktflags::CallMainFile(FormEngine& e) {
  e.data.call.status = 0;
  e.data.call.keyNumber = 0;
  CallDataFile(e.data, DataFileId::kCharge);
}

// Values go into the form through here so that they fit the field's length, whatever the length of
// the text passed in.
void Ktflags::SetField(FormEngine& e, int field, std::string_view value) {
  e.fieldValue[field] = FitToWidth(std::string(value), e.field[field].length);
}

// DisplayField draws the field that e.I points to, so the index is borrowed and put back. Callers
// use this while another field is being checked, and the engine would otherwise go on from the
// wrong field.
void Ktflags::DisplayFieldAt(FormEngine& e, int field) {
  const int16_t kept = e.I;
  e.I = static_cast<int16_t>(field);
  e.DisplayField();
  e.I = kept;
}

// A field can be refused in two ways: look-ups return a status, which the last line turns into a
// reject, while CheckToStatus sets the status word itself and leaves the status at done. The From
// status has no check here beyond the letters its form entry allows.
void Ktflags::CheckChangeField(FormEngine& e) {
  e.statusWord = kProceed;
  SetNormalColours(e.ctx);
  int16_t status = kStatusDone;
  switch (e.I) {
    case fld::kClient:
    case fld::kJob:
      status = ShowStatusCompanion(e);
      break;
    case fld::kCategory:
      // The companion look-up runs first and its status is passed on, so the kind is worked out
      // only for a category that was found.
      status = DetermineStatusCategoryKind(e, ShowStatusCompanion(e));
      break;
    case fld::kToStatus:
      CheckToStatus(e);
      break;
    case fld::kExpenseProfit:
    case fld::kPurchaseProfit:
    case fld::kTimeProfit:
      status = CheckProfitCategory(e);
      break;
    default:
      break;
  }
  if (status != kStatusDone) e.statusWord = kReject;
}

// Sets three members that the To status check uses later: the kind, its digit and the profit
// category to propose. A miscellaneous expense category, for example, gives digit 2 and the
// expense default. A blank category is accepted and leaves the kind empty.
int16_t Ktflags::DetermineStatusCategoryKind(FormEngine& e, int16_t lookupStatus) {
  ProgramContext& ctx = e.ctx;
  categoryKind_.clear();
  // A failed look-up is handed back unchanged, without the message about unsupported kinds.
  if (lookupStatus != kStatusDone) return lookupStatus;
  const std::string& category = e.fieldValue[fld::kCategory];
  if (IsBlank(category)) {
    proposedProfitCategory_ = std::string(kTimeProfitDefault);
    // No kind, so a cancel proposes no category of a kind entered before.
    statusKindDigit_ = ' ';
    return kStatusDone;
  }
  // A category outside the ranges gives an empty optional, which equals none of the strings and so
  // ends in the last branch. That branch returns, so the optional holds a value where it is
  // dereferenced below.
  const std::optional<std::string> kind = DetermineRangeType(ranges_, category);
  if (kind == std::string(1, category_range::kTime)) {
    statusKindDigit_ = '1';
    proposedProfitCategory_ = std::string(kTimeProfitDefault);
  } else if (kind == std::string(1, category_range::kMiscellaneousExpense)) {
    statusKindDigit_ = '2';
    proposedProfitCategory_ = expenseDefault_;
  } else if (kind == std::string(1, category_range::kOutsidePurchase)) {
    statusKindDigit_ = '3';
    proposedProfitCategory_ = purchaseDefault_;
  } else {
    // The two message lines take the rows under the category, 10 and 11 for a field on row 9, and
    // both are cleared after the key press. The not-found status makes the caller refuse the field
    // just as it does for an unknown category.
    const int row = e.field[fld::kCategory].row;
    SetPromptColours(ctx);
    DisplayMessage(ctx, row + 1, std::string(kStatusCategoryKind1));
    DisplayMessage(ctx, row + 2, std::string(kStatusCategoryKind2));
    FlushKeyboard(ctx);
    WaitForEnterOrEscape(ctx);
    SetNormalColours(ctx);
    ClearRow(ctx, row + 1);
    ClearRow(ctx, row + 2);
    return kStatusEndOrNotFound;
  }
  categoryKind_ = *kind;
  return kStatusDone;
}

// Changes the engine's field table, so the type lasts until the next To status check sets it
// again.
void Ktflags::SetProfitFieldType(FormEngine& e, int16_t type) {
  for (int i : {fld::kExpenseProfit, fld::kPurchaseProfit, fld::kTimeProfit}) {
    e.field[i].fieldType = type;
  }
}

// Three cases. Cancelling opens the profit fields and fills in the defaults; moving charges out of
// cancelled opens them and keeps their contents; any other change makes them display-only and
// empties them. All three fields are redrawn at the end because values or types may have changed.
void Ktflags::CheckToStatus(FormEngine& e) {
  const char to = e.fieldValue[fld::kToStatus][0];
  const char from = e.fieldValue[fld::kFromStatus][0];
  if (to == billing_status::kCancelled) {
    // The defaults go in before the pair is checked, because a field that has a value gets no
    // required mark.
    SetField(e, fld::kExpenseProfit, expenseDefault_);
    SetField(e, fld::kPurchaseProfit, purchaseDefault_);
    SetField(e, fld::kTimeProfit, kTimeProfitDefault);
    SetProfitFieldType(e, kNumericField);
    CheckStatusPair(e);
  } else if (from == billing_status::kCancelled) {
    SetProfitFieldType(e, kNumericField);
    CheckStatusPair(e);
  } else {
    SetProfitFieldType(e, kDisplayOnlyField);
    CheckStatusPair(e);
    for (int i : {fld::kExpenseProfit, fld::kPurchaseProfit, fld::kTimeProfit}) SetField(e, i, "");
  }
  for (int i : {fld::kExpenseProfit, fld::kPurchaseProfit, fld::kTimeProfit}) DisplayFieldAt(e, i);
}

// Equal statuses are refused with a message two rows below the To field, row 14 for row 12, and
// the requirements stay as they were. A valid pair sets the requirements and redraws the prompt
// and marks.
void Ktflags::CheckStatusPair(FormEngine& e) {
  ProgramContext& ctx = e.ctx;
  const int messageRow = e.field[fld::kToStatus].row + 2;
  const char to = e.fieldValue[fld::kToStatus][0];
  if (e.fieldValue[fld::kFromStatus][0] == to) {
    e.statusWord = kReject;
    SetPromptColours(ctx);
    DisplayMessage(ctx, messageRow, SameStatusMessage());
    FlushKeyboard(ctx);
    WaitForEnterOrEscape(ctx);
    ClearRow(ctx, messageRow);
  } else {
    // This must come before the companion and the prompt, since both read the required flags it
    // sets.
    SetProfitCategoryRequirements(e);
    ClearRow(ctx, messageRow);
    ShowStatusCompanion(e);
    // The cancel prompt and the marks follow the new requirements at once: with profit reporting
    // the companion of the To status draws nothing, so stale or missing marks would mislead (a
    // field with a value shows its category's name there instead).
    for (int i : {fld::kExpenseProfit, fld::kPurchaseProfit, fld::kTimeProfit}) {
      if (!IsBlank(e.fieldValue[i])) continue;
      // Clears exactly the width of the mark: for a field in column 35 its five characters stand
      // in columns 39 to 43. Fields with a value are skipped so that the category name beside them
      // survives.
      ClearColumns(
          ctx, e.field[i].row, e.field[i].column + kBesideFieldOffset,
          e.field[i].column + kBesideFieldOffset + static_cast<int>(kRequiredMarker.size()) - 1);
    }
    ShowProfitCategoryPrompt(e);
  }
  // Both the message and the prompt can leave the prompt colours set, so the normal ones are
  // restored before the fields are drawn.
  SetNormalColours(ctx);
  if (to == billing_status::kCancelled) {
    // Only the field of the entered category's kind receives the proposal: digit 1 goes to the
    // time field, 2 to expense, 3 to purchase. With no kind the result is 0, and the values
    // already in the fields remain.
    const int field = statusKindDigit_ == '1'   ? fld::kTimeProfit
                      : statusKindDigit_ == '2' ? fld::kExpenseProfit
                      : statusKindDigit_ == '3' ? fld::kPurchaseProfit
                                                : 0;
    if (field != 0) SetField(e, field, proposedProfitCategory_);
    for (int i : {fld::kExpenseProfit, fld::kPurchaseProfit, fld::kTimeProfit}) {
      DisplayFieldAt(e, i);
    }
  }
}

// Both flags are cleared first, so a requirement from an earlier To status cannot linger. They are
// set again only when profit reporting is installed and the charges are being cancelled.
void Ktflags::SetProfitCategoryRequirements(FormEngine& e) {
  FormField& expense = e.field[fld::kExpenseProfit];
  FormField& purchase = e.field[fld::kPurchaseProfit];
  expense.required = 0;
  purchase.required = 0;
  if (!ProfitReportingInstalled(e) ||
      e.fieldValue[fld::kToStatus][0] != billing_status::kCancelled) {
    return;
  }
  // Without a category the change is not limited to one kind, so both expense and purchase need a
  // profit category. With one, only the matching field is required; a time category requires
  // neither, as no branch applies.
  if (IsBlank(e.fieldValue[fld::kCategory])) {
    expense.required = 1;
    purchase.required = 1;
  } else if (categoryKind_ == std::string(1, category_range::kMiscellaneousExpense)) {
    expense.required = 1;
    SetField(e, fld::kExpenseProfit, proposedProfitCategory_);
    DisplayFieldAt(e, fld::kExpenseProfit);
  } else if (categoryKind_ == std::string(1, category_range::kOutsidePurchase)) {
    purchase.required = 1;
    SetField(e, fld::kPurchaseProfit, proposedProfitCategory_);
    DisplayFieldAt(e, fld::kPurchaseProfit);
  }
}

// A blank value passes this check even in a required field. Otherwise the name found is written
// beside the field, cut to 25 characters, and the look-up's status decides whether the value is
// accepted.
int16_t Ktflags::CheckProfitCategory(FormEngine& e) {
  const std::string& value = e.fieldValue[e.I];
  if (!ProfitReportingInstalled(e) || IsBlank(value)) return kStatusDone;
  const FieldLookup found = LookUpProfitCategory(e.data, value);
  e.ctx.screen.Write(e.field[e.I].row, e.field[e.I].column + kBesideFieldOffset,
                     found.companion.substr(0, kProfitNameShown), e.ctx.currentAttribute);
  return found.status;
}

void Ktflags::SetUpFieldLookup(FormEngine& e) {
  e.data.call.keyNumber = 0;
  // Cleared for each field so that limits set for one look-up do not narrow the next. Jobs are
  // then limited to the entered client, and categories to the minimum and maximum of their form
  // entry.
  e.lookupKey1.clear();
  e.lookupKey2.clear();
  e.lookupKey3.clear();
  switch (e.I) {
    case fld::kClient:
      e.SetLookupFile(DataFileId::kClient);
      break;
    case fld::kJob:
      e.SetLookupFile(DataFileId::kJob);
      e.lookupKey1 = e.fieldValue[fld::kClient];
      break;
    case fld::kCategory:
      e.SetLookupFile(DataFileId::kBillingCategory);
      e.lookupKey2 = e.field[fld::kCategory].minValue;
      e.lookupKey3 = e.field[fld::kCategory].maxValue;
      break;
    case fld::kExpenseProfit:
    case fld::kPurchaseProfit:
    case fld::kTimeProfit:
      e.SetLookupFile(DataFileId::kProfitCategory);
      break;
    default:
      break;
  }
  e.statusWord = kProceed;
}

// The look-up's status is dropped on purpose: this hook only shows the companion, and an unknown
// key must not refuse the field here.
void Ktflags::ShowFieldCompanion(FormEngine& e) {
  ShowStatusCompanion(e);
  e.statusWord = kProceed;
}

// Draws nothing unless expense or purchase is required. The marks depend on the expense flag
// alone, and when it is set they go beside each of the three fields that is still blank.
void Ktflags::ShowProfitCategoryPrompt(FormEngine& e) {
  ProgramContext& ctx = e.ctx;
  const bool expenseRequired = e.field[fld::kExpenseProfit].required != 0;
  if (!expenseRequired && e.field[fld::kPurchaseProfit].required == 0) return;
  SetNormalColours(ctx);
  DisplayMessage(ctx, e.field[fld::kToStatus].row + 2, std::string(kCancelPrompt));
  SetPromptColours(ctx);
  if (!expenseRequired) return;
  for (int i : {fld::kExpenseProfit, fld::kPurchaseProfit, fld::kTimeProfit}) {
    if (!IsBlank(e.fieldValue[i])) continue;  // its category's name stands there
    ctx.screen.Write(e.field[i].row, e.field[i].column + kBesideFieldOffset, kRequiredMarker,
                     ctx.currentAttribute);
  }
}

// Shows the text that belongs to the current field and returns the look-up's status, or done when
// nothing had to be looked up. It works on e.I, so the index must point to the field meant.
int16_t Ktflags::ShowStatusCompanion(FormEngine& e) {
  ProgramContext& ctx = e.ctx;
  const int i = e.I;
  if (i < 1 || i > e.fieldCount) return kStatusDone;
  SetNormalColours(ctx);
  e.data.call.keyNumber = 0;
  const std::string& value = e.fieldValue[i];
  const int row = e.field[i].row;
  const bool profitField = i >= fld::kExpenseProfit && i <= fld::kTimeProfit;
  const int column = profitField ? e.field[i].column + kBesideFieldOffset : kCompanionColumn;
  if (IsBlank(value)) {
    // The two status fields are left out because they share row 12: clearing columns 46 to 74
    // there would wipe the To status in column 54.
    if (i <= fld::kCategory || profitField) {
      ClearColumns(ctx, row, column, kCompanionLastColumn);
    }
    if (profitField && e.field[fld::kExpenseProfit].required != 0) {
      SetPromptColours(ctx);
      ctx.screen.Write(row, column, kRequiredMarker, ctx.currentAttribute);
      SetNormalColours(ctx);
    }
    return kStatusDone;
  }
  int16_t status = kStatusDone;
  // Writes the found text and keeps its status for the return; a width of npos shows the text
  // uncut.
  auto show = [&](const FieldLookup& found, size_t width) {
    ctx.screen.Write(row, column, found.companion.substr(0, width), ctx.currentAttribute);
    status = found.status;
  };
  if (i == fld::kClient) {
    show(LookUpClient(e.data, value), std::string::npos);
  } else if (i == fld::kJob) {
    show(LookUpJob(e.data, e.fieldValue[fld::kClient], value, kStatusJobClosed), kJobTitleShown);
  } else if (i == fld::kCategory) {
    show(LookUpCategory(e.data, value), std::string::npos);
  }
  // For the To status with profit reporting, CheckStatusPair draws the prompt itself after
  // removing old marks, so it is not drawn here.
  if (i != fld::kToStatus || !ProfitReportingInstalled(e)) ShowProfitCategoryPrompt(e);
  if (profitField && ProfitReportingInstalled(e)) {
    show(LookUpProfitCategory(e.data, value), kProfitNameShown);
  }
  return status;
}

void Ktflags::CompleteRecord(FormEngine& e) {
  StatusChangeRequest request;
  request.client = e.fieldValue[fld::kClient];
  request.job = e.fieldValue[fld::kJob];
  request.category = e.fieldValue[fld::kCategory];
  request.fromStatus = e.fieldValue[fld::kFromStatus][0];
  request.toStatus = e.fieldValue[fld::kToStatus][0];
  request.expenseProfitCategory = e.fieldValue[fld::kExpenseProfit];
  request.purchaseProfitCategory = e.fieldValue[fld::kPurchaseProfit];
  request.timeProfitCategory = e.fieldValue[fld::kTimeProfit];
  // If the user does not confirm, nothing is run and the entries stay in the form.
  if (!ConfirmRecordDone(e)) return;
  StatusChangeRun(e.ctx, e.data, request).Run();

  // Ready for the next change: the client and job stay.
  e.statusWord = kReject;
  SetNormalColours(e.ctx);
  // Starts at the category, field 3, so that fields 1 and 2 keep the client and job for the next
  // change.
  for (int i = fld::kCategory; i <= fld::kTimeProfit; ++i) SetField(e, i, "");
  e.ctx.messageText.clear();
  ClearAndShowMessage(e.ctx);
  e.RedisplayFields();
}

}  // namespace pb
