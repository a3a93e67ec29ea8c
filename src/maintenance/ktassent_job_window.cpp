// The job window of KTASSENT: the framed pick list of the job list under the
// standard heading, the keys that end the pick list for the program's work
// (the update form, another client, all jobs of the client), and the saving
// of the list before another client's list replaces it.
#include <cctype>
#include <cstdlib>

#include "data/records/client_job_records.h"
#include "forms/field_editor.h"
#include "frame/free_memory.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "frame/string_helpers.h"
#include "maintenance/ktassent.h"
#include "maintenance/pick_list_window.h"

namespace pb {

namespace {

// What a key asks the program to do once the pick list has ended. Zero means the operator left the
// window for good; HandleJobListKey tests for values above zero, so a new action needs a positive
// number.
enum JobAction : int16_t {
  kNoAction = 0,
  kNextClient = 2,
  kFirstClient = 3,
  kSearchClient = 4,
  kMarkClient = 5,
  kEditJob = 6,
};

constexpr int kWindowTop = 4;
constexpr int kWindowLeft = 1;
constexpr int kWindowWidth = 79;
constexpr int kWindowHeight = 20;
constexpr int kLegendRow = 22;

const std::string kKeysLegend =
    std::string(" <F4>=Srch clnt  <F5>=Next clnt  <F6>=1st clnt  <Esc>=Exit  <") + '\x18' + "><" +
    '\x19' + "><PgDn><PgUp>";
const std::string kApproveLegend = "<+>=Apprv job  <->=Unapprv    <F10>=Apprv/unapprv clnt     (";
const std::string kUpdateLegend = "<+>=Select     <->=Cancel job updates                      (";
const std::string kApprovedMark = "+=approved";
const std::string kUpdatedMark = "+=Updated";
const std::string kClientPrompt = "Enter client code  ";
const std::string kMarkQuestion = "Approve or Unapprove all unheld jobs for this client (A/U) ?";
const std::string kNoMoreJobs = "There are no more jobs.";
const std::string kNoMoreApprovableJobs = "There are no more approvable jobs.";
const std::string kPressEsc = "  Press <Esc>.";
const std::string kFreeMemoryMask = " ###,### ";
constexpr int kMarkTone = 1250;
constexpr int kTickMilliseconds = 55;

// An extended key is two characters, a zero character and the scan code. The zero is built by
// count, because a string literal would end at it.
std::string Extended(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}
std::string FunctionKey(int n) {
  // F1 to F10 have the consecutive scan codes 59 to 68, so n = 4 gives 62. F11 and F12 do not
  // continue this row.
  return Extended(58 + n);
}
const std::string kInsKey = Extended(82);

}  // namespace

// Each round shows the pick list once and then carries out the action its key handler left in
// pendingAction_. The list may be replaced by that action, so the next round takes the count,
// lines and marks anew. The loop ends when no action is pending, after saving, or when the count
// is no longer above zero.
void Ktassent::ShowJobWindow() {
  ProgramContext& ctx = *ctx_;
  bool afterForm = false;
  while (list_.jobListCount > 0) {
    if (!afterForm) {
      ShowJobKeysLegend();
      DrawJobWindow();
    }
    PickListValues v;
    v.markedForeground = ctx.block.windowForeground;
    v.markedBackground = ctx.block.windowBackground;
    v.normalForeground = ctx.block.normalForeground;
    v.normalBackground = ctx.block.normalBackground;
    v.top = kWindowTop;
    v.left = kWindowLeft;
    v.width = kWindowWidth;
    v.height = kWindowHeight;
    v.itemWidth = static_cast<int16_t>(list_.displayLines[1].size());
    v.firstLegend = -5;
    v.secondLegend = static_cast<int16_t>(4 - kWindowHeight);
    list_.displayLines[0].clear();
    if (afterForm) {
      // A form that was completed hands the window "+" as its first key, which marks the job just
      // edited. After Esc the first key stays empty, and the flag is cleared so that it counts for
      // one return only.
      if (updateEscaped_) {
        updateEscaped_ = false;
      } else {
        list_.displayLines[0].assign(1, '+');
        v.itemWidth = static_cast<int16_t>(-v.itemWidth);
      }
    }
    v.currentItem = selectedJob_;
    v.itemCount = static_cast<int16_t>(-list_.jobListCount);
    v.items = &list_.displayLines;
    v.mode = 2;
    v.marks = &list_.marks;
    // The scroll position travels in element 0 of the marks, so job marks must start at index 1.
    // It is put in before each call and taken out afterwards, which brings the window back at the
    // same place.
    list_.marks[0] = keptScroll_;

    // Cleared before each call, so that a value found afterwards was set by a key in this window.
    pendingAction_ = kNoAction;
    PickListWindow(ctx, v, [this](int16_t& item, const std::string& key) {
      return HandleJobListKey(item, key);
    });
    keptScroll_ = static_cast<int16_t>(std::abs(list_.marks[0]));
    afterForm = false;
    if (pendingAction_ == kNoAction) {
      SaveIfChanged();
      return;
    }
    // Noted before the action runs, because PerformJobAction may reset pendingAction_.
    afterForm = pendingAction_ == kEditJob;
    PerformJobAction();
  }
}

void Ktassent::ShowJobKeysLegend() {
  ProgramContext& ctx = *ctx_;
  SetPromptColours(ctx);
  ctx.screen.Write(25, 1, kKeysLegend, ctx.currentAttribute);
  SetNormalColours(ctx);
}

void Ktassent::DrawJobWindow() {
  ProgramContext& ctx = *ctx_;
  const HandoverBlock& b = ctx.block;
  DrawWindowFrame(ctx, b.windowForeground, b.windowBackground, kWindowTop, kWindowLeft,
                  kWindowWidth, kWindowHeight);
  SetWindowColours(ctx);
  ctx.screen.Write(kWindowTop, 7, "Clnt Job#", ctx.currentAttribute);
  ctx.screen.Write(kWindowTop, 17, "Client name", ctx.currentAttribute);
  ctx.screen.Write(kWindowTop, 39, "Job description", ctx.currentAttribute);
  ctx.screen.Write(kWindowTop, 75, "Oper", ctx.currentAttribute);
  SetNormalColours(ctx);
  // The legend is written in three pieces that follow the cursor: the text up to "(", the mark's
  // meaning in window colours, then ")". A write elsewhere between them would break the row.
  Cursor& cursor = ctx.screen.cursor();
  cursor.row = kLegendRow;
  cursor.column = 2;
  ctx.screen.WriteAtCursor(updateMode_ ? kUpdateLegend : kApproveLegend, ctx.currentAttribute);
  SetWindowColours(ctx);
  ctx.screen.WriteAtCursor(updateMode_ ? kUpdatedMark : kApprovedMark, ctx.currentAttribute);
  SetNormalColours(ctx);
  ctx.screen.WriteAtCursor(")", ctx.currentAttribute);
}

// A negative item is a key pressed on that job: -7 means job 7. Answering true says the key was
// dealt with here, and item 0 besides ends the window; false leaves the key to the pick list.
bool Ktassent::HandleJobListKey(int16_t& item, const std::string& key) {
  if (item >= 0) return false;  // no key pressed
  ProgramContext& ctx = *ctx_;
  const int16_t current = static_cast<int16_t>(-item);
  if (key == "+" || key == kInsKey || key == "\r") {
    pendingAction_ = kEditJob;
  } else if (key == FunctionKey(9)) {
    // Ends the window with no action pending, so ShowJobWindow saves the changes and returns.
    item = 0;
    return true;
  } else if (key == "F" || key == "f") {
    Cursor& cursor = ctx.screen.cursor();
    // Writing the figure at the top of the screen moves the cursor, so its state is kept and put
    // back. The item is left as it is, and the window stays open.
    const Cursor kept = cursor;
    ctx.screen.Write(1, 1, FormatPrintMask(kFreeMemoryMask, {FreeMemoryMegabytes()}),
                     ctx.currentAttribute);
    cursor = kept;
    return true;
  } else if (key == FunctionKey(5)) {
    pendingAction_ = kNextClient;
  } else if (key == FunctionKey(6)) {
    pendingAction_ = kFirstClient;
  } else if (key == FunctionKey(4)) {
    pendingAction_ = kSearchClient;
  } else if (key == FunctionKey(10) && !updateMode_) {
    pendingAction_ = kMarkClient;
  }
  if (pendingAction_ > kNoAction) {
    // The window comes back at this job.
    selectedJob_ = current;
    item = 0;
    return true;
  }
  return false;
}

void Ktassent::PerformJobAction() {
  switch (pendingAction_) {
    case kNextClient:
      ShowNextClient();
      break;
    case kFirstClient:
      ShowFirstClient();
      break;
    case kSearchClient:
      SearchClient();
      break;
    case kMarkClient:
      if (!updateMode_) MarkClientJobs();
      break;
    case kEditJob:
      EditJobUpdates();
      break;
    default:
      break;
  }
  // kEditJob is left standing here; ShowJobWindow clears it before the next pick list.
  if (pendingAction_ != kEditJob) pendingAction_ = kNoAction;
}

void Ktassent::SaveIfChanged() {
  if (DetectJobChanges()) SaveJobApprovals();
}

// A message on row 25 that the operator confirms; the list stays as it was.
void Ktassent::ShowListMessage(const std::string& text) {
  ProgramContext& ctx = *ctx_;
  // Turns the negative count of a failed search back into the old one, -12 into 12, so the window
  // loop goes on with the old entries.
  list_.jobListCount = static_cast<int16_t>(std::abs(list_.jobListCount));
  ClearRow(25);
  SetMessageColours(ctx);
  DisplayMessage(ctx, 25, text);
  ctx.env.sound->Beep();
  WaitForEnterOrEscape(ctx);
  SetNormalColours(ctx);
}

void Ktassent::ShowNextClient() {
  // Comes first for two reasons: BuildJobList overwrites the entries, and saving reads jobs into
  // the same JOB buffer that takes the start key below.
  SaveIfChanged();
  const JobListEntry& last = list_.entries[list_.jobListCount];
  Record& job = data_->buffer(DataFileId::kJob);
  job.Set(job::clientCode, last.clientCode());
  // Reading resumes just after the last listed job, 0013 after 0012. A client with more jobs than
  // one list holds thus continues with its remaining jobs before the next client is reached.
  job.Set(job::jobNumber, NextJobNumber(last.jobNumber()));
  clientFilter_.clear();
  BuildJobList();
  if (list_.jobListCount < 0) {
    ShowListMessage((updateMode_ ? kNoMoreJobs : kNoMoreApprovableJobs) + kPressEsc);
  }
}

void Ktassent::ShowFirstClient() {
  SaveIfChanged();
  // Blanked after the save, which may have left another job's key in the buffer; a blank key
  // starts the list at the beginning of the file.
  data_->buffer(DataFileId::kJob).Blank();
  clientFilter_.clear();
  BuildJobList();
}

void Ktassent::SearchClient() {
  ProgramContext& ctx = *ctx_;
  SaveIfChanged();
  ClearRow(25);
  SetNormalColours(ctx);
  ctx.screen.Write(25, 1, kClientPrompt, ctx.currentAttribute);
  ctx.block.entryForeground = ctx.block.fieldForeground;
  ctx.block.entryBackground = ctx.block.fieldBackground;
  FieldEditRequest request;
  request.fieldType = kTextField;
  request.length = 4;
  request.row = 25;
  request.column = static_cast<int16_t>(1 + kClientPrompt.size());
  request.upperCase = true;
  request.hidden = false;
  request.attribute = Attribute(ctx.block.entryForeground, ctx.block.entryBackground);
  std::string value(4, ' ');
  bool insertMode = true;
  // Esc does not leave this field: only an edit that ends normally does.
  while (FieldEditor(ctx, request, value, insertMode).editResult != kEditDone) {
  }
  // Four positions are edited, so "AB" arrives with two trailing blanks; BuildJobList compares
  // trimmed codes.
  clientFilter_ = TrimTrailingBlanks(value);
  ClearRow(25);
  // A blank entry keeps the present list, whose changes have already been saved.
  if (clientFilter_.empty()) return;
  BuildJobList();
  if (list_.jobListCount < 0) {
    ShowListMessage("There are no approvable jobs for " + clientFilter_ + ".  Press <Esc>.");
  }
}

void Ktassent::MarkClientJobs() {
  ProgramContext& ctx = *ctx_;
  ClearRow(25);
  Cursor& cursor = ctx.screen.cursor();
  ctx.screen.Write(25, 1, kMarkQuestion, ctx.currentAttribute);
  cursor.row = 25;
  cursor.column = 1 + static_cast<int>(kMarkQuestion.size());
  cursor.visible = true;
  ctx.env.sound->Tone(kMarkTone, kTickMilliseconds);
  std::string key;
  for (;;) {
    key = ReadKeystroke(ctx);
    // Extended keys are two characters long and are left as they are; a small "a" or "u" is
    // accepted as its capital.
    if (key.size() == 1)
      key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    if (key == "A" || key == "U" || key == "\x1b") break;
  }
  cursor.visible = false;
  if (key != "\x1b") {
    ctx.screen.WriteAtCursor(key, ctx.currentAttribute);
    for (int c = 1; c <= list_.jobListCount; ++c) {
      // The job is read again so that its present status on file decides, not the one from when
      // the list was built. A job that cannot be read keeps its mark.
      if (!ReadListedJob(list_.entries[c].key)) continue;
      if (data_->buffer(DataFileId::kJob).View(job::jobStatus)[0] == job_status::kOpenHeld)
        continue;
      // Changes the marks in memory only; the files follow at the next SaveIfChanged. Held jobs
      // were skipped above, so they keep their marks under "U" as well as "A".
      list_.marks[c] = key == "A" ? kTrue : kFalse;
    }
  }
  ClearRow(25);
}

}  // namespace pb
