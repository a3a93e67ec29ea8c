// ProgramHooks: what is particular to a form program reaches the form engine
// through these operations. The engine calls each at a fixed point of its
// flow; the hook does the program's work and answers in engine.statusWord
// (HookStatus). A hook the program does not override only sets Proceed.
//
// The hooks read and set the engine's shared values directly (FormEngine's
// public members): the field index I, currentMode, currentPage, fieldValue,
// keyClass, eventCode and the switches of form_engine.h.
//
// The main file: CallMainFile performs engine.data.call.operation on the
// program's main file with key number 0. After every successful read it
// leaves the record's values in fieldValue and its whole text in mainRecord;
// before AddRecord, RewriteRecord, StartSearch and SearchNext it builds the
// record from mainRecord with the record's fields taken from fieldValue. A
// program whose form fields are not fields of its main record (single-record
// mode) may ignore fieldValue there.
#pragma once

#include <cstdint>

namespace pb {

class FormEngine;

enum HookStatus : int16_t {
  kProceed = 0,
  kReject = 1,
  kRejectSilently = 2,  // field checks only: rejected without the error beep
};

enum FormEvent : int16_t {
  kIdle = -99,
  kBeforeField = -98,
  kFieldAbandoned = -97,
  kPageKey = -96,
  kRecordAdded = -94,
  kFieldLeft = -61,
  kCommandKey = -60,
  kBeforePageDraw = -59,
  kKeptField = -55,
  kProgramKey = -54,
  kAfterPageDraw = -34,
};

class ProgramHooks {
 public:
  virtual ~ProgramHooks() = default;

  // Before the files are opened (and once more after the form is loaded when
  // repeatSetUp is TRUE). Reject: nothing is opened, straight to the exit.
  virtual void SetUpProgram(FormEngine& engine);
  // After "*** Opening files ***". Reject: no form, straight to the exit.
  virtual void OpenProgramFiles(FormEngine& engine);
  // At the exit.
  virtual void CloseProgramFiles(FormEngine& engine);
  // Every FormEvent (engine.eventCode). Reject at the new-record call (Idle
  // at the start of a record in Add mode) ends Add mode.
  virtual void OnFormEvent(FormEngine& engine);
  // After each valid field of an Add entry; Reject (or 2): entered again.
  virtual void CheckAddField(FormEngine& engine);
  // After an Add entry; Reject: not added, the entry starts again.
  virtual void ValidateNewRecord(FormEngine& engine);
  // Before the search entry; may set searchFieldCount. Reject: no search.
  virtual void PrepareSearch(FormEngine& engine);
  // After StartSearch. Reject: the search is dropped.
  virtual void OnSearchStarted(FormEngine& engine);
  // For each candidate record. Reject: passed over.
  virtual void FilterSearchMatch(FormEngine& engine);
  // Before a Change entry. Reject: no change.
  virtual void PrepareChange(FormEngine& engine);
  // After each valid field of a Change entry; as CheckAddField.
  virtual void CheckChangeField(FormEngine& engine);
  // After a Change entry, before the rewrite. Reject: nothing is written and
  // the entry starts again.
  virtual void CompleteRecord(FormEngine& engine);
  // After the operator confirmed a delete. Reject: not deleted.
  virtual void PrepareDelete(FormEngine& engine);
  // At the exit, after CloseProgramFiles; may set the block's nextProgram.
  virtual void OnProgramExit(FormEngine& engine);
  // The operation in engine.data.call.operation on the main file (above).
  virtual void CallMainFile(FormEngine& engine) = 0;
  // Before a help or list window for field I: may name a lookup file (the
  // state words fileSlot and fileState of engine.data.call), the lookup key
  // texts, or serve the request itself (lookupHandled).
  virtual void SetUpFieldLookup(FormEngine& engine);
  // After field I was shown by RedisplayFields.
  virtual void ShowFieldCompanion(FormEngine& engine);
};

}  // namespace pb
