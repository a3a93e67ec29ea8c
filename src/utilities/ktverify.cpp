// KTVERIFY's option screens, the pass over the master, the bad-record
// report, the replacement of the master and the list after the re-index.
#include "utilities/ktverify.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "data/data_file_table.h"
#include "data/numeric_text.h"
#include "data/records/category_control_records.h"
#include "data/records/client_job_records.h"
#include "data/reindex_list.h"
#include "frame/dos_services.h"
#include "frame/money_text.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "frame/progress_display.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "platform/files/data_path.h"
#include "platform/files/file_copy.h"
#include "utilities/master_record_checks.h"

namespace pb {

namespace {

// Checks the billing master record by record, gathers the good records in a work file, renames
// that file over the master and has the index rebuilt. The work is spread over several starts of
// the program, told apart by the run mode: one sends the operator to the options program, one
// verifies, and one after the re-index offers a printed list. succeeded_ decides whether the
// master is replaced and which program follows. Good records wait in pendingGood_ until
// WritePendingRecords stores them, so that must happen before the work file is closed. Both
// printing phases share printer_, whose stopFlag ends their loops, and lineCount_ for the page
// breaks.
constexpr int kFirstOptionRow = 7;
constexpr int32_t kBlockRecords = 2048;  // records per read and per write of the pass
constexpr int kPageLength = 60;
// Operation numbers for steps on plain files, which do not go through CallDataFile.
// ReplaceMasterFile puts them in data.call.operation before each step, and the rename error
// carries its number as well.
constexpr int kDeleteOperation = 75;
constexpr int kRenameOperation = 78;
constexpr int kRegistrationFailed = 248;
const std::string kOptionsProgram = "KVOROPTS";
const std::string kTitleLine = "     Time and Production Billing master file utility program.";
const std::string kChoicePrompt = "           Choice ? ";

// Pads with zeros on the left: Digits(7, 2) gives "07". A value wider than width is written in
// full.
std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// MM-DD-YYYY, as the report heading shows the system date.
std::string LongDate(const std::tm& now) {
  // tm_mon counts from 0 and tm_year from 1900, so month 2, day 5, year 95 gives 03-05-1995.
  return Digits(now.tm_mon + 1, 2) + "-" + Digits(now.tm_mday, 2) + "-" +
         Digits(now.tm_year + 1900, 4);
}

void CloseIfOpen(DataContext& data, DataFileId id) {
  // A fileState of 0 or less counts as not open, so this can be called for files the run did not
  // open.
  if (data.file(id).fileState > 0) CallDataFile(data, id, kClose);
}

// A number as the screen and the report show counts: a leading blank in the
// place of the sign of a number that is not negative.
std::string CountText(double n) {
  return (n < 0 ? "" : " ") + NumberText(n);
}

void ShowAt(ProgramContext& ctx, int row, int column, const std::string& text) {
  ctx.screen.Write(row, column, text, ctx.currentAttribute);
}

// The answer kept for `key`, or `lookUp`'s, kept from now on.
template <typename LookUp>
bool Remembered(KnownKeys& known, std::string_view key, LookUp&& lookUp) {
  // A run of records with the same key is answered here without building a string or searching the
  // map. The test for an empty map guards the first call, when lastKey does not yet hold a key
  // that was looked up.
  if (!known.answers.empty() && key == known.lastKey) return known.lastAnswer;
  // The key may point into a block buffer that the next read overwrites, so the map and lastKey
  // get a copy of their own.
  std::string text(key);
  const auto found = known.answers.find(text);
  // lookUp runs only for a key not met before. If it throws, nothing is stored and the key is
  // looked up again next time.
  const bool answer = found != known.answers.end() ? found->second : lookUp();
  if (found == known.answers.end()) known.answers.emplace(text, answer);
  known.lastKey = std::move(text);
  known.lastAnswer = answer;
  return known.lastAnswer;
}

}  // namespace

// The context is made at first use and then kept. A run that checks the record type only has none
// until ReplaceMasterFile asks for it, so CloseAllFiles tests data_ before using it.
DataContext& Ktverify::Data(ProgramContext& ctx) {
  if (!data_) data_ = std::make_unique<DataContext>(ctx);
  return *data_;
}

void Ktverify::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  ClearScreen(ctx);
  block.programName = kVerifyProgram;
  block.nextProgram = kVerifyProgram;
  block.programTitle = kVerifyTitle;
  DrawProgramScreen(ctx);
  // Any other run mode is a first call: it goes to the options program with mode "1" set, so that
  // the next start with that mode passes this test and verifies.
  if (block.runMode != "1" && block.runMode != kReindexRunMode) {
    // Positions 299 and 300 are written next, so the profile needs at least 301 characters; a
    // longer one keeps its length.
    if (block.profile.size() < 301) block.profile.resize(301, ' ');
    block.profile[299] = '\x02';
    block.profile[300] = '\x04';
    block.runMode = "1";
    // The method relies on control not coming back from ChainToProgram; otherwise the verification
    // below would start at once.
    ctx.ChainToProgram(kOptionsProgram);
  }
  // From here on the way out leads to the caller. WriteReindexList changes this again after a
  // success, so that the re-index comes back to this program first.
  block.nextProgram = block.callerProgram;
  RunVerification(ctx);
  // RunVerification sets succeeded_ only after the options are confirmed, so a declined start and
  // the list run both take the way to the caller below.
  if (succeeded_) {
    WriteReindexList(ctx);
    ctx.ChainToProgram(kReindexProgramName);
  }
  ctx.ChainToProgram(block.nextProgram);
}

