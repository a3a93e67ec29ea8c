// The run sequence, next-program table and shared routines of the management
// reports.
#include "reports/report_frame.h"

#include <algorithm>
#include <ctime>

#include "data/data_file_table.h"
#include "data/index_definition.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/shorthand_file.h"
#include "data/shorthand_text.h"
#include "frame/file_handles.h"
#include "frame/operator_profile.h"
#include "frame/option_string.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "frame/string_helpers.h"

namespace pb {

namespace {

constexpr int kEnlargedHandleCount = 40;
constexpr int kWorkFileNotCreated = 99;
constexpr int kDefaultCompared = 35;  // positions 1-35 hold the options compared with the default
constexpr int kCompanyNameFrom = 130;
constexpr int kCompanyNameTo = 159;

// Two blanks lead, so that month m starts at offset 3 * m - 1: January at 2, December at 35.
constexpr const char* kMonthNames = "  JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

}  // namespace

void ManagementReport::ProgramMain(ProgramContext& ctx) {
  data_ = std::make_unique<DataContext>(ctx);
  HandoverBlock& block = ctx.block;
  // The default way out; ChooseNextProgram replaces it where the table asks for another program.
  block.nextProgram = block.callerProgram;
  PrepareProgram(ctx);
  block.programTitle = ProgramTitle();
  DrawProgramScreen(ctx);
  block.runMode = "2";
  // A copy is padded, so the options readers can take fixed positions up to 64 while the block
  // keeps the text as given for OptionsAreDefault.
  std::string options = block.reportOptions;
  if (options.size() < 64) options.resize(64, ' ');
  ReadReportOptions(ctx, options);
  RunReport(ctx);
  ctx.ChainToProgram(ChooseNextProgram(ctx));
}

void ManagementReport::OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) {
  HandlePrinterFault(ctx, error);
}

// Can run again after a normal close, for instance from the exit chain: the file list is empty by
// then and the handle flag is down. data_ is null when the program ends before ProgramMain has
// made it.
void ManagementReport::CloseAllFiles(ProgramContext& ctx) {
  if (data_) {
    // Closed in the order opened; a file is taken off the list first, so a
    // close that fails is not tried again by the exit chain.
    while (!openFiles_.empty()) {
      const DataFileId id = openFiles_.front();
      openFiles_.erase(openFiles_.begin());
      // CallFile lists a file whatever status its open returned, so the state decides whether
      // there is anything to close.
      if (data_->file(id).fileState > 0) CallFile(id, kClose);
    }
  }
  ClosePrintOutput(ctx, run_);
  if (handleTableEnlarged_) {
    // Cleared before the call, so the reset is asked for once even if it fails.
    handleTableEnlarged_ = false;
    SetFileHandleCount(ctx, 0);
  }
}

// The order of the tests matters: a batch run goes first, then a run ended with Esc, then screen
// output, and only a finished printed run reaches the table. A terminated batch run of a sort-key
// report therefore still goes on to the block's next program.
std::string ManagementReport::ChooseNextProgram(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  const bool sortKeyReport =
      which_ == ReportProgram::kStaffByDate || which_ == ReportProgram::kBillingOnHold;
  if (sortKeyReport && block.batchMode != 0) {
    ClearSortKeyFile(ctx);
    return block.nextProgram;
  }
  if (terminated_) return kOptionsProgram;  // the options stay as they are
  if (toScreen_) {
    // The viewer is what runs next; the block holds the program named for after it, while the
    // options stay uncleared.
    block.nextProgram =
        which_ == ReportProgram::kCancelledBilling ? block.callerProgram : kOptionsProgram;
    return kViewerProgram;
  }
  switch (which_) {
    case ReportProgram::kStaffByJob:
    case ReportProgram::kStaffByDate:
      // With default options they are cleared and control goes back to the caller; with others
      // they are kept and the options program comes up again.
      if (OptionsAreDefault(ctx)) {
        if (which_ == ReportProgram::kStaffByJob) {
          ClearReportOptions(ctx);
        } else {
          ClearSortKeyFile(ctx);
        }
        return block.callerProgram;
      }
      block.nextProgram = kOptionsProgram;
      return kOptionsProgram;
    case ReportProgram::kCancelledBilling:
      block.nextProgram = block.callerProgram;
      return block.callerProgram;
    case ReportProgram::kEntryLogList:
    case ReportProgram::kFinishedServices:
      ClearReportOptions(ctx);
      return block.callerProgram;
    case ReportProgram::kBillingOnHold:
      ClearSortKeyFile(ctx);
      return block.callerProgram;
  }
  // Each enumerator returns inside the switch, so this serves only a value outside the
  // enumeration.
  return block.callerProgram;
}

void ManagementReport::ClearReportOptions(ProgramContext& ctx) {
  ctx.block.reportOptions.clear();
  ctx.block.extraOptions.clear();
  if (which_ == ReportProgram::kStaffByJob) ctx.block.nextProgramFile.clear();
}

