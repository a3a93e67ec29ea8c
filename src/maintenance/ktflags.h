// KTFLAGS: billing-status change. A form program in single-record mode: the
// form "Change Billing Status" collects one change at a time (client, job,
// category, From and To status, and for cancelling the profit-reporting
// categories of each kind of charge), its field checks look up the keys,
// refuse unsupported categories and equal statuses, and make the three
// profit-category fields editable and required as the change needs. The
// completion hook runs the change (StatusChangeRun) and answers Reject, so
// the engine never rewrites its current record; Esc hands over to the
// caller.
#pragma once

#include <string>
#include <string_view>

#include "forms/form_program.h"
#include "maintenance/category_ranges.h"

namespace pb {

inline constexpr std::string_view kStatusJobClosed = "***JOB CLOSED***";
inline constexpr std::string_view kStatusCategoryKind1 =
    " Only time, miscellanous expense and outside purchase records have status";
inline constexpr std::string_view kStatusCategoryKind2 =
    " fields that may be changed.  Press <Esc>. ";
inline constexpr std::string_view kCancelPrompt =
    "If cancelling charges enter the profit reporting category for:";
inline constexpr std::string_view kRequiredMarker = "<---";
// The default profit-reporting category of cancelled time.
inline constexpr std::string_view kTimeProfitDefault = "500";
// " The "From" and "To" Billing status are the same.  Press <Esc>."
std::string SameStatusMessage();

class Ktflags : public FormProgram {
 public:
  Ktflags();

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
  int16_t ShowStatusCompanion(FormEngine& e);
  void ShowProfitCategoryPrompt(FormEngine& e);
  int16_t DetermineStatusCategoryKind(FormEngine& e, int16_t lookupStatus);
  void CheckToStatus(FormEngine& e);
  void CheckStatusPair(FormEngine& e);
  void SetProfitCategoryRequirements(FormEngine& e);
  int16_t CheckProfitCategory(FormEngine& e);
  void SetProfitFieldType(FormEngine& e, int16_t type);
  void SetField(FormEngine& e, int field, std::string_view value);
  void DisplayFieldAt(FormEngine& e, int field);
  bool ProfitReportingInstalled(const FormEngine& e) const;

  std::string callerTitle_;
  CategoryRanges ranges_;
  std::string expenseDefault_;   // defaultProfitCategory1
  std::string purchaseDefault_;  // defaultProfitCategory2
  std::string categoryKind_;     // "T", "M", "O" or empty
  char statusKindDigit_ = ' ';   // "1", "2", "3"
  std::string proposedProfitCategory_;
};

}  // namespace pb
