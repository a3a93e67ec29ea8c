// KTCLASS3: step 3 of the billing-category conversion. It renumbers the
// category fields of the other modules' files (and of this module's time
// interface and time adjustments) by the table of listed_files.h, writing
// each record back at its number in the file's data part; it writes the
// CategoryIndexTable BILLCAT.TAB (record n: BILLCAT's record number of
// category n); it installs PBCTLNEW as PBCONTRL and deletes the entry logs,
// the invoice detail file and the category map; and it hands over to the
// re-index program KVOREIDX (run mode "AUTO", list BCREIDX.CTL), which
// rebuilds the indexes and then starts the caller.
//
// Listed files that are not in the data directory belong to modules that
// are not installed and are skipped. Fields the map does not know get the
// new category of the first map row of range type 2 and are printed on the
// report. An Esc during the rewrite is noted and the rewrite runs to the end
// of the table; the control file is then not installed, the map is deleted
// and the program returns to its caller without a re-index.
//
// The conversion marker (ktclass_marker.h) of step 2 lets it start; a marker
// of a stopped step refuses it. Each listed file is converted into a copy
// (NAME.CNV) that replaces it together with a marker naming it as done, in
// one take-over, so a run stopped anywhere can be started again and skips the
// files it finished. The control file is installed in one take-over too, and
// the marker is removed once it is installed.
#pragma once

#include <memory>

#include "data/data_context.h"
#include "frame/print_run.h"
#include "frame/program.h"
#include "frame/progress_display.h"
#include "utilities/fixed_record_file.h"
#include "utilities/ktclass_marker.h"
#include "utilities/listed_files.h"

namespace pb {

inline const std::string kCategoryIndexTableName = "BILLCAT.TAB";
inline const std::string kCategoryMapName = "CAT2FROM.TMP";

class Ktclass3 : public Program {
 public:
  Ktclass3() : Program(ExitChainKind::kOwnExit) {}

  void ProgramMain(ProgramContext& ctx) override;
  void LeaveByOwnExit(ProgramContext& ctx) override;

 private:
  void LoadCategoryMap(ProgramContext& ctx);
  void RewriteListedFiles(ProgramContext& ctx);
  void RewriteFile(ProgramContext& ctx, const ListedFile& entry);
  void BuildCategoryIndexTable(ProgramContext& ctx);
  void InstallNewControlFile(ProgramContext& ctx);
  void StartReindex(ProgramContext& ctx);
  void PrintReport(ProgramContext& ctx, const std::vector<std::string>& lines,
                   bool withoutLineEnd = false);
  void CloseCategoryMap();

  std::unique_ptr<DataContext> data_;
  PrintRun report_;
  ProgressDisplay progress_;
  TextCategoryMap map_;
  FixedRecordFile listed_;
  bool escPressed_ = false;
  std::string programToStart_;
  ConversionMarker marker_;
};

}  // namespace pb
