// The re-index screen: the files to rebuild from row 6, then one result line
// per file (the latest 17 on rows 6-22) and the file count on row 23.
#include "suite/kvoreidx.h"

#include <cstdio>

#include "frame/program_context.h"
#include "frame/run_presentation.h"
#include "frame/screen_services.h"
#include "platform/files/data_path.h"
#include "platform/files/file_copy.h"
#include "suite/reindex_files.h"
#include "suite/suite_screen.h"

namespace pb {

namespace {

// Gathers the data files to re-index, from a named list or the dictionary, rebuilds them one after
// another and chains onward. An attended run must pass ConfirmRebuild before the rebuilding
// starts; an unattended one skips the prompts. Each result goes both to the screen lines and to a
// log text, which is written once after the last file. ProgramMain puts the caller's title and
// name back in the block before it chains.
constexpr int kCountRow = 23;
// Seven cells of ten characters take 70 columns of a row.
constexpr int kNamesPerRow = 7;

// Manual run: shows the files and waits for Enter (true) or Esc.
bool ConfirmRebuild(ProgramContext& ctx, const std::string& from,
                    const std::vector<ReindexEntry>& entries) {
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  ShowRow(ctx, 4, " Rebuild the indexes of these data files (" + from + "):");
  std::vector<std::string> rows;
  std::string row;
  int onRow = 0;
  for (const ReindexEntry& e : entries) {
    // Entries that are not ready are left out of this display only; the rebuild loop still goes
    // through them and reports a result for each.
    if (e.state != ReindexEntryState::kReady) continue;
    std::string cell = e.name;
    cell.resize(10, ' ');
    row += cell;
    if (++onRow == kNamesPerRow) {
      rows.push_back(row);
      row.clear();
      onRow = 0;
    }
  }
  // Adds the last, partly filled row: nine ready files give one row of seven and one of two.
  if (!row.empty()) rows.push_back(row);
  if (rows.empty()) rows.push_back("There are no data files to re-index.");
  ShowResultLines(ctx, rows);
  ctx.messageText = "Press <Enter> to rebuild the indexes.  Press <Esc> to return to the menu.";
  ClearAndShowMessage(ctx);
  FlushKeyboard(ctx);
  WaitForEnterOrEscape(ctx);
  ClearMessageLines(ctx);
  return ctx.keyText == kEnterKey;
}

std::string LogHeading(ProgramContext& ctx, const std::string& from) {
  const std::tm now = ctx.env.clock->Now();
  char stamp[32];
  // tm_mon counts from 0 and tm_year from 1900, so March 2024 (2 and 124) is written as month 03
  // and year 24.
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d %02d:%02d", now.tm_mon + 1, now.tm_mday,
                now.tm_year % 100, now.tm_hour, now.tm_min);
  return "Re-index of " + from + ", " + stamp;
}

}  // namespace

void Kvoreidx::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  const std::string callerTitle = block.programTitle;
  const std::string callerName = block.programName;
  block.programTitle = kReindexTitle;
  block.programName = kReindexProgram;
  const bool unattended = block.runMode == kUnattendedRunMode;
  const std::string& dataDirectory = block.dataPath;

  std::vector<ReindexEntry> entries;
  std::string from;
  // An unattended run takes the list even when its name is empty, so it does not fall back on the
  // dictionary's files.
  if (unattended || !block.nextProgramFile.empty()) {
    from = block.nextProgramFile;
    entries = ReadReindexList(FindReindexList(block, from), dataDirectory);
  } else {
    from = "the index dictionary";
    entries = DictionaryDataFiles(dataDirectory, ctx.profile.operatorCode);
  }
  const std::string next = block.nextProgram.empty() ? ReturnProgram(block) : block.nextProgram;
  if (!unattended && !ConfirmRebuild(ctx, from, entries)) {
    block.programTitle = callerTitle;
    block.programName = callerName;
    ctx.ChainToProgram(ReturnProgram(block));
  }

  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  ShowRow(ctx, 4, " Rebuilding the indexes of the files in " + from);
  std::vector<std::string> shown;
  std::string log = LogHeading(ctx, from) + "\r\n";
  int rebuilt = 0;
  int notRebuilt = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    ShowRow(ctx, kCountRow,
            " File " + std::to_string(i + 1) + " of " + std::to_string(entries.size()));
    PresentScreen(ctx);
    const ReindexResult result = RebuildDataFile(dataDirectory, entries[i]);
    shown.push_back(ReindexResultLine(result));
    ShowResultLines(ctx, shown);
    for (const std::string& line : ReindexLogLines(result)) log += line + "\r\n";
    if (result.outcome == ReindexOutcome::kRebuilt) ++rebuilt;
    // A file without a data part counts in neither total: of five files with three rebuilt, one
    // without a data part and one failure, the summary gives 3 rebuilt and 1 not rebuilt.
    if (result.outcome != ReindexOutcome::kRebuilt &&
        result.outcome != ReindexOutcome::kNoDataPart) {
      ++notRebuilt;
    }
  }
  const std::string summary =
      std::to_string(rebuilt) + " indexes rebuilt, " + std::to_string(notRebuilt) + " not rebuilt.";
  log += summary + "\r\n";
  std::string why;
  // A log that cannot be written only adds a remark to the summary row; the run still goes on to
  // the next program.
  const bool logged = WriteFileDurably(ResolveInDirectory(dataDirectory, kReindexLogName), log,
                                       ctx.env.dataFileMode, why);
  ShowRow(ctx, kCountRow, " " + summary + (logged ? "" : "  The log could not be written."));
  if (!unattended) {
    ctx.messageText = "Press any key to continue.";
    ClearAndShowMessage(ctx);
    WaitForAnyKey(ctx);
  }
  block.programTitle = callerTitle;
  block.programName = callerName;
  ctx.ChainToProgram(next);
}

void Kvoreidx::LeaveByOwnExit(ProgramContext& ctx) {
  ctx.ChainToProgram(ReturnProgram(ctx.block));
}

}  // namespace pb
