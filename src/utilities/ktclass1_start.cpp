// KTCLASS1's start: the three warnings, the opening of the files with the
// current ranges, and the work file that stands for the form's main file.
#include <fcntl.h>

#include <cerrno>

#include "data/data_file_routines.h"
#include "data/records/category_control_records.h"
#include "frame/directory_search.h"
#include "frame/dos_services.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "platform/files/data_file_mode.h"
#include "platform/files/data_path.h"
#include "platform/scope_guard.h"
#include "utilities/ktclass1.h"
#include "utilities/ktclass1_form.h"
#include "utilities/ktclass_marker.h"

namespace pb {

namespace {

constexpr int kWarningRow = 12;
constexpr int kWarningPromptRow = 14;
constexpr int kLogWarningFirstRow = 3;
constexpr int kLogWarningLastRow = 20;
constexpr int kMostLogWarnings = 99;
constexpr uint8_t kSearchAttributes = kAttributeHidden | kAttributeSystem | kAttributeDirectory;
const std::string kEntryLogPattern = "PBLOG*.DAT";

void ShowAt(ProgramContext& ctx, int row, const std::string& text) {
  ctx.messageText = text;
  ctx.screen.cursor().row = row;
  ctx.screen.cursor().column = 1;
  ShowMessageAtCursor(ctx);
}

// True for Enter.
bool WaitForAnswer(ProgramContext& ctx) {
  // Keys typed ahead are dropped first, so that an earlier keystroke cannot answer a warning the
  // operator has not read yet.
  FlushKeyboard(ctx);
  WaitForEnterOrEscape(ctx);
  return ctx.keyText == kEnterKey;
}

}  // namespace

std::string EntryLogWarning(const std::string& operatorCode) {
  return "Warning Data Entry Verification List for operator " + operatorCode +
         " will be destroyed.";
}

// The warnings come before any file is touched, since creating the category map is the first
// change on disk. When the operator turns back, the form engine gets kReject, abandoned_ records
// it, and nothing has been opened.
void Ktclass1::OpenProgramFiles(FormEngine& e) {
  DataContext& data = e.data;
  namespace f = ktclass1_field;
  if (!ConversionMayStart(e) || !ConfirmConversionStart(e)) {
    e.statusWord = kReject;
    abandoned_ = true;
    return;
  }

  // The map file is created, closed and opened again; OpenCategoryMapFile does whatever
  // data.call.operation names, so the operation is set before each call.
  data.call.operation = kCreateFile;
  OpenCategoryMapFile(data);
  data.call.operation = kClose;
  OpenCategoryMapFile(data);
  data.call.operation = kOpen;
  OpenCategoryMapFile(data);

  data.call.operation = kOpen;
  CallDataFile(data, DataFileId::kBillingCategory);
  data.call.operation = kOpen;
  CallDataFile(data, DataFileId::kControl);
  data.call.operation = kReadFirst;
  CallDataFile(data, DataFileId::kControl);
  const Record& control = data.buffer(DataFileId::kControl);
  // The current ranges are copied into the blanked work record while the control record is still
  // in its buffer; the numbers for oldRanges_ are later taken from this copy.
  work_.Blank();
  using conversion_work::FormField;
  work_.Set(FormField(f::kOldRetainer), control.View(control::retainerCategory));
  work_.Set(FormField(f::kOldTimeLow), control.View(control::timeCategoryLow));
  work_.Set(FormField(f::kOldTimeHigh), control.View(control::timeCategoryHigh));
  work_.Set(FormField(f::kOldFinishedServiceLow),
            control.View(control::finishedServiceCategoryLow));
  work_.Set(FormField(f::kOldFinishedServiceHigh),
            control.View(control::finishedServiceCategoryHigh));
  work_.Set(FormField(f::kOldExpenseLow), control.View(control::expenseCategoryLow));
  work_.Set(FormField(f::kOldExpenseHigh), control.View(control::expenseCategoryHigh));
  work_.Set(FormField(f::kOldPurchaseLow), control.View(control::purchaseCategoryLow));
  work_.Set(FormField(f::kOldPurchaseHigh), control.View(control::purchaseCategoryHigh));
  work_.Set(FormField(f::kOldAdvanceBilling), control.View(control::advanceBillingCategory));
  // The record's bytes are kept because the control file is closed again below.
  keptControl_ = control.bytes();

  data.call.operation = kReadFirst;
  CallDataFile(data, DataFileId::kBillingCategory);
  // The status is tested first, so an empty category file gives false without the buffer being
  // looked at.
  categoryShown_ = data.call.status == kStatusDone &&
                   data.buffer(DataFileId::kBillingCategory).Get(billing_category::categoryCode) <=
                       kHighestConvertedCategory;

  data.call.operation = kClose;
  CallDataFile(data, DataFileId::kControl);
  e.statusWord = kProceed;
  data.call.operation = kOpen;
  CallMainFile(e);

  // Reads a range field back from the work record as a number, so that the control file need not
  // be open any more.
  auto number = [&](int field) {
    return static_cast<int>(work_.GetNumber(conversion_work::FormField(field)));
  };
  // The index is the range row, in the same order as NewRangeTable uses, so that a category finds
  // corresponding rows in the old and new tables. A single category stands as both bounds.
  oldRanges_[1] = {number(f::kOldRetainer), number(f::kOldRetainer)};
  oldRanges_[2] = {number(f::kOldTimeLow), number(f::kOldTimeHigh)};
  oldRanges_[3] = {number(f::kOldFinishedServiceLow), number(f::kOldFinishedServiceHigh)};
  oldRanges_[4] = {number(f::kOldExpenseLow), number(f::kOldExpenseHigh)};
  oldRanges_[5] = {number(f::kOldPurchaseLow), number(f::kOldPurchaseHigh)};
  oldRanges_[6] = {number(f::kOldAdvanceBilling), number(f::kOldAdvanceBilling)};
}

// A conversion marker says that an earlier conversion was stopped: after a
// stop in step 3 (step 2 had finished) F9 finishes step 3; otherwise the
// data must be restored first.
bool Ktclass1::ConversionMayStart(FormEngine& e) {
  // True lets a new conversion begin, which happens just when there is no marker. The refusal and
  // the F9 case both answer false.
  ProgramContext& ctx = e.ctx;
  const auto marker = ReadConversionMarker(ctx.block.dataPath);
  if (!marker) return true;
  if (!marker->StepThreeMayRun()) {
    ShowConversionRefusal(ctx, *marker, kRefusalPrompt);
    WaitForAnyKey(ctx);
    return false;
  }
  ShowConversionRefusal(ctx, *marker, kFinishStepThreePrompt);
  const std::string f9 = FunctionKeyText(9);
  // Keys other than Esc and F9 are ignored.
  for (;;) {
    const std::string key = ReadKeystroke(ctx);
    if (key == kEscKey) return false;
    if (key == f9) break;
  }
  // The answer is still false, because step 1 must not run again; this flag is what tells a
  // request to finish step 3 from a plain refusal.
  finishStepThree_ = true;
  return false;
}

bool Ktclass1::ConfirmConversionStart(FormEngine& e) {
  // The warnings are chained with &&, so the first one not answered with Enter ends the start and
  // the later ones are not shown.
  return ShowStartWarning(e, kBackupWarning) && ShowStartWarning(e, kReprintWarning) &&
         WarnBeforeConversion(e);
}

bool Ktclass1::ShowStartWarning(FormEngine& e, const std::string& warning) {
  ProgramContext& ctx = e.ctx;
  DrawProgramScreen(ctx);
  ShowAt(ctx, kWarningRow, warning);
  ShowAt(ctx, kWarningPromptRow, kReturnOrContinuePrompt);
  return WaitForAnswer(ctx);
}

// One warning per operator whose entry log exists, since step 3 deletes the
// logs. The screen of the previous warning is cleared first, so that the
// list does not run into its text.
bool Ktclass1::WarnBeforeConversion(FormEngine& e) {
  ProgramContext& ctx = e.ctx;
  FileSearchBlock search;
  FoundFile found = FindFirstFile(ctx.block.dataPath + kEntryLogPattern, kSearchAttributes, search);
  int row = kLogWarningFirstRow;
  if (!found.name.empty()) DrawProgramScreen(ctx);
  for (int shown = 0; !found.name.empty() && shown < kMostLogWarnings; ++shown) {
    // Each warning moves the row on by three: the texts stand on rows 5, 8, 11 and so on, each
    // with its prompt one row below. After six warnings the row is 21, past the limit, and the
    // seventh starts on a fresh screen.
    if (row > kLogWarningLastRow) {
      DrawProgramScreen(ctx);
      row = kLogWarningFirstRow;
    }
    // The operator code is what stands between the five letters PBLOG and the dot: in PBLOGABC.DAT
    // the dot is at 8, so three characters from position 5 give ABC. Without a dot the rest of the
    // name is taken.
    const size_t dot = found.name.find('.');
    const std::string code =
        found.name.substr(5, dot == std::string::npos ? std::string::npos : dot - 5);
    row += 2;
    ShowAt(ctx, row, EntryLogWarning(code));
    row += 1;
    ShowAt(ctx, row, kReturnOrContinuePrompt);
    if (!WaitForAnswer(ctx)) return false;
    // The search goes on from the state FindFirstFile left in the same block.
    found = FindNextFile(search);
  }
  DrawProgramScreen(ctx);
  return true;
}

void Ktclass1::OpenWorkFile(FormEngine& e) {
  ProgramContext& ctx = e.ctx;
  // workNumber passes the starting number in and brings the reserved number back, so it is copied
  // to the member at once.
  ctx.workNumber = 1;
  ReserveFileNumber(ctx);
  workFileNumber_ = ctx.workNumber;
  // Should the file not open, the reserved number is given back and the member returns to 0, which
  // CloseWorkFile reads as no open file.
  ScopeGuard freeNumber([&] {
    ctx.block.fileNumberInUse[size_t(workFileNumber_)] = 0;
    workFileNumber_ = 0;
  });
  // The operator code as extension keeps the work files of different operators apart in a shared
  // data directory.
  workPath_ = ResolvePath(ctx.block.dataPath + "TMP." + ctx.profile.operatorCode);
  workFile_ =
      CreateDataDirectoryFile(workPath_, O_RDWR | O_CREAT | O_CLOEXEC, ctx.env.dataFileMode);
  if (!workFile_) throw RunTimeError(RunTimeNumberForErrno(errno), workPath_);
  // The file is open, so from here CloseWorkFile is what frees the number.
  freeNumber.Dismiss();
  Ktclass1* const self = this;
  // The entry lets the exit chain close the file if the program ends early. It holds a pointer to
  // this object, so it must be removed before the object goes.
  ctx.openFiles.Add(workFileNumber_, [self] { self->workFile_.Reset(); });
}

void Ktclass1::CloseWorkFile(FormEngine& e) {
  ProgramContext& ctx = e.ctx;
  if (workFileNumber_ != 0) {
    ctx.openFiles.Remove(workFileNumber_);  // nothing when the exit chain closed it already
    workFile_.Reset();
    ctx.block.fileNumberInUse[size_t(workFileNumber_)] = 0;
    workFileNumber_ = 0;
  }
  // The path is tested apart from the number, because it is set before the file is created: a
  // failed creation leaves a path but no number.
  if (!workPath_.empty()) DeleteDosFile(workPath_);
}

}  // namespace pb
