// KTCLASS1: step 1 of the billing-category conversion. The operator declares
// the new category ranges beside the current ones and then gives every
// billing category, in BILLCAT order up to "979", its new number. The
// program changes no business data: it writes the current control record
// with the new ranges into PBCTLNEW and one CategoryMapRecord per category
// into CAT2FROM.TMP, for KTCLASS2 and KTCLASS3.
//
// It runs on the form engine in single-record mode. The main file is the
// work file "TMP." + operator code, which exists only while the program runs
// and is never written: its record holds the form's values, and every file
// operation the engine asks for on it does nothing. The completion hook
// does the work of each phase and answers Reject, so the entry goes on:
//   ranges phase    fields 1-20 (the new ranges editable, the old ones
//                   shown), checked when the last range is left; done:
//                   PBCTLNEW is written and the category phase begins;
//   category phase  field 22 only: the new number of the category shown,
//                   which must lie in the same range (new ranges) as the
//                   category does in the old ranges and must not be taken;
//                   done: the pair is appended to CAT2FROM.TMP and the next
//                   category is shown. After the last one the entry ends.
// Before the form, three warnings (backup, no reprint of old invoices, the
// operators' entry logs that will be destroyed) each let the operator go
// back with Esc.
//
// At the exit: a finished conversion asks Enter (KTCLASS2 runs next) or Esc
// (back to the caller); anything else, a run-time error included, returns
// to the caller. CAT2FROM.TMP and PBCTLNEW stay as far as they were written;
// the next run makes both anew.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "data/records/conversion_records.h"
#include "forms/form_program.h"
#include "platform/files/file_descriptor.h"
#include "utilities/ktclass1_ranges.h"

namespace pb {

inline const std::string kConversionStep2 = "KTCLASS2";
inline const std::string kConversionStep3Program = "KTCLASS3";
inline const std::string kHighestConvertedCategory = "979";

inline const std::string kBackupWarning = "Warning!  You should have taken a data backup.";
inline const std::string kReprintWarning =
    "Warning!  You CANNOT reprint old Production Billing invoices.";
inline const std::string kReturnOrContinuePrompt =
    "Press <Esc> to return to the menu or <Enter> to continue.";
inline const std::string kSameRangeMessage =
    "The new Billing Cat. must be the same range as the old category.";
inline const std::string kAnyKeyPrompt = "Press any key to continue.";
inline const std::string kConversionCompleteMessage =
    "This operation is complete.  Press <Esc> to abort! or <Enter> to continue.";

// "Warning Data Entry Verification List for operator " + code + " will be destroyed."
std::string EntryLogWarning(const std::string& operatorCode);
// "Billing Category " + category + " has already been assigned."
std::string AlreadyAssignedMessage(const std::string& category);

class Ktclass1 : public FormProgram {
 public:
  Ktclass1();

  void SetUpProgram(FormEngine& e) override;
  void OpenProgramFiles(FormEngine& e) override;
  void CloseProgramFiles(FormEngine& e) override;
  void PrepareChange(FormEngine& e) override;
  void CheckChangeField(FormEngine& e) override;
  void CompleteRecord(FormEngine& e) override;
  void OnProgramExit(FormEngine& e) override;
  void CallMainFile(FormEngine& e) override;
  void SetUpFieldLookup(FormEngine& e) override;
  void ShowFieldCompanion(FormEngine& e) override;
  void OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) override;

 private:
  // ktclass1_start.cpp
  bool ConversionMayStart(FormEngine& e);
  bool ConfirmConversionStart(FormEngine& e);
  bool ShowStartWarning(FormEngine& e, const std::string& warning);
  bool WarnBeforeConversion(FormEngine& e);
  void OpenWorkFile(FormEngine& e);
  void CloseWorkFile(FormEngine& e);

  // ktclass1.cpp
  void CheckRangeOverlapsOfForm(FormEngine& e);
  void CheckSameRange(FormEngine& e);
  void CheckNotAssigned(FormEngine& e);
  void ShowRuleMessage(FormEngine& e, const std::string& message, bool prompt);
  void CreateNewControlFile(FormEngine& e);
  void WriteNewControlRecord(FormEngine& e);
  void MapCategory(FormEngine& e);
  void WriteCategoryMap(FormEngine& e);
  void ShowNextCategory(FormEngine& e);
  void FinishConversion(FormEngine& e);
  NewRangeTexts NewRangesOfForm(const FormEngine& e) const;
  std::string RangePart(const FormEngine& e) const;
  void PutRangePart(FormEngine& e, const std::string& part) const;
  // The work record <-> the form's values.
  void WorkRecordToFields(FormEngine& e) const;
  void FieldsToWorkRecord(const FormEngine& e);

  std::string savedTitle_;
  bool rangesPhase_ = true;
  bool abandoned_ = false;
  bool finishStepThree_ = false;  // the operator chose to finish a stopped step 3
  bool finished_ = false;
  bool exitHandled_ = false;
  bool entryPrepared_ = false;
  bool categoryShown_ = false;  // BILLCAT's buffer holds a category to map
  bool foundFree_ = false;      // the last CheckNotAssigned found its number free
  bool undoAnswer_ = false;     // an answer N is being undone
  int freeCategory_ = 0;
  RangeRow currentRow_ = RangeRow::kNone;
  RangeTable oldRanges_{};
  RangeTable newRanges_{};
  std::bitset<1000> assigned_;
  std::string keptControl_;
  std::string keptRangePart_;
  std::vector<std::string> keptValues_;
  ConversionWorkRecord work_;
  FileDescriptor workFile_;
  int16_t workFileNumber_ = 0;
  std::string workPath_;
};

}  // namespace pb