void Ktverify::RunVerification(ProgramContext& ctx) {
  if (ctx.block.runMode == kReindexRunMode) {
    PrintMasterList(ctx);
    return;
  }
  if (!ChooseVerifyOptions(ctx)) return;
  // Success is assumed from here on; an Esc during the pass takes it back.
  succeeded_ = true;
  OpenVerificationFiles(ctx);
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  DisplayMessage(ctx, 6,
                 printBadRecords_ ? "Check your printer and paper.  Press any key to continue."
                                  : "Press any key to continue.");
  WaitForAnyKey(ctx);
  if (printBadRecords_) PrintBadRecordHeading(ctx);
  VerifyMasterRecords(ctx);
  // After an aborted pass the old master stays as it was. The partly filled work file is left
  // behind, and the next run empties it when it opens it.
  if (succeeded_) ReplaceMasterFile(ctx);
  if (printBadRecords_) PrintText(ctx, printer_, printer_.normalPrintText);
  // After a success ReplaceMasterFile has already closed the master and the work file, so they are
  // closed a second time here.
  CloseAllFiles(ctx);
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  DisplayMessage(
      ctx, 6,
      succeeded_ ? "File verification successfully completed." : "File verification aborted.");
  DisplayMessage(ctx, 20,
                 succeeded_ ? "Press any key to reindex the Production Billing master."
                            : "Press any key to return to the Corvane menu.");
  WaitForAnyKey(ctx);
}

int Ktverify::AskOption(ProgramContext& ctx, const std::vector<std::string>& lines) {
  const uint8_t brightWhite = Attribute(15, 0);
  // The whole work area is blanked first, since the previous screen may have had more lines than
  // this one.
  for (int row = 3; row <= kLastWorkRow; ++row) ctx.screen.Write(row, 1, kBlankLine, brightWhite);
  int row = kFirstOptionRow;
  for (const std::string& line : lines) ctx.screen.Write(row++, 1, line, brightWhite);
  // row has moved past the last text line, so the prompt stands directly below the text.
  ctx.screen.Write(row, 1, kChoicePrompt, brightWhite);
  ctx.currentAttribute = brightWhite;
  for (;;) {
    // The answer is taken as a rounded number. Anything but 1 or 2 beeps and is asked again, so
    // the question cannot be left without a choice.
    const long answer =
        RoundedValue(ReadChoice(ctx, row, 1 + static_cast<int>(kChoicePrompt.size())));
    if (answer == 1 || answer == 2) return static_cast<int>(answer);
    ctx.env.sound->Beep();
  }
}

