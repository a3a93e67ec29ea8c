// KTCLASS1's hooks: set-up, the entry's preparation, the range and mapping
// rules, the work of the two phases and the choice of the next program.
#include "utilities/ktclass1.h"

#include "data/data_file_routines.h"
#include "data/index_definition.h"
#include "data/numeric_text.h"
#include "data/records/category_control_records.h"
#include "forms/confirm_record_done.h"
#include "frame/frame_constants.h"
#include "frame/money_text.h"
#include "frame/screen_services.h"
#include "utilities/ktclass1_form.h"

namespace pb {

namespace f = ktclass1_field;

namespace {

constexpr int kMessageRow = 22;
constexpr int kRangesClearFirstRow = 11;
constexpr int kCompletionToneFrequency = 1200;
constexpr int kHalfTickMilliseconds = 27;
// These are the numbers of the run-time errors raised when PBCTLNEW cannot be created or its
// record cannot be added.
constexpr int kNewControlNotCreated = 99;
constexpr int kNewControlNotWritten = 98;

const int kNewRangeFields[] = {f::kNewRetainer,
                               f::kNewTimeLow,
                               f::kNewTimeHigh,
                               f::kNewFinishedServiceLow,
                               f::kNewFinishedServiceHigh,
                               f::kNewExpenseLow,
                               f::kNewExpenseHigh,
                               f::kNewPurchaseLow,
                               f::kNewPurchaseHigh,
                               f::kNewAdvanceBilling};

// Leaves the normal colours set, so a caller that shows a message afterwards must choose its
// colours after the clearing.
void ClearRow(ProgramContext& ctx, int row) {
  SetNormalColours(ctx);
  ctx.screen.Write(row, 1, kBlankLine, ctx.currentAttribute);
}

// Copies the state of the failed call into the error, so it must be built before another file call
// changes that state.
RunTimeError NewControlError(int number, const FileManagerCall& call) {
  return RunTimeError(
      number, "PBCTLNEW",
      FileContext{call.status, call.secondaryStatus, call.operation, call.fileName});
}

}  // namespace

std::string AlreadyAssignedMessage(const std::string& category) {
  return "Billing Category " + category + " has already been assigned.";
}

Ktclass1::Ktclass1() : FormProgram(Ktclass1Form()) {}

void Ktclass1::SetUpProgram(FormEngine& e) {
  HandoverBlock& block = e.ctx.block;
  block.programName = "KTCLASS1";
  // The caller is the default successor; only a later step of the conversion replaces it.
  block.nextProgram = block.callerProgram;
  savedTitle_ = block.programTitle;
  e.singleRecordMode = true;
  rangesPhase_ = true;
  e.statusWord = kProceed;
}

// The call block is shared by all files, so the operation is set anew before each call.
void Ktclass1::CloseProgramFiles(FormEngine& e) {
  DataContext& data = e.data;
  data.call.operation = kClose;
  CallMainFile(e);
  data.call.operation = kClose;
  CallDataFile(data, DataFileId::kBillingCategory);
  data.call.operation = kClose;
  CallDataFile(data, DataFileId::kControl);
  data.call.operation = kClose;
  CallDataFile(data, DataFileId::kNewControl);
  data.call.operation = kClose;
  // Despite its name, OpenCategoryMapFile carries out whatever operation the call block holds: a
  // close here, an added record in WriteCategoryMap.
  OpenCategoryMapFile(data);
  e.statusWord = kProceed;
}

void Ktclass1::OnRunTimeError(ProgramContext& ctx, const RunTimeError& /*error*/) {
  abandoned_ = true;
  exitHandled_ = true;
  ctx.block.nextProgram = ctx.block.callerProgram;
}

// The order of the tests decides the next program. Finishing a stopped step 3 comes first, then an
// abandoned entry, which returns to the caller without a prompt. A conversion ended by
// FinishConversion has abandoned_ cleared and so reaches the completion prompt. The saved title is
// put back on every path.
void Ktclass1::OnProgramExit(FormEngine& e) {
  ProgramContext& ctx = e.ctx;
  ctx.block.programTitle = savedTitle_;
  if (finishStepThree_) {
    ctx.block.nextProgram = kConversionStep3Program;
    exitHandled_ = true;
    return;
  }
  if (abandoned_) {
    ctx.block.nextProgram = ctx.block.callerProgram;
    exitHandled_ = true;
    return;
  }
  // A repeated call must not sound the tone and ask again, nor change the next program already
  // chosen.
  if (exitHandled_) return;
  exitHandled_ = true;
  ctx.block.nextProgram = kConversionStep2;
  ctx.env.sound->Tone(kCompletionToneFrequency, kHalfTickMilliseconds);
  SetNormalColours(ctx);
  ctx.messageText = kConversionCompleteMessage;
  ctx.screen.cursor().row = kMessageRow;
  ShowMessageAtCursor(ctx);
  WaitForEnterOrEscape(ctx);
  // KTCLASS2 was set before the question, so any key other than Esc that ends the wait leads on to
  // it.
  if (ctx.keyText == kEscKey) ctx.block.nextProgram = ctx.block.callerProgram;
}

// Neither shows nor sets anything (statusWord included): the completion
// hook redisplays the fields after it has given its answer.
void Ktclass1::SetUpFieldLookup(FormEngine& /*e*/) {}
void Ktclass1::ShowFieldCompanion(FormEngine& /*e*/) {}

void Ktclass1::CallMainFile(FormEngine& e) {
  FileManagerCall& call = e.data.call;
  // Done is set before the switch, so operations without a case of their own report success and
  // touch no file.
  call.status = kStatusDone;
  switch (call.operation) {
    case kOpen:
      OpenWorkFile(e);
      WorkRecordToFields(e);
      break;
    case kClose:
      CloseWorkFile(e);
      break;
    // The work file is never read: the fields are filled from the record in memory.
    case kReadFirst:
      WorkRecordToFields(e);
      break;
    default:
      break;
  }
}

// ---- The entry ------------------------------------------------------------

void Ktclass1::PrepareChange(FormEngine& e) {
  e.statusWord = kProceed;
  // The entry counts as abandoned from its start until FinishConversion clears the flag, so
  // leaving the form midway returns to the caller.
  abandoned_ = true;
  // The field types are set just once. CreateNewControlFile and MapCategory change them later, and
  // a repeated preparation must not make the ranges editable again.
  if (!entryPrepared_) {
    entryPrepared_ = true;
    for (int i = 1; i <= f::kAllFieldCount; ++i) e.field[size_t(i)].fieldType = kDisplayOnlyField;
    for (int i : kNewRangeFields) e.field[size_t(i)].fieldType = kNumericField;
  }
  if (rangesPhase_) {
    e.fieldCount = f::kRangeFieldCount;
    ProgramContext& ctx = e.ctx;
    SetNormalColours(ctx);
    // Rows 11 to 22 hold the category part of the page, which stays hidden while the ranges are
    // entered; the field count of 20 keeps its fields out of the entry.
    for (int row = kRangesClearFirstRow; row <= kMessageRow; ++row) ClearRow(ctx, row);
  }
  // An old finished-service range of 0 to 0 holds no category to move, so the new one is fixed at
  // 000 and closed to entry.
  if (oldRanges_[3].low == 0 && oldRanges_[3].high == 0) {
    for (int i : {f::kNewFinishedServiceLow, f::kNewFinishedServiceHigh}) {
      e.field[size_t(i)].fieldType = kDisplayOnlyField;
      e.fieldValue[size_t(i)] = "000";
    }
    // DisplayField works on the field numbered in e.I, so the engine's own position is saved and
    // put back around the loop.
    const int16_t kept = e.I;
    for (int i : {f::kNewFinishedServiceLow, f::kNewFinishedServiceHigh}) {
      e.I = int16_t(i);
      e.DisplayField();
    }
    e.I = kept;
  }
}

void Ktclass1::CheckChangeField(FormEngine& e) {
  e.statusWord = kProceed;
  e.data.call.status = kStatusDone;
  // In the category phase the range fields are display-only, so passing field 20 does not run the
  // overlap check again.
  if (e.field[size_t(e.I)].fieldType == kDisplayOnlyField) return;
  ClearRow(e.ctx, kMessageRow);
  ClearRow(e.ctx, kMessageRow + 1);
  // The overlap check compares all the new ranges with each other, so it waits for field 20, the
  // last of them.
  if (e.I == f::kNewAdvanceBilling) CheckRangeOverlapsOfForm(e);
  if (e.I == f::kNewCategory) {
    CheckSameRange(e);
    // The second rule runs only after the first has passed, so the operator gets one message at a
    // time.
    if (e.statusWord == kProceed) CheckNotAssigned(e);
  }
}

NewRangeTexts Ktclass1::NewRangesOfForm(const FormEngine& e) const {
  auto v = [&](int i) { return e.fieldValue[size_t(i)]; };
  NewRangeTexts r;
  r.retainer = v(f::kNewRetainer);
  r.timeLow = v(f::kNewTimeLow);
  r.timeHigh = v(f::kNewTimeHigh);
  r.finishedServiceLow = v(f::kNewFinishedServiceLow);
  r.finishedServiceHigh = v(f::kNewFinishedServiceHigh);
  r.expenseLow = v(f::kNewExpenseLow);
  r.expenseHigh = v(f::kNewExpenseHigh);
  r.purchaseLow = v(f::kNewPurchaseLow);
  r.purchaseHigh = v(f::kNewPurchaseHigh);
  r.advanceBilling = v(f::kNewAdvanceBilling);
  return r;
}

void Ktclass1::CheckRangeOverlapsOfForm(FormEngine& e) {
  const std::string message = CheckRangeOverlaps(NewRangesOfForm(e));
  // An empty text means that the ranges are acceptable; the status then stays at proceed.
  if (message.empty()) return;
  ProgramContext& ctx = e.ctx;
  ctx.env.sound->Beep();
  SetMessageColours(ctx);
  ctx.messageText = message;
  ctx.screen.cursor().row = kMessageRow;
  ShowMessageAtCursor(ctx);
  WaitForEnterOrEscape(ctx);
  ClearRow(ctx, kMessageRow);
  e.statusWord = kRejectSilently;
}

// Shows the rule's text on row 22 and the key prompt on row 23, waits, clears both rows and
// rejects the field. The rejection is the silent one because the reason has already been shown.
void Ktclass1::ShowRuleMessage(FormEngine& e, const std::string& message, bool prompt) {
  ProgramContext& ctx = e.ctx;
  if (prompt) {
    SetPromptColours(ctx);
  } else {
    SetMessageColours(ctx);
  }
  ctx.messageText = message;
  ctx.screen.cursor().row = kMessageRow;
  ShowMessageAtCursor(ctx);
  ctx.messageText = kAnyKeyPrompt;
  ctx.screen.cursor().row = kMessageRow + 1;
  ShowMessageAtCursor(ctx);
  WaitForAnyKey(ctx);
  ClearRow(ctx, kMessageRow);
  ClearRow(ctx, kMessageRow + 1);
  e.statusWord = kRejectSilently;
}

// Looks the old number up in the old ranges and the new number in the new ones, and compares the
// rows, not the numbers. With employee time going from 20-99 to 100-299, category 45 may become
// 150, but 300 is refused because it lies outside the new time range. The matching row is kept for
// WriteCategoryMap.
void Ktclass1::CheckSameRange(FormEngine& e) {
  const RangeRow oldRow =
      FindRangeRow(oldRanges_, int(NumericValue(e.fieldValue[size_t(f::kOldCategory)])));
  const RangeRow newRow =
      FindRangeRow(newRanges_, int(NumericValue(e.fieldValue[size_t(f::kNewCategory)])));
  if (oldRow == newRow) {
    currentRow_ = oldRow;
    return;
  }
  e.ctx.env.sound->Beep();
  ShowRuleMessage(e, kSameRangeMessage, false);
}

void Ktclass1::CheckNotAssigned(FormEngine& e) {
  const int n = int(NumericValue(e.fieldValue[size_t(f::kNewCategory)]));
  // The bounds are tested first because bitset::test throws for a position past 999.
  if (n >= 0 && n < int(assigned_.size()) && !assigned_.test(size_t(n))) {
    // The number is only remembered here. WriteCategoryMap marks it as taken once the operator has
    // confirmed, so an answer N does not use it up.
    foundFree_ = true;
    freeCategory_ = n;
    return;
  }
  foundFree_ = false;
  ShowRuleMessage(e, AlreadyAssignedMessage(e.fieldValue[size_t(f::kNewCategory)]), true);
}

// ---- The work of the phases ---------------------------------------------

void Ktclass1::CompleteRecord(FormEngine& e) {
  e.statusWord = kProceed;
  // After the last category there is nothing left to do; the status of proceed lets the entry end.
  if (finished_) return;
  if (rangesPhase_) {
    CreateNewControlFile(e);
  } else {
    MapCategory(e);
  }
}

void Ktclass1::CreateNewControlFile(FormEngine& e) {
  // Nothing has been changed before this question, so without a confirmation the ranges phase
  // simply goes on.
  if (!ConfirmRecordDone(e)) return;
  rangesPhase_ = false;
  keptRangePart_ = RangePart(e);
  // CheckSameRange reads this table, so it must be filled before the first category is entered.
  newRanges_ = NewRangeTable(NewRangesOfForm(e));
  WriteNewControlRecord(e);

  e.fieldCount = f::kAllFieldCount;
  // From here on the ranges are fixed: PBCTLNEW already holds them and the category checks rely on
  // them.
  for (int i = 1; i <= f::kRangeFieldCount; ++i) {
    e.field[size_t(i)].fieldType = kDisplayOnlyField;
  }
  if (!categoryShown_) {
    // No category up to the highest converted one: nothing to map.
    FinishConversion(e);
    // Standing on the last field with a status of proceed ends the entry.
    e.I = e.fieldCount;
    e.statusWord = kProceed;
    return;
  }
  ShowNextCategory(e);
  e.field[size_t(f::kNewCategory)].fieldType = kNumericField;
  // The entry starts again at field 1, but field 22 is now the only one of the 25 that is
  // editable.
  e.I = 1;
  e.DrawFormPage();
  e.RedisplayFields();
  e.statusWord = kReject;
}

// Creates PBCTLNEW and adds its single record. The index dictionary is opened before the
// definition is built and closed once the file has been created; a failed creation or addition is
// raised as a run-time error, so the category phase does not begin without the new control record.
void Ktclass1::WriteNewControlRecord(FormEngine& e) {
  DataContext& data = e.data;
  data.call.operation = kOpen;
  CallDataFile(data, DataFileId::kIndexDictionary);
  data.call.fileName = "PBCTLNEW";
  BuildIndexDefinition(data, "PBCTLNEW");
  data.call.operation = kCreateFile;
  CallDataFile(data, DataFileId::kNewControl);
  if (data.call.status != kStatusDone) throw NewControlError(kNewControlNotCreated, data.call);
  data.call.operation = kClose;
  CallDataFile(data, DataFileId::kIndexDictionary);
  data.call.operation = kClose;
  CallDataFile(data, DataFileId::kNewControl);
  data.call.operation = kOpen;
  CallDataFile(data, DataFileId::kNewControl);

  Record& record = data.buffer(DataFileId::kNewControl);
  // The record starts as a copy of the current control record, so everything except the ten
  // category fields set below carries over unchanged.
  record.Assign(keptControl_);
  auto v = [&](int i) { return e.fieldValue[size_t(i)]; };
  record.Set(control::retainerCategory, v(f::kNewRetainer));
  record.Set(control::timeCategoryLow, v(f::kNewTimeLow));
  record.Set(control::timeCategoryHigh, v(f::kNewTimeHigh));
  record.Set(control::finishedServiceCategoryLow, v(f::kNewFinishedServiceLow));
  record.Set(control::finishedServiceCategoryHigh, v(f::kNewFinishedServiceHigh));
  record.Set(control::expenseCategoryLow, v(f::kNewExpenseLow));
  record.Set(control::expenseCategoryHigh, v(f::kNewExpenseHigh));
  record.Set(control::purchaseCategoryLow, v(f::kNewPurchaseLow));
  record.Set(control::purchaseCategoryHigh, v(f::kNewPurchaseHigh));
  record.Set(control::advanceBillingCategory, v(f::kNewAdvanceBilling));
  data.call.operation = kAddRecord;
  CallDataFile(data, DataFileId::kNewControl);
  if (data.call.status != kStatusDone) throw NewControlError(kNewControlNotWritten, data.call);
  data.call.operation = kClose;
  CallDataFile(data, DataFileId::kNewControl);
}

// Handles one answered category. On a confirmation the pair is written and the next category
// shown, or the conversion finished; otherwise the same category comes back with the values as
// typed.
void Ktclass1::MapCategory(FormEngine& e) {
  if (!ConfirmRecordDone(e)) {
    FieldsToWorkRecord(e);
    // All the values are kept, so the number typed for this category survives the refresh of the
    // fields further down.
    keptValues_ = e.fieldValue;
    undoAnswer_ = true;
  } else {
    // The map record takes its numbers from the form, so it must be written before
    // ShowNextCategory replaces them.
    WriteCategoryMap(e);
    DataContext& data = e.data;
    data.call.operation = kReadNext;
    CallDataFile(data, DataFileId::kBillingCategory);
    // Mapping ends when no further record is read or at the first code above 979. The codes are
    // compared as text, which agrees with their numeric order for three-digit codes: "980" is
    // above "979", "045" below it.
    if (data.call.status != kStatusDone ||
        data.buffer(DataFileId::kBillingCategory).Get(billing_category::categoryCode) >
            kHighestConvertedCategory) {
      FinishConversion(e);
    } else {
      ShowNextCategory(e);
    }
    e.statusWord = kReject;
  }
  // Back to the category for the next entry.
  e.field[size_t(f::kNewCategory)].fieldType = kNumericField;
  if (!finished_) {
    PutRangePart(e, keptRangePart_);
    // The kept values go in after the range part because they cover all the fields, the ranges
    // included.
    if (undoAnswer_) {
      e.fieldValue = keptValues_;
      undoAnswer_ = false;
    }
    e.I = 1;
    e.RedisplayFields();
  } else {
    e.I = e.fieldCount;
    e.statusWord = kProceed;
  }
}

void Ktclass1::WriteCategoryMap(FormEngine& e) {
  // Marking the number as taken makes CheckNotAssigned refuse it for every later category of this
  // run.
  if (foundFree_) assigned_.set(size_t(freeCategory_));
  DataContext& data = e.data;
  Record& map = data.categoryMap.buffer;
  map.Blank();
  map.Set(category_map::oldCategory, e.fieldValue[size_t(f::kOldCategory)]);
  map.Set(category_map::newCategory, e.fieldValue[size_t(f::kNewCategory)]);
  // The row found by CheckSameRange is stored as the number of its enumerator, so renumbering
  // RangeRow changes what the map file holds.
  map.Set(category_map::rangeType, NumberText(static_cast<int>(currentRow_)));
  data.call.operation = kAddRecord;
  OpenCategoryMapFile(data);
}

// Expects BILLCAT's buffer to hold the category to be mapped. The new number is emptied, so the
// previous answer is not carried over to this category.
void Ktclass1::ShowNextCategory(FormEngine& e) {
  PutRangePart(e, keptRangePart_);
  const Record& category = e.data.buffer(DataFileId::kBillingCategory);
  auto put = [&](int i, std::string_view value) {
    e.fieldValue[size_t(i)] = FitToWidth(std::string(value), e.field[size_t(i)].length);
  };
  put(f::kOldCategory, category.View(billing_category::categoryCode));
  put(f::kNewCategory, "");
  put(f::kDescription, category.View(billing_category::description));
  put(f::kLedgerNumber, category.View(billing_category::ledgerAccount));
  put(f::kProfitCategory, category.View(billing_category::defaultProfitCategory));
}

// Clearing abandoned_ is what lets OnProgramExit offer the next step instead of returning to the
// caller.
void Ktclass1::FinishConversion(FormEngine& e) {
  finished_ = true;
  abandoned_ = false;
  e.ctx.block.nextProgram = kConversionStep2;
}

// ---- The work record ---------------------------------------------------

std::string Ktclass1::RangePart(const FormEngine& e) const {
  std::string part;
  // Each field takes exactly 3 characters, 60 in all, because PutRangePart finds the fields by
  // position alone.
  for (int i = 1; i <= f::kRangeFieldCount; ++i) part += FitToWidth(e.fieldValue[size_t(i)], 3);
  return part;
}

void Ktclass1::PutRangePart(FormEngine& e, const std::string& part) const {
  // Field i needs i x 3 characters: field 5 is read from offset 12 and needs a text of at least
  // 15. Fields beyond the end of a shorter text, or all of them for an empty one, keep their
  // values.
  for (int i = 1; i <= f::kRangeFieldCount && part.size() >= size_t(i) * 3; ++i) {
    e.fieldValue[size_t(i)] = part.substr(size_t(i - 1) * 3, 3);
  }
}

void Ktclass1::WorkRecordToFields(FormEngine& e) const {
  // Field numbers count from 1, so element 0 is left alone; the size test guards against a value
  // list that is shorter than the form.
  for (int i = 1; i <= f::kAllFieldCount && size_t(i) < e.fieldValue.size(); ++i) {
    e.fieldValue[size_t(i)] = work_.Get(conversion_work::FormField(i));
  }
  // The engine's copy of the main record is brought into line with the work record just shown.
  e.mainRecord = work_.bytes();
}

void Ktclass1::FieldsToWorkRecord(const FormEngine& e) {
  for (int i = 1; i <= f::kAllFieldCount && size_t(i) < e.fieldValue.size(); ++i) {
    work_.Set(conversion_work::FormField(i), e.fieldValue[size_t(i)]);
  }
}

}  // namespace pb
