// KTMOVE's hooks: set-up, files, field checks, look-ups and the run.
#include "maintenance/ktmove.h"

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/client_job_records.h"
#include "data/shorthand_file.h"
#include "forms/confirm_record_done.h"
#include "forms/form_engine.h"
#include "frame/file_handles.h"
#include "frame/money_text.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "maintenance/charge_changes.h"
#include "maintenance/charge_lookups.h"
#include "maintenance/ktmove_form.h"
#include "maintenance/maintenance_files.h"

namespace pb {

namespace {

namespace fld = ktmove_field;
using namespace ktmove_layout;

// Answers the form engine's hooks for the transfer form. Set-up and file opening come first and
// load the category ranges that the field checks rely on. CheckTransferFields then takes one field
// at a time, looks up keys, compares category types and stores the answers in members, and
// CompleteRecord joins these with the key fields into a request and runs it. A hook reports back
// through the engine's status word, proceed or reject. The members last from one transfer to the
// next, so CompleteRecord resets those that belong to a single transfer.
constexpr int kHandleCount = 40;
constexpr int kMessageRow1 = 19;
constexpr int kMessageRow2 = 20;
constexpr int kCountRow = 22;

bool IsClientField(int i) {
  return i == fld::kFromClient || i == fld::kToClient;
}
bool IsJobField(int i) {
  return i == fld::kFromJob || i == fld::kToJob;
}
bool IsCategoryField(int i) {
  return i == fld::kFromCategory || i == fld::kToCategory;
}

}  // namespace

Ktmove::Ktmove() : FormProgram(TransferForm()) {}

void Ktmove::BlankFieldValues(FormEngine& e) {
  // Fields count from 1. Each value is filled to its field's full length, so a four-character
  // field becomes four spaces and not an empty string.
  for (int i = 1; i <= e.fieldCount; ++i) {
    e.fieldValue[i] = std::string(static_cast<size_t>(e.field[i].length), ' ');
  }
}

void Ktmove::SetUpProgram(FormEngine& e) {
  e.ctx.block.programName = "KTMOVE";
  e.ctx.block.nextProgram = e.ctx.block.callerProgram;
  // The flag is set at the end of the first set-up. A later one only blanks the values, so the
  // caller's title saved the first time is not replaced; OnProgramExit puts it back.
  if (e.repeatSetUp) {
    BlankFieldValues(e);
    e.statusWord = kProceed;
    return;
  }
  speculativeJobSeen_ = false;
  callerTitle_ = e.ctx.block.programTitle;
  e.statusWord = kProceed;
  e.singleRecordMode = true;
  e.repeatSetUp = true;
}

void Ktmove::OpenProgramFiles(FormEngine& e) {
  DataContext& data = e.data;
  if (SetFileHandleCount(e.ctx, kHandleCount) != 0) throw RunTimeError(kHandleTableFailed);
  CallDataFile(data, DataFileId::kCharge, kOpen);
  // This read is the test for an empty file. A status other than done rejects the program before
  // the remaining files are opened.
  if (CallDataFile(data, DataFileId::kCharge, kReadFromKey) != kStatusDone) {
    e.ctx.env.sound->Beep();
    e.ctx.messageText = std::string(kEmptyChargeMaster);
    ShowMessageAndWait(e.ctx);
    e.statusWord = kReject;
    return;
  }
  CallDataFile(data, DataFileId::kClient, kOpen);
  CallDataFile(data, DataFileId::kJob, kOpen);
  CallDataFile(data, DataFileId::kBillingCategory, kOpen);
  // The run logs its changes, so a log that does not exist is created here, and failing that stops
  // the program.
  if (!EntryLogExists(data)) {
    if (CreateEntryLog(data) != kStatusDone) throw RunTimeError(kEntryLogNotCreated, "PBLOG");
  } else {
    CallDataFile(data, DataFileId::kEntryLog, kOpen);
  }
  CallDataFile(data, DataFileId::kControl, kOpen);
  CallDataFile(data, DataFileId::kProfitCategory, kOpen);
  CallDataFile(data, DataFileId::kTimeAdjustment, kOpen);
  // The control record is needed just once, for the ranges by which CheckCategoryTypes tells a
  // category's type, so the file is closed again at once.
  CallDataFile(data, DataFileId::kControl, kReadFirst);
  ranges_ = CategoryRangesOf(data.buffer(DataFileId::kControl));
  CallDataFile(data, DataFileId::kControl, kClose);
  CallDataFile(data, DataFileId::kShorthand, kOpen);
  LoadShorthandMarker(data);
  e.statusWord = kProceed;
}

void Ktmove::CloseProgramFiles(FormEngine& e) {
  for (DataFileId id :
       {DataFileId::kCharge, DataFileId::kClient, DataFileId::kJob, DataFileId::kBillingCategory,
        DataFileId::kEntryLog, DataFileId::kControl, DataFileId::kProfitCategory,
        DataFileId::kTimeAdjustment, DataFileId::kShorthand}) {
    CallDataFile(e.data, id, kClose);
  }
  // The handles are given back last, after the files that use them are closed.
  SetFileHandleCount(e.ctx, 0);
  e.statusWord = kProceed;
}

void Ktmove::PrepareChange(FormEngine& e) {
  e.statusWord = kProceed;
  BlankFieldValues(e);
}

void Ktmove::CheckChangeField(FormEngine& e) {
  e.statusWord = kProceed;
  CheckTransferFields(e);
}

void Ktmove::OnProgramExit(FormEngine& e) {
  e.ctx.block.programTitle = callerTitle_;
  e.statusWord = kProceed;
}

void Ktmove::CallMainFile(FormEngine& e) {
  // Look-ups and file calls share this call block, so the key number is set again before the call.
  e.data.call.keyNumber = 0;
  CallDataFile(e.data, DataFileId::kCharge);
}

// Checks the current field by its kind. The branches only set a local status, and a single test at
// the end turns anything but done into a reject.
void Ktmove::CheckTransferFields(FormEngine& e) {
  ProgramContext& ctx = e.ctx;
  const int i = e.I;
  const std::string& value = e.fieldValue[i];
  int16_t status = kStatusDone;
  SetNormalColours(ctx);
  if (IsClientField(i) || IsJobField(i) || IsCategoryField(i)) {
    status = LookUpTransferField(e);
    if (IsCategoryField(i)) {
      // The look-up skips a blank value and leaves the screen alone, so the name of an earlier
      // category has to be cleared here.
      if (IsBlank(value)) ClearColumns(ctx, e.field[i].row, kCompanionColumn, kCompanionLastColumn);
      status = CheckCategoryTypes(e, status);
      // The copy happens once per transfer. Without the flag, going back to the From category
      // would overwrite To fields the operator has already changed.
      if (i == fld::kFromCategory && status == kStatusDone && !defaultsCopied_) {
        CopyFromToDefaults(e);
      }
    }
  } else if (i == fld::kTransferEstimates) {
    ClearRow(ctx, kMessageRow1);
    TransferSide from{e.fieldValue[fld::kFromClient], e.fieldValue[fld::kFromJob],
                      e.fieldValue[fld::kFromCategory]};
    TransferSide to{e.fieldValue[fld::kToClient], e.fieldValue[fld::kToJob],
                    e.fieldValue[fld::kToCategory]};
    // The comparison waits for this field because the six key fields come before it. Both sides
    // are brought to fixed width, so "AB" and "AB" with trailing spaces count as the same client.
    if (from.Key() == to.Key()) {
      SetMessageColours(ctx);
      DisplayMessage(ctx, kMessageRow1, std::string(kFromSameAsTo));
      status = kStatusEndOrNotFound;
    } else {
      answers_.estimatesWanted = value == "Y";
    }
  } else if (i == fld::kTransferHistory) {
    answers_.historyWanted = value == "Y";
  } else if (i == fld::kTransferAll) {
    answers_.transferAll = value == "Y";
  } else if (i == fld::kCorrection) {
    answers_.correctionMode = value == "C";
  }
  SetNormalColours(ctx);
  if (status != kStatusDone) e.statusWord = kReject;
}

int16_t Ktmove::LookUpTransferField(FormEngine& e) {
  const int i = e.I;
  const std::string& value = e.fieldValue[i];
  // Blank is accepted without a look-up: a blank category stands for all of them, and client and
  // job are marked as required in the form itself.
  if (IsBlank(value)) return kStatusDone;
  FieldLookup found;
  if (IsClientField(i)) {
    found = LookUpClient(e.data, value);
  } else if (IsJobField(i)) {
    // The client is the field just before the job, 1 for field 2 and 4 for field 5, so each job is
    // looked up under the client of its own side.
    found = LookUpJob(e.data, e.fieldValue[i - 1], value, kTransferJobClosed);
    const bool speculative =
        found.status == kStatusDone && found.jobStatus == job_status::kSpeculative;
    (i == fld::kFromJob ? fromJobSpeculative_ : toJobSpeculative_) = speculative;
    // Unlike the two flags for the sides, which follow the latest look-up, this one stays set when
    // the operator changes the job, until the transfer has run.
    if (speculative) speculativeJobSeen_ = true;
  } else {
    found = LookUpCategory(e.data, value);
  }
  // Stored before the display call, which reads it from here.
  companion_[i] = found.companion;
  ShowFieldCompanion(e);
  return found.status;
}

int16_t Ktmove::RefuseUnsupportedCategory(FormEngine& e) {
  ProgramContext& ctx = e.ctx;
  SetMessageColours(ctx);
  DisplayMessage(ctx, kMessageRow1, std::string(kUnsupportedCategory1));
  DisplayMessage(ctx, kMessageRow2, std::string(kUnsupportedCategory2));
  WaitForEnterOrEscape(ctx);
  SetNormalColours(ctx);
  ClearRow(ctx, kMessageRow1);
  ClearRow(ctx, kMessageRow2);
  // The not-found status makes CheckTransferFields reject the field.
  return kStatusEndOrNotFound;
}

int16_t Ktmove::CheckCategoryTypes(FormEngine& e, int16_t lookupStatus) {
  ProgramContext& ctx = e.ctx;
  const std::string& value = e.fieldValue[e.I];
  ClearRow(ctx, kMessageRow1);
  ClearRow(ctx, kMessageRow2);
  if (lookupStatus != kStatusDone) return lookupStatus;
  const std::optional<std::string> type = DetermineRangeType(ranges_, value);
  if (!type) return RefuseUnsupportedCategory(e);
  // The From category only leaves its type behind; the To category is measured against it. The
  // From field must therefore have been checked first.
  if (e.I == fld::kFromCategory) {
    fromCategoryType_ = *type;
    return kStatusDone;
  }
  if (*type != fromCategoryType_) {
    SetMessageColours(ctx);
    DisplayMessage(ctx, kMessageRow1, std::string(kCategoryTypesDiffer1));
    DisplayMessage(ctx, kMessageRow2, std::string(kCategoryTypesDiffer2));
    SetNormalColours(ctx);
    return kStatusEndOrNotFound;
  }
  return kStatusDone;
}

void Ktmove::DisplayFieldAt(FormEngine& e, int field) {
  // DisplayField works on the engine's current field, so the number is borrowed and put back;
  // otherwise the engine would go on from the wrong field.
  const int16_t kept = e.I;
  e.I = static_cast<int16_t>(field);
  e.DisplayField();
  e.I = kept;
}

void Ktmove::CopyFromToDefaults(FormEngine& e) {
  defaultsCopied_ = true;
  e.fieldValue[fld::kToClient] = e.fieldValue[fld::kFromClient];
  e.fieldValue[fld::kToJob] = e.fieldValue[fld::kFromJob];
  DisplayFieldAt(e, fld::kToClient);
  DisplayFieldAt(e, fld::kToJob);
  // With a blank From category the To category is left as it stands.
  if (!IsBlank(e.fieldValue[fld::kFromCategory])) {
    e.fieldValue[fld::kToCategory] = e.fieldValue[fld::kFromCategory];
    DisplayFieldAt(e, fld::kToCategory);
  }
}

void Ktmove::SetUpFieldLookup(FormEngine& e) {
  e.data.call.keyNumber = 0;
  // Keys of an earlier look-up are cleared first, since only a job look-up sets one: the client of
  // the same side.
  e.lookupKey1.clear();
  e.lookupKey2.clear();
  e.lookupKey3.clear();
  if (IsClientField(e.I)) {
    e.SetLookupFile(DataFileId::kClient);
  } else if (IsJobField(e.I)) {
    e.SetLookupFile(DataFileId::kJob);
    e.lookupKey1 = e.fieldValue[e.I - 1];
  } else if (IsCategoryField(e.I)) {
    e.SetLookupFile(DataFileId::kBillingCategory);
  }
  e.statusWord = kProceed;
}

void Ktmove::ShowFieldCompanion(FormEngine& e) {
  const int i = e.I;
  e.statusWord = kProceed;
  // Only fields 1 to 6 have a companion, so the range test also keeps the index inside the array.
  if (i < 1 || i > fld::kToCategory || IsBlank(e.fieldValue[i])) return;
  e.ctx.screen.Write(e.field[i].row, kCompanionColumn, companion_[i], e.ctx.currentAttribute);
}

void Ktmove::CompleteRecord(FormEngine& e) {
  if (!ConfirmRecordDone(e)) return;
  // Starts from a copy of the stored answers; the keys are taken from the form as it stands now.
  TransferRequest request = answers_;
  request.from = {e.fieldValue[fld::kFromClient], e.fieldValue[fld::kFromJob],
                  e.fieldValue[fld::kFromCategory]};
  request.to = {e.fieldValue[fld::kToClient], e.fieldValue[fld::kToJob],
                e.fieldValue[fld::kToCategory]};
  request.fromJobSpeculative = fromJobSpeculative_;
  request.toJobSpeculative = toJobSpeculative_;
  request.speculativeJobSeen = speculativeJobSeen_;
  TransferRun(e.ctx, e.data, request).Run();

  // Ready for the next transfer: the From fields and the answers stay.
  e.statusWord = kReject;
  ClearRow(e.ctx, kCountRow);
  // Lets the next check of the From category fill the To fields again, which are blanked below.
  defaultsCopied_ = false;
  for (int i : {fld::kToClient, fld::kToJob, fld::kToCategory}) {
    e.fieldValue[i] = std::string(static_cast<size_t>(e.field[i].length), ' ');
    DisplayFieldAt(e, i);
  }
  for (int row : {kFromClientRow, kFromJobRow, kFromCategoryRow}) {
    ClearColumns(e.ctx, row, kCompanionColumn, kCompanionLastColumn);
  }
  // The next transfer starts without the memory of a speculative job looked up for this one.
  speculativeJobSeen_ = false;
}

}  // namespace pb