std::string Ktverify::ReadChoice(ProgramContext& ctx, int row, int column) {
  // Blanks the field up to column 79, so a rejected answer does not stay on view: column 21 takes
  // 59 blanks. column must not be above 80, as a negative count would become a huge size_t.
  ctx.screen.Write(row, column, std::string(static_cast<size_t>(80 - column), ' '),
                   ctx.currentAttribute);
  Cursor& cursor = ctx.screen.cursor();
  cursor.row = row;
  cursor.column = column;
  cursor.startLine = ctx.block.cursorStartLine;
  cursor.stopLine = ctx.block.cursorStopLine;
  cursor.visible = true;
  const std::string answer = ReadDosLine(ctx, 2);
  cursor.visible = false;
  return answer;
}

bool Ktverify::ChooseVerifyOptions(ProgramContext& ctx) {
  // Each question returns 1 or 2, and 1 switches the option on.
  printBadRecords_ =
      AskOption(ctx, {kTitleLine, " ",
                      " **WARNING!  DO NOT CONTINUE UNLESS INSTRUCTED TO DO SO BY TQ+ STAFF.** ",
                      " ", "               First options", " ",
                      "  1.  Remove bad records from master file and PRINT out bad records.", "",
                      "  2.  Remove bad records from master file and NOT print them.", " "}) == 1;
  verifyAllFields_ =
      AskOption(ctx, {kTitleLine, " ", "               Second options", " ",
                      "  1. Look for invalid records and verify all fields.", " ",
                      "  2. Look for invalid records and verify only record type.", " "}) == 1;

  std::vector<std::string> lines = {kTitleLine, "", "    Your program options are : ", ""};
  lines.push_back("           " +
                  std::string(printBadRecords_
                                  ? "Remove bad records and print out bad records."
                                  : "Remove bad records but don't print out bad records."));
  lines.push_back("");
  lines.push_back("           " + std::string(verifyAllFields_ ? "Verify all fields."
                                                               : "Verify record type only."));
  lines.push_back("");
  if (printBadRecords_) {
    lines.push_back("                         Turn on your printer now.");
    lines.push_back("");
  }
  lines.push_back("                  Do not stop this operation once you start.");
  lines.push_back("");
  lines.push_back("  Press the <Enter> key to begin or press the <Esc> key to return to the menu.");
  const uint8_t brightWhite = Attribute(15, 0);
  for (int row = 3; row <= kLastWorkRow; ++row) ctx.screen.Write(row, 1, kBlankLine, brightWhite);
  int row = kFirstOptionRow;
  // With printing chosen, 13 lines fill rows 7 to 19; without it, 11 lines end at row 17.
  for (const std::string& line : lines) ctx.screen.Write(row++, 1, line, brightWhite);
  // Drops keys typed ahead, so an early Enter cannot confirm the removal of records before the
  // operator has seen the summary.
  FlushKeyboard(ctx);
  WaitForEnterOrEscape(ctx);
  const bool confirmed = ctx.keyText == kEnterKey;
  ClearScreen(ctx);
  return confirmed;
}

void Ktverify::OpenVerificationFiles(ProgramContext& ctx) {
  const std::string& dataPath = ctx.block.dataPath;
  master_.Open(ctx, dataPath + "PBMASTER.DAT", kMasterRecordLength,
               FixedRecordFile::Mode::kExisting);
  // A size of 10.6 record lengths counts as 11 records, one of 10.4 as 10.
  const int64_t size = master_.sizeInBytes();
  // The total is rounded, so a short last record is read (padded with
  // character 0) and removed as unprintable.
  totalRecords_ = static_cast<int32_t>(
      std::nearbyint(static_cast<double>(size) / static_cast<double>(kMasterRecordLength)));
  SetNormalColours(ctx);
  ShowAt(ctx, 8, 10,
         "File size and total records " + CountText(static_cast<double>(size)) +
             CountText(totalRecords_));
  // The work file starts empty, so nothing of an earlier, stopped run
  // survives into the new master.
  work_.Open(ctx, dataPath + kVerifyWorkFile, kMasterRecordLength,
             FixedRecordFile::Mode::kCreateEmpty);
  // Only the full check needs the key files. Data(ctx) also creates data_ here, which the lookups
  // and Exists use later without testing it.
  if (verifyAllFields_) {
    DataContext& data = Data(ctx);
    CallDataFile(data, DataFileId::kClient, kOpen);
    CallDataFile(data, DataFileId::kJob, kOpen);
    CallDataFile(data, DataFileId::kBillingCategory, kOpen);
  }
  if (printBadRecords_) {
    LoadPrinterCodes(ctx, printer_);
    OpenPrintOutput(ctx, printer_, false);
  }
}

