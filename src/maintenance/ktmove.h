// KTMOVE: charge transfer. A form program in single-record mode: the form
// "Transfer Charges" collects one transfer at a time (From and To client,
// job and category, and the four answers), its field checks look up each
// key and refuse what cannot be transferred, and the completion hook runs
// the transfer (TransferRun) and answers Reject, so the engine never
// rewrites its current record and the operator stays in the form until Esc
// hands over to the caller.
#pragma once

#include <array>
#include <string>

#include "forms/form_program.h"
#include "maintenance/category_ranges.h"
#include "maintenance/ktmove_run.h"

namespace pb {

inline constexpr std::string_view kEmptyChargeMaster =
    "The Time & Billing file is empty refer to manual.  Press <Esc>.";
inline constexpr std::string_view kTransferJobClosed = "***Job closed***";
inline constexpr std::string_view kUnsupportedCategory1 =
    " Only time, miscellaneous expense, outside purchase, retainer, and   ";
inline constexpr std::string_view kUnsupportedCategory2 =
    " advance billing records can have charges transferred.  Press (ESC). ";
inline constexpr std::string_view kCategoryTypesDiffer1 =
    " Error 'From' and 'To' billing categories must be the same type: ";
inline constexpr std::string_view kCategoryTypesDiffer2 =
    "       (miscellaneous expense, time, outside purchase, etc.)     ";
inline constexpr std::string_view kFromSameAsTo =
    "The 'From' fields cannot be the same as the 'To' fields.";

// Run-time error of an entry log that cannot be created.
inline constexpr int kEntryLogNotCreated = 99;

class Ktmove : public FormProgram {
 public:
  Ktmove();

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

 private:
  void BlankFieldValues(FormEngine& e);
  void CheckTransferFields(FormEngine& e);
  int16_t LookUpTransferField(FormEngine& e);
  int16_t CheckCategoryTypes(FormEngine& e, int16_t lookupStatus);
  int16_t RefuseUnsupportedCategory(FormEngine& e);
  void CopyFromToDefaults(FormEngine& e);
  void DisplayFieldAt(FormEngine& e, int field);
  void RunTransfer(FormEngine& e);

  std::string callerTitle_;
  CategoryRanges ranges_;
  std::array<std::string, 7> companion_;  // by field 1-6
  bool fromJobSpeculative_ = false;
  bool toJobSpeculative_ = false;
  bool speculativeJobSeen_ = false;
  std::string fromCategoryType_;
  bool defaultsCopied_ = false;
  TransferRequest answers_;  // the four answers as last left
};

}  // namespace pb
