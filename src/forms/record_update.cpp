// Record change and delete, guarded against other workstations.
//
// The edited record is mainRecord together with fieldValue (the main-file
// hook builds the record from both), so every work copy of "the edited
// record" below keeps both and puts both back.
#include "forms/form_engine.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"

namespace pb {

void FormEngine::ChangeRecord() {
  SaveBookmark();
  // ReturnToBookmark reads whatever bookmark_ holds, and later steps overwrite that, so the way
  // back to this record is kept apart in savedBookmark_.
  savedBookmark_ = bookmark_;
  CallMain(kSearchNext);
  keyBeforeChange_ = data.lastSearchKey;
  recordBeforeChange_ = mainRecord;
  if (!HookProceeds(&ProgramHooks::PrepareChange)) return;
  currentMode = kChangeMode;
  entryPrompt = ctx.formHelpText;
  // Entry repeats for as long as the save leaves kChangeMode standing: after a refusal by
  // CompleteRecord, a duplicate key or a conflict the operator can correct the values and save
  // again.
  while (currentMode == kChangeMode) {
    EnterFormFields();
    if (statusWord == kReject) {
      currentMode = kNoMode;
    } else {
      ClearFileStatus();
      SaveChangedRecord();
    }
  }
  recordBeforeChange_.clear();
  keyBeforeChange_.clear();
}

void FormEngine::SaveChangedRecord() {
  if (singleRecordMode) {
    UpdateRecordInPlace();
  } else {
    UpdateRekeyedRecord();
  }
  ClearFileStatus();
}

void FormEngine::UpdateRecordInPlace() {
  if (!HookProceeds(&ProgramHooks::CompleteRecord)) return;
  CallMain(kRewriteRecord);
  if (data.call.status == kStatusRecordChanged) {
    ShowRecordConflict(1);
    // Read the other workstation's record so that the next save is measured
    // against it; the operator's values stay for the entry that follows.
    const std::vector<std::string> values = fieldValue;
    bookmark_ = savedBookmark_;
    ReturnToBookmark();
    if (data.call.status == kStatusDone) recordBeforeChange_ = mainRecord;
    fieldValue = values;
    RedisplayFields();
    statusWord = kReject;
  } else if (data.call.status != kStatusDone) {
    currentMode = kNoMode;
    statusWord = kReject;
  } else {
    currentMode = kNoMode;
  }
}

void FormEngine::UpdateRekeyedRecord() {
  if (!HookProceeds(&ProgramHooks::CompleteRecord)) return;
  CallMain(kSearchNext);
  // The key is compared after CompleteRecord has run. A changed key moves the record in the search
  // order, so its old place has to be checked and its neighbour noted before the rewrite.
  const bool keyChanged = data.lastSearchKey != keyBeforeChange_;
  if (keyChanged) {
    if (!RecordStillUnchanged()) return;
  }
  updateOperation_ = kRewriteRecord;
  RewriteWithRetry();
  const int16_t status = data.call.status;
  if (status == -1) {
    RedisplayFields();
    statusWord = kReject;
  } else if (status == kStatusDuplicateKey) {
    ClearMessageLines(ctx);
    ctx.env.sound->Beep();
    DisplayMessage(ctx, 25, kDuplicateMessage);
    WaitForAnyKey(ctx);
    statusWord = kReject;
  } else if (status != kStatusDone) {
    currentMode = kNoMode;
    statusWord = kReject;
  } else {
    // Leaving kChangeMode ends the loop in ChangeRecord; the repositioning below may still lower
    // the mode to kNoMode.
    currentMode = kSearchMode;
    if (keyChanged) {
      RepositionAfterUpdate();
    } else {
      bookmark_ = savedBookmark_;
      ReturnToBookmark();
      if (data.call.status != kStatusDone) currentMode = kNoMode;
    }
    if (currentMode != kNoMode) RaiseEvent(kRecordAdded);
  }
}

// Notes the neighbour in the search direction, then rereads the saved record and compares it with
// recordBeforeChange_. The result is left in data.call.status, where a differing record counts as
// not found. The neighbour comes first so that the saved record is the last one read.
void FormEngine::CheckRecordUnchanged() {
  const std::string edited = mainRecord;
  const std::vector<std::string> values = fieldValue;
  CallMain(searchDirection_ == 2 ? kReadNext : kReadPrevious);
  if (data.call.status != kStatusDone) {
    neighbourBookmark_ = Bookmark{};
  } else {
    SaveBookmark();
    neighbourBookmark_ = bookmark_;
  }
  bookmark_ = savedBookmark_;
  ReturnToBookmark();
  if (data.call.status == kStatusDone && mainRecord != recordBeforeChange_) {
    data.call.status = kStatusEndOrNotFound;
  }
  // Put back after the comparison, which needs the record as just read.
  mainRecord = edited;
  fieldValue = values;
}

bool FormEngine::RecordStillUnchanged() {
  CheckRecordUnchanged();
  if (data.call.status == kStatusDone) return true;
  ShowRecordConflict(2);
  statusWord = kReject;
  currentMode = kNoMode;
  return false;
}

// Finds the record to show once the old one has gone or moved. It goes to the neighbour and steps
// back one, so that the scan's first read lands on the neighbour itself. With A, B, C and A
// deleted going forward, the neighbour is B; nothing precedes it, so direction 1 reads the first
// record, B. With C deleted there is no neighbour, and direction 4 reads the last record, B.
void FormEngine::RepositionAfterUpdate() {
  bookmark_ = neighbourBookmark_;
  const bool forward = searchDirection_ == 2;
  if (!bookmark_.empty) {
    ReturnToBookmark();
    if (data.call.status == kStatusDone) {
      CallMain(forward ? kReadPrevious : kReadNext);
      if (data.call.status != kStatusDone) searchDirection_ = forward ? 1 : 4;
      ScanForMatch();
      // The scan reports through scanState_; the status tested below then stands for a failed
      // return to the neighbour, where no scan ran and scanState_ is left from earlier.
      data.call.status = kStatusDone;
    }
  } else {
    searchDirection_ = forward ? 4 : 1;
    ScanForMatch();
  }
  if (scanState_ != 1 || data.call.status != kStatusDone) currentMode = kNoMode;
}

void FormEngine::RewriteWithRetry() {
  // -999 means "try again": it starts the loop, and ResolveUpdateConflict sets it when the stored
  // record proves unchanged. -1 means another workstation's version was found.
  data.call.status = -999;
  while (data.call.status == -999) {
    CallMain(updateOperation_);
    if (data.call.status == kStatusRecordChanged) ResolveUpdateConflict();
  }
}

void FormEngine::ResolveUpdateConflict() {
  const std::string edited = mainRecord;
  const std::vector<std::string> values = fieldValue;
  const std::string key = data.lastSearchKey;
  bookmark_ = savedBookmark_;
  ReturnToBookmark();
  if (data.call.status != kStatusDone) {
    // ShowRecordConflict keeps the failed read's status, which ends the retry loop.
    ShowRecordConflict(2);
  } else if (mainRecord != recordBeforeChange_) {
    ShowRecordConflict(1);
    data.call.status = -1;
  } else {
    data.call.status = -999;
    mainRecord = edited;
    fieldValue = values;
    data.lastSearchKey = key;
  }
}

void FormEngine::DeleteRecord() {
  ClearMessageLines(ctx);
  SetPromptColours(ctx);
  DisplayMessage(ctx, 25, kDeleteQuestion);
  const int length = static_cast<int>(kDeleteQuestion.size());
  // Two columns past the end of a question centred on 80 columns: 30 characters give 25 + 30 + 2 =
  // 57.
  const int column = (80 - length) / 2 + length + 2;
  std::string answer;
  while (answer != "Y" && answer != "N") {
    SetUpAnswerField(25, column, " ");
    insertMode = true;
    RunFieldEditor();
    insertMode = false;
    if (editResult != kEditDone) {
      statusWord = kReject;
      ClearMessageLines(ctx);
      return;
    }
    // An empty value gives an empty answer, so the question is asked again.
    answer = editValue.substr(0, 1);
  }
  ClearMessageLines(ctx);
  if (answer == "N") {
    statusWord = kReject;
    return;
  }
  ClearFileStatus();
  RemoveRecord();
  ClearFileStatus();
}

void FormEngine::RemoveRecord() {
  if (!HookProceeds(&ProgramHooks::PrepareDelete)) return;
  SaveBookmark();
  recordBeforeChange_ = mainRecord;
  savedBookmark_ = bookmark_;
  // Needs savedBookmark_ and recordBeforeChange_ set above, and notes the neighbour while the
  // record still exists to step from.
  if (!RecordStillUnchanged()) return;
  updateOperation_ = kDeleteRecord;
  RewriteWithRetry();
  if (data.call.status == kStatusDone) {
    RepositionAfterUpdate();
    if (currentMode == kSearchMode) {
      currentPage = 0;
      DrawFormPage();
    }
    return;
  }
  statusWord = kReject;
  // The record was changed elsewhere: it is read again and shown, and the mode stays, so the
  // operator can decide anew.
  if (data.call.status == -1) {
    bookmark_ = savedBookmark_;
    ReturnToBookmark();
    if (data.call.status == kStatusDone) {
      RedisplayFields();
      return;
    }
  }
  currentMode = kNoMode;
}

}  // namespace pb