// The texts are kept in printer_ because they are needed beyond the first display: OnRunTimeError
// passes printPrompt on to the fault handling.
void Ktverify::SetVerifyPrompts(bool forList) {
  if (forList) {
    printer_.printPrompt = "Press <F10> to suspend printing.  Press <Esc> to terminate printing.";
    printer_.resumePrompt = "Press <F10> to continue processing.";
  } else if (printBadRecords_) {
    printer_.printPrompt = "Press <F10> to suspend printing.  Press <Esc> to terminate processing.";
    printer_.resumePrompt = "Press <F10> to continue printing.";
  } else {
    printer_.printPrompt =
        "Press <F10> to suspend processing.  Press <Esc> to terminate processing.";
    printer_.resumePrompt = "Press <F10> to continue processing.";
  }
}

// The caller must have put the key into the file's buffer first. Any status other than kStatusDone
// counts as not there.
bool Ktverify::Exists(DataFileId id) {
  CallDataFile(*data_, id, kReadByKey);
  return data_->call.status == kStatusDone;
}

// Sorts the records into good ones, which go to the work file, and removed ones. Only the verdict
// kBad is counted in badRecordCount_; the other removed records are worked out by subtraction in
// the summary. An Esc clears succeeded_ and ends the loop early.
void Ktverify::VerifyMasterRecords(ProgramContext& ctx) {
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  DisplayMessage(ctx, 6, "Checking the Time & Billing Master file for invalid records.");
  SetMessageColours(ctx);
  ShowAt(ctx, 12, 20, " There are " + CountText(totalRecords_) + " records to process. ");
  const std::string checking = " Checking record # ";
  ShowAt(ctx, 14, 20, checking);
  // The text is 19 characters long and fills columns 20 to 38, so the number starts at column 41
  // and is overwritten in place for each record.
  const int numberColumn = 20 + static_cast<int>(checking.size()) + 2;
  SetVerifyPrompts(false);
  ctx.messageText = printer_.printPrompt;
  ClearAndShowMessage(ctx);

  // The pass does not change CLIENT, JOB or BILLCAT: each key is looked up
  // once, and its answer kept for the records that follow.
  MasterLookups lookups;
  // Each lookup fills the key fields of its file's buffer and reads by key, but only when
  // Remembered has no answer yet. Without the full check they stay unset, and CheckChargeRecord
  // gets a null pointer instead.
  if (verifyAllFields_) {
    lookups.client = [this](std::string_view client) {
      return Remembered(knownClients_, client, [&] {
        data_->buffer(DataFileId::kClient).Set(client::clientCode, client);
        return Exists(DataFileId::kClient);
      });
    };
    lookups.job = [this](std::string_view client, std::string_view job) {
      // The joined client and job number serve only as the key of the remembered answers; the file
      // buffer gets the two fields separately.
      jobKey_.assign(client);
      jobKey_ += job;
      return Remembered(knownJobs_, jobKey_, [&] {
        Record& buffer = data_->buffer(DataFileId::kJob);
        buffer.Set(job::clientCode, client);
        buffer.Set(job::jobNumber, job);
        return Exists(DataFileId::kJob);
      });
    };
    lookups.category = [this](std::string_view category) {
      return Remembered(knownCategories_, category, [&] {
        data_->buffer(DataFileId::kBillingCategory).Set(billing_category::categoryCode, category);
        return Exists(DataFileId::kBillingCategory);
      });
    };
  }
  // The master is read, and the good records written, a block at a time.
  std::string block;
  // A first block of 0 records makes the test in the loop true for record 1, so the first read
  // needs no code of its own.
  int32_t blockFirst = 1;
  int32_t blockCount = 0;
  for (int32_t r = 1; r <= totalRecords_; ++r) {
    SetMessageColours(ctx);
    ShowAt(ctx, 14, numberColumn, std::to_string(r) + " ");
    // With 5000 records, blocks start at 1, 2049 and 4097, and the last one holds 5000 - 4097 + 1
    // = 904 records.
    if (r >= blockFirst + blockCount) {
      blockFirst = r;
      blockCount = std::min(kBlockRecords, totalRecords_ - r + 1);
      master_.ReadRecords(blockFirst, blockCount, block);
    }
    // A view into block, valid only until the next ReadRecords call; a good record is therefore
    // copied into pendingGood_.
    const std::string_view record(
        block.data() + static_cast<size_t>(r - blockFirst) * kMasterRecordLength,
        kMasterRecordLength);
    const MasterCheck check = CheckChargeRecord(record, verifyAllFields_ ? &lookups : nullptr);
    if (check.verdict == MasterVerdict::kGood) {
      // written_ counts the record now, although it may still be waiting in pendingGood_.
      // WritePendingRecords depends on this when it works out record numbers.
      ++written_;
      pendingGood_.append(record);
      if (pendingGood_.size() >= kBlockRecords * kMasterRecordLength) WritePendingRecords();
    } else {
      if (check.verdict == MasterVerdict::kBad) ++badRecordCount_;
      ReportBadRecord(ctx, record, check.reason);
    }
    // No key is polled after the last record, so a late Esc cannot abort a pass that is already
    // complete.
    if (r < totalRecords_) {
      PollPrintKeys(ctx, printer_, PollVariant::kVerify);
      if (printer_.stopFlag != 0) {
        succeeded_ = false;
        break;
      }
    }
  }
  // Stores the last, partly filled block, after an Esc as well.
  WritePendingRecords();
  if (succeeded_) ShowVerificationSummary(ctx);
}