// Compares exactly 35 positions: a shorter text is filled with blanks and whatever follows
// position 35 is ignored. Empty options become 35 blanks, which differ from both defaults because
// those begin with "N".
bool ManagementReport::OptionsAreDefault(const ProgramContext& ctx) const {
  const std::string& defaults =
      which_ == ReportProgram::kStaffByJob ? kStaffByJobDefaults : kStaffByDateDefaults;
  std::string given = ctx.block.reportOptions.substr(
      0, std::min<size_t>(kDefaultCompared, ctx.block.reportOptions.size()));
  given.resize(kDefaultCompared, ' ');
  return given == defaults;
}

int16_t ManagementReport::CallFile(DataFileId id, int16_t operation, int16_t keyNumber) {
  const int16_t status = CallDataFile(data(), id, operation, keyNumber);
  // Listed whatever the status and at most once, so a file opened again keeps its first place and
  // is closed one time.
  if (operation == kOpen || operation == kCreateFile) {
    bool listed = false;
    for (DataFileId f : openFiles_) listed = listed || f == id;
    if (!listed) openFiles_.push_back(id);
  }
  return status;
}

// The new text has the buffer's own size, so the record length stays as it was. Key fields that a
// caller does not set afterwards remain blank, which sorts below digits and letters.
void ManagementReport::BlankBuffer(DataFileId id) {
  Record& buffer = data().buffer(id);
  buffer.Assign(std::string(buffer.size(), ' '));
}

void ManagementReport::EnlargeHandleTable(ProgramContext& ctx) {
  if (SetFileHandleCount(ctx, kEnlargedHandleCount) != 0) {
    throw RunTimeError(kHandleTableFailed, "the file-handle table cannot be enlarged");
  }
  // Set only after success, so CloseAllFiles resets the table only when it was really enlarged.
  handleTableEnlarged_ = true;
}

void ManagementReport::CreateWorkFile(DataFileId id, const std::string& dictionaryName) {
  // The definition has to be built before the create call that uses it.
  BuildIndexDefinition(data(), dictionaryName);
  if (CallFile(id, kCreateFile) != kStatusDone) {
    const FileManagerCall& c = data().call;
    throw RunTimeError(kWorkFileNotCreated, "the work file cannot be created",
                       FileContext{c.status, c.secondaryStatus, c.operation, c.fileName});
  }
}

void ManagementReport::OpenOutput(ProgramContext& ctx) {
  OpenPrintOutput(ctx, run_, toScreen_);
  LoadPrinterCodes(ctx, run_);
}

// skip_ starts afresh for each record, but terminated_ and stopRun_ stay set once Esc has been
// seen; the closing lines and ChooseNextProgram depend on that.
bool ManagementReport::PollDuringRun(ProgramContext& ctx) {
  skip_ = false;
  PollPrintKeys(ctx, run_);
  if (run_.terminated != kFalse) {
    terminated_ = true;
    stopRun_ = true;
    skip_ = true;
  }
  return !skip_;
}

void ManagementReport::PrintTerminatedLine(ProgramContext& ctx, bool emptyLineFirst) {
  if (!terminated_) return;
  if (emptyLineFirst) Print(ctx, "");
  PrintWithoutEnd(ctx, kTerminatedLine);
}

void ManagementReport::PrintEndOfReport(ProgramContext& ctx) {
  PrintWithoutEnd(ctx, run_.normalPrintText + run_.pageEndText);
  Print(ctx, "");
}

void ManagementReport::ShowSelectingMessage(ProgramContext& ctx) {
  const ColourPair field = ctx.colours.field;
  // Blinking: the foreground + 16 of the screen's colour numbers.
  const uint8_t blink = field.foreground < 16 ? 0x80 : 0;
  // The background is cut to 0-7, which leaves the top bit of the attribute free for blinking.
  ctx.currentAttribute =
      static_cast<uint8_t>(Attribute(field.foreground, field.background & 7) | blink);
  DisplayMessage(ctx, 13, kSelectingMessage);
  // Later screen output would otherwise go on in the blinking colours.
  SetNormalColours(ctx);
}

// Taken once per run, so all pages carry the same date and time. For 5 March 1987 the month offset
// is 3 * 3 - 1 = 8, where "MAR" starts, and the date becomes "05MAR87 ".
void ManagementReport::PrepareRunTexts(ProgramContext& ctx) {
  const std::tm now = ctx.env.clock->Now();
  // tm_mon counts from 0, the month table from 1.
  const int month = now.tm_mon % 12 + 1;
  runDateText_ = TwoDigits(now.tm_mday) + std::string(kMonthNames + 3 * month - 1, 3) +
                 TwoDigits(now.tm_year % 100) + " ";
  runTimeText_ = TwoDigits(now.tm_hour) + ":" + TwoDigits(now.tm_min);
}

