// The follow-up's replacements, period advance, report hand-over and screen.
#include "suite/ktclosex.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "data/data_context.h"
#include "data/data_file_table.h"
#include "data/index_definition.h"
#include "data/numeric_text.h"
#include "data/records/category_control_records.h"
#include "frame/dos_services.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "platform/files/data_path.h"
#include "platform/files/file_copy.h"
#include "platform/files/takeover_journal.h"
#include "platform/isam/file_manager.h"
#include "platform/isam/index_copy.h"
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

// Readies a work pair for the take-over: its index clean or rebuilt from its
// data part under the work name, and its renames (index part, then data part)
// added. False with why when it cannot be taken over.
bool PrepareReplacement(const std::string& dir, const MonthEndReplacement& r,
                        std::vector<TakeOverRename>& renames, std::string& why) {
  if (!Exists(ResolveInDirectory(dir, r.workFile + ".DAT"))) {
    why = "no " + r.workFile + ".DAT";
    return false;
  }
  // A work pair kept by the file manager and sealed clean at its close needs
  // no rebuild; one written by record number (or in any doubt) is rebuilt.
  // Its definition must be the dictionary's when the dictionary knows the
  // work file, as a rebuild would make it; otherwise a rebuild keeps its own.
  IndexDefinitionBlock known{};
  const bool inDictionary = LookUpIndexDefinition(dir, r.workFile, known);
  const bool cleanAlready = IndexPartIsClean(ResolveInDirectory(dir, r.workFile + ".DAT"),
                                             ResolveInDirectory(dir, r.workFile + ".IDX"),
                                             inDictionary ? &known : nullptr);
  if (!cleanAlready) {
    const ReindexResult result = RebuildDataFile(dir, ReindexEntry{r.workFile});
    if (result.outcome != ReindexOutcome::kRebuilt) {
      why = ReindexResultLine(result);
      return false;
    }
  }
  renames.push_back({r.workFile + ".IDX", r.liveFile + ".IDX"});
  renames.push_back({r.workFile + ".DAT", r.liveFile + ".DAT"});
  return true;
}

void CallControlCopy(DataContext& data, int16_t operation) {
  data.call.keyNumber = 0;
  data.call.operation = operation;
  CallDataFile(data, DataFileId::kMonthEndControl);
}

// PBCTLEOM: a copy of the control file whose current month has moved on one
// (December to January of the next year), to replace PBCONTRL in the
// take-over. The text says the new period; empty, with why, on failure.
std::string PrepareAdvancedControl(ProgramContext& ctx, std::string& why) {
  const std::string& dir = ctx.block.dataPath;
  for (const char* part : {".DAT", ".IDX"}) {
    const std::string from = ResolveInDirectory(dir, std::string("PBCONTRL") + part);
    const std::string to = ResolveInDirectory(dir, std::string("PBCTLEOM") + part);
    const bool copied = std::string_view(part) == ".IDX" ? CopyIndexPart(from, to, why)
                                                         : CopyFileAtomically(from, to, why);
    if (!copied) return {};
  }
  DataContext data(ctx);
  CallControlCopy(data, kOpen);
  if (data.call.status != kStatusDone) {
    why = "PBCTLEOM cannot be opened";
    return {};
  }
  CallControlCopy(data, kReadFirst);
  std::string text;
  if (data.call.status == kStatusDone) {
    Record& control = data.buffer(DataFileId::kMonthEndControl);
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
    CallControlCopy(data, kRewriteRecord);
    if (data.call.status == kStatusDone) {
      text = "Current period is now " + control.Get(control::currentMonth) + "-" +
             control.Get(control::currentYear) + ".";
    }
  }
  CallControlCopy(data, kClose);
  if (text.empty()) why = "the control record of PBCTLEOM cannot be changed";
  return text;
}

}  // namespace

std::vector<MonthEndReplacement> MonthEndReplacements(bool endOfMonth, bool ledgerInterface,
                                                      bool timeHistory) {
  std::vector<MonthEndReplacement> out;
  if (endOfMonth) {
    out.push_back({"PBEOMMAS", "PBMASTER"});
    out.push_back({"PBEOMJOB", "JOB"});
  }
  out.push_back({"PBGLJRLN", "PBGLJRL"});
  if (ledgerInterface) out.push_back({"PB2GLNEW", "PB2GL"});
  if (endOfMonth && timeHistory) out.push_back({"PBTRINTN", "PBTRINT"});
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
  const std::string& dir = block.dataPath;
  std::vector<std::string> shown;
  std::vector<TakeOverRename> renames;
  bool ready = true;
  for (const MonthEndReplacement& r : MonthEndReplacements(
           endOfMonth, block.ledgerInterfaceInstalled != 0, block.timeHistoryInstalled != 0)) {
    std::string why;
    const bool prepared = PrepareReplacement(dir, r, renames, why);
    shown.push_back(r.workFile + " to " + r.liveFile +
                    (prepared ? ": done" : ": NOT DONE, " + why));
    ready = ready && prepared;
    ShowResultLines(ctx, shown);
  }
  if (ready && endOfMonth) {
    std::string why;
    const std::string period = PrepareAdvancedControl(ctx, why);
    if (period.empty()) {
      shown.push_back("The period cannot be moved on: " + why);
      ready = false;
    } else {
      shown.push_back(period);
      renames.push_back({"PBCTLEOM.IDX", "PBCONTRL.IDX"});
      renames.push_back({"PBCTLEOM.DAT", "PBCONTRL.DAT"});
    }
  }

  const std::string reportName = "PBEMX" + ctx.profile.operatorCode + ".RPT";
  const auto text = ReadWholeFile(ResolveInDirectory(dir, reportName));
  if (ready && text) {
    shown.push_back("Exception report: " + std::to_string(CountExceptionLines(*text)) +
                    " lines (shown by View the Last Screen Report).");
    renames.push_back({reportName, "REPORT." + ctx.profile.operatorCode});
  } else if (ready) {
    shown.push_back("There is no exception report.");
  }
  // Every result becomes current in one step, or none does.
  if (std::string why; ready && !RunTakeOver(dir, renames, ctx.env.dataFileMode, why)) {
    shown.push_back("The take-over stopped: " + why);
  } else if (!ready) {
    shown.push_back("Nothing was taken over; run the month end again.");
  } else {
    // The index engine's lock files of the work names that are gone.
    for (const TakeOverRename& r : renames) {
      if (r.from.ends_with(".IDX")) std::remove(ResolveInDirectory(dir, r.from + "-lock").c_str());
    }
  }
  DeleteDosFile(dir + "PBUNAPCR.DAT");
  DeleteDosFile(dir + "PBUNAPCR.IDX");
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