void Ktverify::WritePendingRecords() {
  // With nothing waiting this does nothing, so it can be called at any point while the pass runs.
  if (pendingGood_.empty()) return;
  const size_t count = pendingGood_.size() / kMasterRecordLength;
  // Taken out first, so that a write that fails is not tried again.
  std::string records;
  records.swap(pendingGood_);
  // written_ includes the waiting records, so the block starts at written_ - count + 1: with 5000
  // good records, of which 904 wait, that is record 4097.
  work_.WriteRecords(written_ - static_cast<int32_t>(count) + 1, records.data(), count);
  // Gives the emptied string back, so its allocated space is used again for the next block.
  records.clear();
  pendingGood_.swap(records);
}

void Ktverify::ReportBadRecord(ProgramContext& ctx, std::string_view record,
                               const std::string& reason) {
  // Unprintable records get no line of their own on the report, even when printing is on.
  if (!printBadRecords_ || reason == kUnprintableReason) return;
  // The work file holds every good record before the one printed, should
  // the operator end the run at a printer fault.
  WritePendingRecords();
  // The heading sets the count to 4, so a page of 60 lines takes 56 records before the next
  // heading.
  if (lineCount_ >= kPageLength) PrintBadRecordHeading(ctx);
  PrintText(ctx, printer_, printer_.widePrintText);
  PrintLine(ctx, printer_, BadRecordLine(record, reason));
  ++lineCount_;
}

void Ktverify::PrintBadRecordHeading(ProgramContext& ctx) {
  lineCount_ = 0;
  // The page end is sent before each heading but the first, so the report does not start with an
  // empty page.
  if (!firstPage_) PrintText(ctx, printer_, printer_.pageEndText);
  firstPage_ = false;
  PrintText(ctx, printer_, printer_.normalPrintText);
  const std::string title = "Time & Billing master file" + std::string("  BAD RECORDS AS OF ") +
                            LongDate(ctx.env.clock->Now()) + "  " + CurrentTimeText(ctx);
  // Centres the title on 80 columns: a title of 60 characters gives column 10 and so 9 leading
  // blanks. The max below holds the count at 0 for a title too long to centre.
  const int column =
      static_cast<int>(std::nearbyint((80.0 - static_cast<double>(title.size())) / 2.0));
  PrintLine(ctx, printer_, std::string(static_cast<size_t>(std::max(column - 1, 0)), ' ') + title);
  PrintLine(ctx, printer_, " ");
  PrintText(ctx, printer_, printer_.widePrintText);
  PrintLine(ctx, printer_, "  CLIENT   JOB  BILL CAT  SERIAL NO.  TYPE  REASON");
  PrintLine(ctx, printer_, " ");
  // Title, blank line, column names and blank line make four.
  lineCount_ = 4;
}

