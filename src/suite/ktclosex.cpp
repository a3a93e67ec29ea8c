// The follow-up's replacements, period advance, report hand-over and screen.
#include "suite/ktclosex.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "data/data_context.h"
#include "data/data_file_table.h"
#include "data/numeric_text.h"
#include "data/records/category_control_records.h"
#include "frame/dos_services.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "platform/files/data_path.h"
#include "platform/process/block_file.h"
#include "suite/reindex_files.h"
#include "suite/suite_screen.h"

namespace pb {

namespace {

// The start of the exception report's rule line: its lines follow it.
constexpr std::string_view kRuleLineStart = " ---- ---- ---  --------";

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Renames the work pair over the live pair; false with why.
bool ReplacePair(const std::string& dir, const MonthEndReplacement& r, std::string& why) {
  const std::string workData = ResolveInDirectory(dir, r.workFile + ".DAT");
  const std::string workIndex = ResolveInDirectory(dir, r.workFile + ".IDX");
  if (!Exists(workData)) {
    why = "no " + r.workFile + ".DAT";
    return false;
  }
  std::error_code ec;
  if (Exists(workIndex)) {
    std::filesystem::rename(workIndex, ResolveInDirectory(dir, r.liveFile + ".IDX"), ec);
  }
  if (!ec) std::filesystem::rename(workData, ResolveInDirectory(dir, r.liveFile + ".DAT"), ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  const ReindexResult result = RebuildDataFile(dir, ReindexEntry{r.liveFile});
  if (result.outcome != ReindexOutcome::kRebuilt) {
    why = ReindexResultLine(result);
    return false;
  }
  return true;
}

// The control record's current month moves on one (December to January of
// the next year).
std::string AdvancePeriod(ProgramContext& ctx) {
  DataContext data(ctx);
  data.call.keyNumber = 0;
  data.call.operation = kOpen;
  CallDataFile(data, DataFileId::kControl);
  data.call.operation = kReadFirst;
  CallDataFile(data, DataFileId::kControl);
  std::string text;
  if (data.call.status == kStatusDone) {
    Record& control = data.buffer(DataFileId::kControl);
    long year = static_cast<long>(NumericValue(control.View(control::currentYear)));
    long month = static_cast<long>(NumericValue(control.View(control::currentMonth))) + 1;
    if (month > 12) {
      month = 1;
      ++year;
    }
    char monthText[24];
    std::snprintf(monthText, sizeof monthText, "%02ld", month);
    control.Set(control::currentMonth, monthText);
    control.Set(control::currentYear, std::to_string(year));
    data.call.operation = kRewriteRecord;
    CallDataFile(data, DataFileId::kControl);
    text = "Current period is now " + control.Get(control::currentMonth) + "-" +
           control.Get(control::currentYear) + ".";
  }
  data.call.operation = kClose;
  CallDataFile(data, DataFileId::kControl);
  return text;
}

}  // namespace

std::vector<MonthEndReplacement> MonthEndReplacements(bool endOfMonth, bool ledgerInterface) {
  std::vector<MonthEndReplacement> out;
  if (endOfMonth) {
    out.push_back({"PBEOMMAS", "PBMASTER"});
    out.push_back({"PBEOMJOB", "JOB"});
  }
  out.push_back({"PBGLJRLN", "PBGLJRL"});
  if (ledgerInterface) out.push_back({"PB2GLNEW", "PB2GL"});
  return out;
}

int CountExceptionLines(const std::string& reportText) {
  std::istringstream in(reportText);
  int count = 0;
  bool inBody = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with(kRuleLineStart)) {
      inBody = true;
    } else if (line.starts_with("$$END ")) {
      inBody = false;
    } else if (inBody && line.starts_with(" ")) {
      ++count;
    } else {
      inBody = false;  // a heading line of the next page
    }
  }
  return count;
}

void Ktclosex::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  const bool endOfMonth = !block.reportOptions.empty() && block.reportOptions[0] == 'E';
  block.programTitle = kFollowUpTitle;
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  ShowRow(ctx, 4,
          endOfMonth ? " Taking over the results of the end of month"
                     : " Taking over the mid-month accruals");
  std::vector<std::string> shown;
  const std::string& dir = block.dataPath;
  for (const MonthEndReplacement& r :
       MonthEndReplacements(endOfMonth, block.ledgerInterfaceInstalled != 0)) {
    std::string why;
    shown.push_back(r.workFile + " to " + r.liveFile +
                    (ReplacePair(dir, r, why) ? ": done" : ": NOT DONE, " + why));
    ShowResultLines(ctx, shown);
  }
  DeleteDosFile(dir + "PBUNAPCR.DAT");
  DeleteDosFile(dir + "PBUNAPCR.IDX");
  if (endOfMonth) {
    const std::string period = AdvancePeriod(ctx);
    if (!period.empty()) shown.push_back(period);
  }

  const std::string reportPath =
      ResolveInDirectory(dir, "PBEMX" + ctx.profile.operatorCode + ".RPT");
  if (const auto text = ReadWholeFile(reportPath)) {
    shown.push_back("Exception report: " + std::to_string(CountExceptionLines(*text)) +
                    " lines (shown by View the Last Screen Report).");
    std::error_code ec;
    std::filesystem::rename(reportPath,
                            ResolveInDirectory(dir, "REPORT." + ctx.profile.operatorCode), ec);
  } else {
    shown.push_back("There is no exception report.");
  }
  ShowResultLines(ctx, shown);
  ctx.messageText = "Press any key to return.";
  ClearAndShowMessage(ctx);
  FlushKeyboard(ctx);
  WaitForAnyKey(ctx);
  block.runMode = "1";
  ctx.ChainToProgram(ReturnProgram(block));
}

void Ktclosex::LeaveByOwnExit(ProgramContext& ctx) {
  ctx.ChainToProgram(ReturnProgram(ctx.block));
}

}  // namespace pb
