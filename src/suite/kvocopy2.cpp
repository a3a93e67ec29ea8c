// The copy screen: one line per copy from row 6 (the latest 17 on rows 6-22),
// the failure message on the message rows.
#include "suite/kvocopy2.h"

#include "data/copy_list.h"
#include "frame/program_context.h"
#include "frame/run_presentation.h"
#include "frame/screen_services.h"
#include "platform/files/data_path.h"
#include "platform/files/file_copy.h"
#include "platform/isam/index_copy.h"
#include "platform/process/block_file.h"
#include "suite/suite_screen.h"

namespace pb {

namespace {

// Reads the operator's copy list, copies its files one by one with the progress on the screen, and
// chains to the next program or back to the caller. The list is read and parsed in full before the
// first copy, and CopyOne picks the copy routine by the ending of the source name. A single flag,
// ok, gathers the outcome and decides at the end between nextProgram and the caller.
bool IsIndexPart(const std::string& name) {
  return name.size() > 4 && UpperAscii(name.substr(name.size() - 4)) == ".IDX";
}

// Copies one line of the list; false with `why` on failure.
bool CopyOne(const std::string& dataDirectory, const CopyListLine& line, std::string& why) {
  const std::string source = ResolveInDirectory(dataDirectory, line.source);
  const std::string target = ResolveInDirectory(dataDirectory, line.target);
  return IsIndexPart(line.source) ? CopyIndexPart(source, target, why)
                                  : CopyFileAtomically(source, target, why);
}

}  // namespace

void Kvocopy2::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  // Kept as copies because block is a reference and both fields are overwritten just below; they
  // go back before either chain.
  const std::string callerTitle = block.programTitle;
  const std::string callerName = block.programName;
  block.programTitle = kCopyTitle;
  block.programName = kCopyProgram;
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  ShowRow(ctx, 4, " Copying data files");

  const std::string listName = CopyListFileName(ctx.profile.operatorCode);
  std::vector<std::string> shown;
  bool ok = false;
  std::vector<CopyListLine> lines;
  std::string fault;
  const auto text = ReadWholeFile(ResolveInDirectory(block.dataPath, listName));
  if (!text) {
    shown.push_back("The copy list " + listName + " cannot be read.");
  } else if (!ParseCopyList(*text, lines, fault)) {
    shown.push_back("The copy list " + listName + " is refused, " + fault);
  } else {
    ok = true;
    // A failed copy does not end the loop: with three lines and the second failing, the third is
    // still copied, and ok stays false because no later success sets it again.
    for (const CopyListLine& line : lines) {
      shown.push_back(line.source + " to " + line.target);
      ShowResultLines(ctx, shown);
      PresentScreen(ctx);
      std::string why;
      if (CopyOne(block.dataPath, line, why)) {
        shown.back() += ": copied";
      } else {
        shown.back() += ": NOT COPIED, " + why;
        ok = false;
      }
      ShowResultLines(ctx, shown);
    }
  }
  ShowResultLines(ctx, shown);
  block.programTitle = callerTitle;
  block.programName = callerName;
  if (!ok) {
    ctx.messageText = kCopyFailedMessage;
    ClearAndShowMessage(ctx);
    ctx.env.sound->Beep();
    // Keys typed ahead during the copying could otherwise answer the wait at once, and the message
    // would go unread.
    FlushKeyboard(ctx);
    WaitForAnyKey(ctx);
    ctx.ChainToProgram(ReturnProgram(block));
  }
  ctx.ChainToProgram(block.nextProgram.empty() ? ReturnProgram(block) : block.nextProgram);
}

void Kvocopy2::LeaveByOwnExit(ProgramContext& ctx) {
  ctx.ChainToProgram(ReturnProgram(ctx.block));
}

}  // namespace pb