void Ktverify::ShowVerificationSummary(ProgramContext& ctx) {
  // What was neither written nor counted as bad is the rest: 5000 records, 4980 written and 15 bad
  // leave 5. This holds only after a full pass, so the summary is skipped after an Esc.
  const int32_t removed = totalRecords_ - written_ - badRecordCount_;
  if (printBadRecords_) {
    PrintLine(ctx, printer_, "");
    PrintLine(ctx, printer_,
              " ***** " + CountText(removed) + " " +
                  " Blank or unprintable records were removed. ***** ");
    PrintLine(ctx, printer_, "");
    PrintLine(
        ctx, printer_,
        " ***** " + CountText(badRecordCount_) + " " + " Invalid records were removed. ***** ");
    PrintText(ctx, printer_, printer_.normalPrintText + printer_.pageEndText);
    return;
  }
  ClearScreen(ctx);
  SetNormalColours(ctx);
  ShowAt(ctx, 6, 1,
         " *** " + CountText(removed) + " Blank or unprintable records were removed. ***");
  ShowAt(ctx, 8, 1,
         " ***** " + CountText(badRecordCount_) + " Invalid records were removed. ***** ");
  ShowAt(ctx, 20, 1, " Press any key to continue. ");
  WaitForAnyKey(ctx);
}

void Ktverify::ReplaceMasterFile(ProgramContext& ctx) {
  const std::string& dataPath = ctx.block.dataPath;
  // The pass has already stored its last waiting records, so the work file is complete when it is
  // closed. Closing comes before the rename so that neither object still has the exchanged files
  // open.
  master_.Close(ctx);
  work_.Close(ctx);
  DataContext& data = Data(ctx);
  data.call.operation = kDeleteOperation;
  // The old index goes first, so it never stands beside the new data part: removing records moves
  // the later ones to lower numbers, which the old index does not know. The re-index builds a new
  // one.
  DeleteDosFile(dataPath + "pbmaster.idx");
  // The work file is renamed over the old data part in one step, so the
  // master is either the old one or the verified one, never missing.
  data.call.operation = kRenameOperation;
  const std::string from = ResolveInDirectory(dataPath, kVerifyWorkFile);
  const std::string to = ResolveInDirectory(dataPath, "PBMASTER.DAT");
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    throw RunTimeError(RunTimeNumberForErrno(errno), kVerifyWorkFile,
                       FileContext{0, 0, kRenameOperation, "PBMASTER.DAT"});
  }
  // On a network, the file now at the master's path is the former work file, so it is registered
  // under that path; a result other than 0 is raised as an error.
  if (ctx.profile.networkMode != 0 && RegisterSharedFile(to) != 0) {
    throw RunTimeError(kRegistrationFailed, "PBMASTER.DAT");
  }
}

void Ktverify::WriteReindexList(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  // The name depends on the operator code. PrintMasterList forms the same name after the re-index
  // to delete the list.
  const std::string name = VerifyReindexListName(ctx.profile.operatorCode);
  std::string why;
  if (!WriteFileDurably(ResolveInDirectory(block.dataPath, name), FormatReindexList({"PBMASTER"}),
                        ctx.env.dataFileMode, why)) {
    throw RunTimeError(kDeviceIOError, why);
  }
  // The handover is filled in only once the list is on disk. The run mode sends the next start of
  // this program to PrintMasterList instead of a second verification.
  block.nextProgramFile = name;
  block.nextProgram = kVerifyProgram;
  block.runMode = kReindexRunMode;
}