PageHeading ManagementReport::BuildHeading(ProgramContext& ctx, std::string_view title,
                                           std::string_view systemCode, int width) {
  std::string company = ProfileText(ctx.block.profile, kCompanyNameFrom, kCompanyNameTo);
  std::string code(systemCode);
  // A zero byte in the code would otherwise go into the heading line; it is replaced by a blank.
  for (char& c : code) {
    if (c == '\0') c = ' ';
  }
  return BuildPageHeading(title, 1, code, company, width);
}

std::string ManagementReport::HeadingLine1(const PageHeading& heading, int page) const {
  return FormatPrintMask(heading.line1, {runDateText_, runTimeText_, page});
}

// `page` is the caller's own counter and must be 0 at the start of a run: the first call then
// sends no page-end code and prints page 1.
void ManagementReport::PrintWidePageTop(ProgramContext& ctx, const PageHeading& heading,
                                        int& page) {
  if (page > 0) PrintWithoutEnd(ctx, run_.pageEndText);
  Print(ctx, run_.widePrintText);
  ++page;
  Print(ctx, HeadingLine1(heading, page));
  Print(ctx, heading.line2);
}

void ManagementReport::OpenShorthand() {
  CallFile(DataFileId::kShorthand, kOpen);
  LoadShorthandMarker(data());
}

void ManagementReport::OpenChargeAndNameFiles(ProgramContext& ctx, int16_t chargeKey) {
  // Comes before the opens, which need the additional handles.
  EnlargeHandleTable(ctx);
  CallFile(DataFileId::kCharge, kOpen, chargeKey);
  data().call.fileName = run_.outputName;
  LoadPrinterCodes(ctx, run_);
  CallFile(DataFileId::kBillingCategory, kOpen);
  CallFile(DataFileId::kClient, kOpen);
  CallFile(DataFileId::kJob, kOpen);
  CallFile(DataFileId::kEmployee, kOpen);
}

// No status is returned. Afterwards the shared call block holds the status of the charge read, not
// that of the client read.
void ManagementReport::ReadJobClientAndFirstCharge() {
  const Record& job = data().buffer(DataFileId::kJob);
  data().buffer(DataFileId::kClient).Set(client::clientCode, job.View(job::clientCode));
  CallFile(DataFileId::kClient, kReadByKey);
  BlankBuffer(DataFileId::kCharge);
  Record& charge = data().buffer(DataFileId::kCharge);
  charge.Set(charge::clientCode, job.View(job::clientCode));
  charge.Set(charge::jobNumber, job.View(job::jobNumber));
  // Reads from the key onwards, so a job without charges can land on a charge of another job;
  // ChargeIsOfJob tells the two apart.
  CallFile(DataFileId::kCharge, kReadFromKey);
}

bool ManagementReport::ChargeIsOfJob() {
  const Record& job = data().buffer(DataFileId::kJob);
  const Record& charge = data().buffer(DataFileId::kCharge);
  return charge.View(charge::clientCode) == job.View(job::clientCode) &&
         charge.View(charge::jobNumber) == job.View(job::jobNumber);
}

std::vector<std::string> ManagementReport::ExpandThroughShorthand(std::string_view text,
                                                                  int maxLines, int width,
                                                                  bool* overflowed) {
  const ExpandedDescription expanded =
      ExpandShorthand(text, maxLines, width, data().shorthandLeadIn, ShorthandFileLookup(data()));
  if (overflowed) *overflowed = expanded.overflowed;
  return expanded.lines;
}

DescriptionLines ManagementReport::PrepareDescription(const Record& record, Field field,
                                                      bool expand) {
  if (!expand) return DescriptionLines{{record.Get(field)}};
  constexpr int kLines = 10;
  constexpr int kWidth = 25;
  bool overflowed = false;
  DescriptionLines d{ExpandThroughShorthand(record.View(field), kLines, kWidth, &overflowed)};
  if (overflowed && !d.lines.empty()) {
    std::string& last = d.lines.back();
    // Keeps the line within 25 characters: a full line loses its last character to the "+", while
    // "ABC" simply becomes "ABC+".
    last = last.substr(0, kWidth - 1) + "+";
  }
  return d;
}

void ManagementReport::PrintDescriptionLines(ProgramContext& ctx,
                                             const DescriptionLines& description,
                                             std::string_view continuationMask,
                                             const std::function<void()>& fitOne, int& linesUsed) {
  for (size_t i = 1; i < description.lines.size(); ++i) {
    fitOne();
    Print(ctx, FormatPrintMask(continuationMask, {description.lines[i]}));
    // Counted after fitOne, which may have started a page and reset the count, so the line is
    // charged to the page it is printed on.
    ++linesUsed;
  }
}

}  // namespace pb
