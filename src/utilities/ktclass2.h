// KTCLASS2: step 2 of the billing-category conversion. It loads the category
// map CAT2FROM.TMP that step 1 wrote and renumbers the categories of this
// module's own files in place: the client rates PBRATES, the charge master
// PBMASTER and the billing categories BILLCAT. Each record is read through
// its file's access routine and written back at the same record number in
// the data part, so the indexes are left for the re-index that step 3
// starts. Rates and charges whose category is not in the map get a default
// category and are listed on the Change Billing Category Exception Report,
// printed as the passes run.
//
// After the warning screen (F9 begins, Esc returns to the caller) the passes
// run under the progress display; Esc stops them after the record in hand.
// A run that finished hands over to KTCLASS3 with nextProgram naming the
// caller; a stopped one returns to the caller. After an error the program's
// own exit ends the report, closes the files and returns to the caller.
//
// Before its first change it writes the conversion marker (ktclass_marker.h)
// for step 2, and says in it that step 2 finished before it hands over; it
// refuses to start while a marker from an earlier run is there.
#pragma once

#include <memory>

#include "data/data_context.h"
#include "data/record_number_write.h"
#include "frame/print_run.h"
#include "frame/program.h"
#include "frame/progress_display.h"
#include "utilities/conversion_report.h"
#include "utilities/module_category_map.h"

namespace pb {

inline const std::string kConversionStep3 = "KTCLASS3";

class Ktclass2 : public Program {
 public:
  Ktclass2() : Program(ExitChainKind::kOwnExit) {}

  void ProgramMain(ProgramContext& ctx) override;
  void OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) override;
  void LeaveByOwnExit(ProgramContext& ctx) override;

 private:
  bool ShowWarningScreen(ProgramContext& ctx);
  void RunConversion(ProgramContext& ctx);
  void OpenConversionFiles(ProgramContext& ctx);
  void LoadCategoryMap(ProgramContext& ctx);
  void StartPass(ProgramContext& ctx, const std::string& label, int32_t total);
  void RewriteRates(ProgramContext& ctx);
  void RewriteMaster(ProgramContext& ctx);
  void RewriteCategories(ProgramContext& ctx);
  void TestForEscape(ProgramContext& ctx);
  void PrintReport(ProgramContext& ctx, const std::vector<std::string>& lines,
                   bool lastWithoutLineEnd = false);
  void CloseConversionFiles(ProgramContext& ctx);
  [[noreturn]] void ReturnToCaller(ProgramContext& ctx);

  std::unique_ptr<DataContext> data_;
  PrintRun report_;
  ProgressDisplay progress_;
  ModuleCategoryMap map_;
  DataFileWriteBehind writeBehind_;  // the records read back, written a run at a time
  bool escPressed_ = false;
  bool markerWritten_ = false;  // the conversion marker says step 2 runs
  bool anyWritten_ = false;     // a record of a file was written back
  int32_t mapRecords_ = 0;
  int32_t rateRecords_ = 0;
  int32_t masterRecords_ = 0;
  int32_t categoryRecords_ = 0;
};

}  // namespace pb