void Ktverify::PrintMasterList(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  // The re-index has already used its list, so it is deleted before the question and is gone
  // whatever the answer is.
  DeleteDosFile(block.dataPath + VerifyReindexListName(ctx.profile.operatorCode));
  SetNormalColours(ctx);
  const std::string question = " Do you want to print your master ? (Y/N) ";
  ShowAt(ctx, 12, 10, question);
  std::string answer;
  for (;;) {
    // Small letters are accepted too; anything but Y or N, an empty answer included, beeps and is
    // asked again.
    answer = UpperAscii(ReadChoice(ctx, 12, 10 + static_cast<int>(question.size())));
    if (answer == "Y" || answer == "N") break;
    ctx.env.sound->Beep();
  }
  if (answer == "N") return;

  DisplayMessage(ctx, 6, "Printing Time & Billing master file list");
  DataContext& data = Data(ctx);
  CallDataFile(data, DataFileId::kCharge, kOpen);
  // Tells CloseAllFiles that the master is open by key, in case the run ends before the close at
  // the end of this method.
  masterOpenByKey_ = true;
  LoadPrinterCodes(ctx, printer_);
  OpenPrintOutput(ctx, printer_, false);
  SetVerifyPrompts(true);
  ctx.messageText = printer_.printPrompt;
  ClearAndShowMessage(ctx);
  pageNumber_ = 0;
  firstPage_ = true;
  // The clock is read once, so the headings of all pages show the same date and time.
  const std::tm now = ctx.env.clock->Now();
  const std::string date =
      Digits(now.tm_mon + 1, 2) + "-" + Digits(now.tm_mday, 2) + "-" + Digits(now.tm_year % 100, 2);
  const std::string time = Digits(now.tm_hour, 2) + ":" + Digits(now.tm_min, 2);

  PrintListHeading(ctx, date, time);
  // Refers to the file's buffer, which the reads below refill, so each line is formed from the
  // record read last.
  const Record& charge = data.buffer(DataFileId::kCharge);
  CallDataFile(data, DataFileId::kCharge, kReadFirst);
  // Keys are polled after each read and before the record is printed, so an Esc stops the list
  // without another line. An empty master prints the heading alone.
  PollPrintKeys(ctx, printer_, PollVariant::kVerify);
  while (data.call.status == kStatusDone && printer_.stopFlag == 0) {
    if (lineCount_ + 1 > kPageLength) PrintListHeading(ctx, date, time);
    PrintLine(ctx, printer_, MasterListLine(charge.bytes()));
    ++lineCount_;
    CallDataFile(data, DataFileId::kCharge, kReadNext);
    PollPrintKeys(ctx, printer_, PollVariant::kVerify);
  }
  PrintText(ctx, printer_, printer_.pageEndText + printer_.normalPrintText);
  CloseIfOpen(data, DataFileId::kCharge);
  masterOpenByKey_ = false;
  ClosePrintOutput(ctx, printer_);
}

void Ktverify::PrintListHeading(ProgramContext& ctx, const std::string& date,
                                const std::string& time) {
  if (!firstPage_) PrintText(ctx, printer_, printer_.pageEndText);
  firstPage_ = false;
  PrintLine(ctx, printer_, printer_.normalPrintText);
  ++pageNumber_;
  // The first field takes the 8 characters of MM-DD-YY, the second the 5 of HH:MM, and the page
  // number has room for two digits.
  PrintLine(ctx, printer_,
            FormatPrintMask("  \\      \\  \\   \\     TIME and BILLING MASTER FILE LIST         "
                            "       Page ##",
                            {date, time, pageNumber_}));
  for (int i = 0; i < 3; ++i) PrintLine(ctx, printer_, "");
  PrintLine(ctx, printer_, "  Client      Job No.  Billing Category   Serial No.  Record Type  ");
  PrintLine(ctx, printer_, "  ------      -------  ----------------   ----------  ------------ ");
  // Starting at 10 leaves room for 50 records on a page of 60 lines.
  lineCount_ = 10;
}

void Ktverify::OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) {
  // Errors are not sorted by kind here; each is passed on with the prompt that SetVerifyPrompts
  // chose for the current phase.
  HandlePrinterFault(ctx, error, printer_.printPrompt);
}

void Ktverify::CloseAllFiles(ProgramContext& ctx) {
  // Good records still waiting are saved while the work file is open. If an earlier write failed,
  // its block has already left pendingGood_ and is not written again.
  if (work_.isOpen()) WritePendingRecords();
  master_.Close(ctx);
  work_.Close(ctx);
  // data_ is null when the run ended before anything needed it.
  if (data_) {
    CloseIfOpen(*data_, DataFileId::kClient);
    CloseIfOpen(*data_, DataFileId::kJob);
    CloseIfOpen(*data_, DataFileId::kBillingCategory);
    if (masterOpenByKey_) CloseIfOpen(*data_, DataFileId::kCharge);
  }
  ClosePrintOutput(ctx, printer_);
}

}  // namespace pb
