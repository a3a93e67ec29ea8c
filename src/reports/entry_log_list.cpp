// KTLOGLST's run: the log read by record number, the entry blocks, the net
// totals and the confirmation that empties the log.
#include "reports/entry_log_list.h"

#include <cmath>

#include "data/data_file_table.h"
#include "data/records/entry_log_records.h"
#include "frame/dos_services.h"
#include "frame/operator_profile.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"

namespace pb {

namespace {

// Lists the numbered records of the operator's log and sums them into fifteen net totals.
// RunReport keeps one record ahead: ReadLogRecord puts a log record in the entry log buffer, and
// PrintLogEntry takes it from there, prints its block through PrintTypeLines and passes its
// amounts to AddToTotals. PrintPageHeading and PrintLogEntry share linesUsed_, which decides the
// page breaks. printed_ records that at least one entry was listed, and both PrintNetTotals and
// ConfirmLogPrinted depend on it. The files have to be closed before ConfirmLogPrinted, because
// that step may create the log again.
constexpr int kPageLength = 60;
constexpr int kWidth = 132;
constexpr int kSystemCodeFrom = 298;
constexpr int kSystemCodeTo = 299;
constexpr int kOperatorFieldColumn = 111;

const std::string kTitle = "DATA ENTRY VERIFICATION LIST";
// Cut into pieces of six characters, in the order of kActionLetters. "F" is at index 2, so its
// text starts at 12 and reads "Chnged". A new letter needs a text of exactly six characters at the
// same index.
const std::string kActionTexts = "Added RemovdChnged  To  ";
const std::string kActionLetters = "ADFT";
// Six characters per charge type, of which five are printed. Type 3 starts at (3 - 1) * 6 = 12 and
// gives "Purch".
const std::string kTypeTexts = "Time  Misc. Purch Retr  Adv.  Hist. Est.  ";

// Indexed by Total: label i names totals_[i], so a change of order here has to be made in the enum
// as well.
const std::array<std::string, 15> kTotalLabels = {
    " OUTSIDE PURCHASES", "            MARKUP", "             HOURS", "      TIME CHARGES",
    "          EXPENSES", "         RETAINERS", "    ADVANCE AMOUNT", "APPLIED TO ADVANCE",
    "  HISTORY - AMOUNT", "  HISTORY -  HOURS", "  ESTIMATE AMOUNT ", "  ESTIAMTE HOURS  ",
    " APPLY TO QUOTE HR", " APPLY TO QUOTE AM", " APPLY TO QUOTE MK"};
// Positions in totals_ and kTotalLabels. PrintNetTotals prints in this order, and the number of
// values has to stay equal to kTotalCount.
enum Total {
  kOutsidePurchases,
  kMarkup,
  kHours,
  kTimeCharges,
  kExpenses,
  kRetainers,
  kAdvanceAmount,
  kAppliedToAdvance,
  kHistoryAmount,
  kHistoryHours,
  kEstimateAmount,
  kEstimateHours,
  kQuoteHours,
  kQuoteAmount,
  kQuoteMarkup,
};

// The fields and their blanks take 48 columns, the same as kUnderHeader. The masks joined to the
// header count on that width to stay under the column heading.
const std::string kHeaderMask = "\\   \\ \\    \\ \\  \\ \\  \\ \\ \\ \\   \\ \\            \\ ";
const std::string kTimeMask =
    "\\      \\       \\  \\ \\                       \\ ######.## \\\\ \\\\ !####.##     \\\\    "
    "\\ \\";
const std::string kExpenseMask =
    "\\      \\ \\   \\ \\  \\ \\                       \\#######.## \\\\    \\\\           \\\\   "
    " \\ \\";
const std::string kPurchaseMask =
    "\\      \\ \\   \\ \\  \\ \\                       \\#######.##       \\\\           \\\\    "
    "\\ \\";
const std::string kPurchaseSecondMask =
    "  Disc. pct. \\   \\ until \\      \\    \\      \\\\        \\  \\   \\                 "
    "Markup "
    "amount  ######.## \\\\           Markup PRC  \\ \\";
const std::string kRetainerMask =
    "\\     \\ To \\     \\  \\                       \\#######.##                    \\\\";
const std::string kAdvanceMask =
    "\\      \\            \\                       \\#######.##       \\\\           \\\\";
// The 68 blanks are the 48 of the entry header, 8 of a date and 12 more, so the text starts under
// the description of the line above.
const std::string kAmountLineMask = std::string(68, ' ') + "\\                       \\#######.##";
const std::string kCostLineMask =
    std::string(68, ' ') + "\\                       \\#######.##     #######.##";
const std::string kHistoryTotalMask =
    "\\      \\            \\                       \\#######.##       #####.## hrs.";
// Header 48 plus 46 blanks puts this nine-wide amount in columns 95 to 103, where the ten-wide
// amounts of the other types also end.
const std::string kEstimateMask = std::string(46, ' ') + "######.##        ####.##     \\\\";
// 73 blanks and a label field of 20 bring the amount to the same place as the entry amounts (48 +
// 20 + 25 = 93 columns before it).
const std::string kNetTotalMask = std::string(73, ' ') + "\\                  \\#######.##";
const std::string kRecordMask = "  Record ##### ";

// The type lines after the entry header start at this column.
const std::string kUnderHeader(48, ' ');

}  // namespace

// The date order is kept in a member because DateText has no context to take it from. An empty
// option string gives a null character at index 0, so the list then counts as not for the screen.
void EntryLogListReport::ReadReportOptions(ProgramContext& ctx, const std::string& options) {
  dateOrder_ = ctx.profile.dateOrder;
  toScreen_ = options[0] == 'S';
}

// Takes year, month, day as the records' fields are named, but ShownDate wants month, day, year.
// The swap is made here so that the callers need not think of it.
std::string EntryLogListReport::DateText(std::string_view year, std::string_view month,
                                         std::string_view day) const {
  return ShownDate(dateOrder_, month, day, year);
}

// Used for a missing log and for emptying a printed one. The index dictionary is open just for the
// creation, and the log itself is not closed here: that is left to the caller.
void EntryLogListReport::CreateEntryLog() {
  CallFile(DataFileId::kIndexDictionary, kOpen);
  CreateWorkFile(DataFileId::kEntryLog, "PBLOG?");
  CallFile(DataFileId::kIndexDictionary, kClose);
}

// Makes sure there is a log to read and sets recordCount_, which bounds the loop in RunReport. An
// operator without a log gets a new one and a count of 0, so the run goes on to an empty report
// instead of failing at the open.
void EntryLogListReport::OpenReportFiles(ProgramContext& ctx) {
  // The name ends in an explicit null character, the form in which DOS calls expect a path.
  const std::string index =
      ctx.block.dataPath + "PBLOG" + ctx.profile.operatorCode + ".IDX" + std::string(1, '\0');
  if (FileExists(index) == kDosFileNotFound) {
    CreateEntryLog();
    recordCount_ = 0;
  } else {
    CallFile(DataFileId::kEntryLog, kOpen);
    // Taken straight after the open, since the call block is shared with the file calls that
    // follow.
    recordCount_ = data().call.recordCount;
  }
  LoadPrinterCodes(ctx, run_);
}

// Reads by position instead of by key, which is why it goes to the file manager directly and not
// through CallFile. The result lands in the entry log buffer, where PrintLogEntry expects it.
void EntryLogListReport::ReadLogRecord(int32_t n) {
  DataContext& d = data();
  KeyedFile& log = d.file(DataFileId::kEntryLog);
  // Works on a copy of the shared call block. The record pointer set below refers to a local
  // string and would dangle if it were left in the shared block after the return.
  FileManagerCall call = d.call;
  call.fileName = "PBLOG" + d.ctx.profile.operatorCode;
  call.fileSlot = log.fileSlot;
  call.fileState = log.fileState;
  std::string record;
  call.record = &record;
  d.manager().ReadRecordNumber(call, n);
  if (call.errorCode != 0) {
    throw RunTimeError(call.errorCode, "the entry log cannot be read",
                       FileContext{call.status, call.secondaryStatus, kReadByKey, call.fileName});
  }
  // An error code has already thrown, so this separates a record found from one that was not.
  // Without the blanking, the previous entry would stay in the buffer and could be listed and
  // totalled twice.
  if (call.status == kStatusDone) {
    log.buffer.Assign(record);
  } else {
    BlankBuffer(DataFileId::kEntryLog);
  }
}

// The order matters: the files give the record count and printer codes, the heading mask has to be
// complete before the first page is printed, and the totals follow the last entry.
void EntryLogListReport::RunReport(ProgramContext& ctx) {
  OpenReportFiles(ctx);
  OpenOutput(ctx);
  page_ = 0;
  totals_ = {};
  const std::string systemCode = ProfileText(ctx.block.profile, kSystemCodeFrom, kSystemCodeTo);
  heading_ = BuildHeading(ctx, kTitle, systemCode, kWidth);
  // Puts an operator field into the finished heading line. The text is eight characters for eight
  // replaced, so what stands to its right keeps its column. PrintPageHeading fills the new field
  // between the run time and the page number.
  heading_.line1.replace(kOperatorFieldColumn - 1, 8, "Oper \\ \\");
  PrepareRunTexts(ctx);

  PrintPageHeading(ctx);
  ShowPrintPrompt(ctx);
  int32_t n = 1;
  stopRun_ = false;
  // The first record is read before the loop because the loop body prints first and reads
  // afterwards. An empty log is not read at all.
  if (recordCount_ > 0) {
    ReadLogRecord(1);
    PollDuringRun(ctx);
  }
  SetNormalColours(ctx);
  ctx.screen.Write(12, 27, "Working on", ctx.currentAttribute);
  while (n <= recordCount_ && !stopRun_) {
    // A skipped entry is neither printed nor totalled, but the reading goes on.
    if (!skip_) PrintLogEntry(ctx, n);
    ++n;
    // The last pass asks for one number beyond the count. The loop condition then fails, so that
    // buffer is not printed.
    ReadLogRecord(n);
    PollDuringRun(ctx);
  }
  PrintNetTotals(ctx);
  PrintEndOfReport(ctx);
  CloseAllFiles(ctx);
  SetNormalColours(ctx);
  ctx.screen.Write(12, 1, kBlankLine, ctx.currentAttribute);
  ConfirmLogPrinted(ctx);
}

// Prints and totals the entry now in the buffer. The record number n is used just for the progress
// text on the screen.
void EntryLogListReport::PrintLogEntry(ProgramContext& ctx, int32_t n) {
  const Record& entry = data().buffer(DataFileId::kEntryLog);
  // The log entry holds a complete charge record as an image. Wrapping it lets the charge fields
  // be used as on a record of the charge file.
  const ChargeRecord c(entry.View(entry_log::chargeImage));
  const size_t action = kActionLetters.find(entry.View(entry_log::entryAction)[0]);
  const std::optional<ChargeType> chargeType = ChargeTypeFromText(c.View(charge::recordType));
  // An unknown action letter or charge type is passed over without a line, a total or a change to
  // printed_. The text offsets below rely on this check, since npos or a missing type would index
  // outside the strings.
  if (action == std::string::npos || !chargeType) return;
  const int type = static_cast<int>(*chargeType);
  const std::string actionText = kActionTexts.substr(action * 6, 6);
  const std::string typeText = kTypeTexts.substr(static_cast<size_t>(type - 1) * 6, 5);

  SetNormalColours(ctx);
  ctx.screen.Write(12, 39,
                   c.Get(charge::clientCode) + "-" + c.Get(charge::jobNumber) +
                       FormatPrintMask(kRecordMask, {n}),
                   ctx.currentAttribute);

  // Must equal the number of lines PrintTypeLines prints for the type, because linesUsed_ is
  // raised by it. The whole block is kept on one page: with 54 lines used a type 6 entry still
  // fits (54 + 6 = 60), with 55 it starts a new page.
  const int needed = type == 3 || type == 5 ? 2 : type == 6 ? 6 : 1;
  if (kPageLength < needed + linesUsed_) {
    PrintTerminatedLine(ctx);
    PrintPageHeading(ctx);
  }
  const std::string changed = DateText(c.View(charge::changedYear), c.View(charge::changedMonth),
                                       c.View(charge::changedDay)) +
                              " " + c.Get(charge::changedHour) + ":" + c.Get(charge::changedMinute);
  const std::string header = FormatPrintMask(
      kHeaderMask, {typeText, actionText, c.View(charge::clientCode), c.View(charge::jobNumber),
                    c.View(charge::billingCategory), c.View(charge::serialNumber), changed});
  PrintTypeLines(ctx, header, type, c);

  const char letter = kActionLetters[action];
  // A change is logged as an old and a new entry, so the signs leave the difference. "F" with 2.50
  // hours and "T" with 4.00 give -2.50 + 4.00 = 1.50 net hours.
  const double sign = letter == 'F' || letter == 'D' ? -1 : 1;
  AddToTotals(type, c, sign);
  linesUsed_ += needed;
  printed_ = true;
}

// Prints the block of one entry, the header joined to its first line. The values of each call have
// to follow the order of the fields in the mask. A type that gets more or fewer lines here needs
// the same change to the line count in PrintLogEntry.
void EntryLogListReport::PrintTypeLines(ProgramContext& ctx, const std::string& header, int type,
                                        const ChargeRecord& c) {
  using namespace charge;
  auto money = [&c](Field f) { return c.GetNumber(f); };
  // Built before the switch because types 1, 2 and 3 print it. The other dated types make their
  // own from their own fields.
  const std::string date =
      DateText(c.View(time::workYear), c.View(time::workMonth), c.View(time::workDay));
  switch (type) {
    case 1:
      Print(ctx, header + FormatPrintMask(
                              kTimeMask,
                              {date, c.View(time::employeeCode), c.View(time::description),
                               money(time::billingAmount), c.View(time::cancelCode),
                               c.View(time::rateCode), c.View(billingStatus), money(time::hours),
                               c.View(quoteFlag), c.View(time::profitCategory)}));
      break;
    case 2:
      Print(ctx, header + FormatPrintMask(
                              kExpenseMask,
                              {date, c.Get(expense::periodMonth) + "-" + c.Get(expense::periodYear),
                               c.View(expense::expenseCode), c.View(expense::description),
                               money(expense::amount), c.View(expense::cancelCode),
                               c.View(billingStatus), c.View(quoteFlag),
                               c.View(expense::profitCategory)}));
      break;
    case 3: {
      Print(ctx,
            header + FormatPrintMask(kPurchaseMask,
                                     {date, c.View(purchase::purchaseReference),
                                      c.View(purchase::vendorCode), c.View(purchase::description),
                                      money(purchase::amount), c.View(billingStatus),
                                      c.View(quoteFlag), c.View(purchase::profitCategory)}));
      // The word "Invoice" is printed just when a vendor invoice number is there, so a blank
      // number does not leave a label with nothing behind it.
      const bool invoice = !c.GetTrimmed(purchase::vendorInvoiceNumber).empty();
      Print(ctx, FormatPrintMask(
                     kPurchaseSecondMask,
                     {c.View(purchase::discountPercent),
                      DateText(c.View(purchase::discountYear), c.View(purchase::discountMonth),
                               c.View(purchase::discountDay)),
                      invoice ? "Invoice" : "", c.View(purchase::vendorInvoiceNumber),
                      c.Get(purchase::periodMonth) + "-" + c.Get(purchase::periodYear),
                      money(purchase::markupAmount), c.View(purchase::cancelCode),
                      c.View(purchase::secondProfitCategory)}));
      break;
    }
    case 4:
      Print(ctx, header + FormatPrintMask(
                              kRetainerMask,
                              {c.Get(retainer::startMonth) + "-" + c.Get(retainer::startYear),
                               c.Get(retainer::endMonth) + "-" + c.Get(retainer::endYear),
                               c.View(retainer::description), money(retainer::amount),
                               c.View(quoteFlag)}));
      break;
    case 5:
      // The empty text fills the first of the two small fields at the end of the mask. Without it
      // the quote flag would move into that field.
      Print(ctx, header + FormatPrintMask(
                              kAdvanceMask,
                              {DateText(c.View(advance::billedYear), c.View(advance::billedMonth),
                                        c.View(advance::billedDay)),
                               c.View(advance::description), money(advance::amount), "",
                               c.View(quoteFlag)}));
      Print(ctx, FormatPrintMask(kAmountLineMask,
                                 {"Applied to advance", money(advance::appliedAmount)}));
      break;
    // Three pairs of lines: the current total, the previous one and the one before, each followed
    // by its cost. The second and third pair start with blanks as wide as the header, to stand
    // under the first.
    case 6: {
      // The second amount of the cost lines is never set: it prints 0.00.
      const std::string historyDate = DateText(
          c.View(history::historyYear), c.View(history::historyMonth), c.View(history::historyDay));
      Print(ctx, header + FormatPrintMask(kHistoryTotalMask, {historyDate, "Job-to-date total",
                                                              money(history::historyAmount),
                                                              money(history::historyHours)}));
      Print(ctx,
            FormatPrintMask(kCostLineMask, {"Job cost/markup", money(history::historyCost), 0}));
      Print(ctx,
            kUnderHeader + FormatPrintMask(kHistoryTotalMask, {historyDate, "(previous total)",
                                                               money(history::previousAmount),
                                                               money(history::previousHours)}));
      Print(ctx, FormatPrintMask(kCostLineMask,
                                 {"(previous cost/mkp)", money(history::previousCost), 0}));
      Print(ctx, kUnderHeader + FormatPrintMask(kHistoryTotalMask,
                                                {DateText(c.View(history::earlierYear),
                                                          c.View(history::earlierMonth),
                                                          c.View(history::earlierDay)),
                                                 "(previous total)", money(history::earlierAmount),
                                                 money(history::earlierHours)}));
      Print(ctx, FormatPrintMask(kCostLineMask,
                                 {"(previous cost/mkp)", money(history::earlierCost), 0}));
      break;
    }
    case 7:
      Print(ctx, header + FormatPrintMask(kEstimateMask,
                                          {money(estimate::estimateAmount),
                                           money(estimate::estimateQuantity), c.View(quoteFlag)}));
      break;
  }
}

// Adds the signed amounts of one entry to the totals. Status "A" moves time, expenses and
// purchases to the quote totals, where their amounts share one sum: time of 100.00 and an expense
// of 30.00 give 130.00 in kQuoteAmount. Types 4 to 7 ignore the status.
void EntryLogListReport::AddToTotals(int type, const ChargeRecord& c, double sign) {
  using namespace charge;
  const bool applyToQuote = c.View(billingStatus) == "A";
  auto add = [&](Total t, double v) { totals_[t] += sign * v; };
  switch (type) {
    case 1:
      add(applyToQuote ? kQuoteHours : kHours, c.GetNumber(time::hours));
      add(applyToQuote ? kQuoteAmount : kTimeCharges, c.GetNumber(time::billingAmount));
      break;
    case 2:
      add(applyToQuote ? kQuoteAmount : kExpenses, c.GetNumber(expense::amount));
      break;
    case 3:
      add(applyToQuote ? kQuoteAmount : kOutsidePurchases, c.GetNumber(purchase::amount));
      add(applyToQuote ? kQuoteMarkup : kMarkup, c.GetNumber(purchase::markupAmount));
      break;
    case 4:
      add(kRetainers, c.GetNumber(retainer::amount));
      break;
    case 5:
      add(kAdvanceAmount, c.GetNumber(advance::amount));
      add(kAppliedToAdvance, c.GetNumber(advance::appliedAmount));
      break;
    // Just the current history figures are summed. The previous and earlier ones are printed for
    // comparison, and adding them would count the same job more than once.
    case 6:
      add(kHistoryAmount, c.GetNumber(history::historyAmount));
      add(kHistoryHours, c.GetNumber(history::historyHours));
      break;
    case 7:
      add(kEstimateAmount, c.GetNumber(estimate::estimateAmount));
      add(kEstimateHours, c.GetNumber(estimate::estimateQuantity));
      break;
  }
}

void EntryLogListReport::PrintNetTotals(ProgramContext& ctx) {
  PrintTerminatedLine(ctx);
  // Asks for 15 free lines, one for each possible total, so the totals start a new page once more
  // than 45 lines are used.
  if (kPageLength < 15 + linesUsed_) PrintPageHeading(ctx);
  if (!printed_) {
    Print(ctx, kEmptyReportLine);
    return;
  }
  Print(ctx, "");
  Print(ctx, std::string(77, ' ') + "*** Net Totals ***");
  Print(ctx, "");
  for (int i = 0; i < kTotalCount; ++i) {
    // Equal amounts that cancel in a sum of doubles leave a residue (1e-17),
    // so a total below half a cent is 0: an "F" and "T" pair leaves no line.
    if (std::fabs(totals_[i]) < 0.005) continue;
    Print(ctx, FormatPrintMask(kNetTotalMask, {kTotalLabels[i], totals_[i]}));
    ++linesUsed_;
  }
}

// Comes after CloseAllFiles, so the log is not in use when it is created again. A run that listed
// no entry has nothing to confirm and leaves the log as it is.
void EntryLogListReport::ConfirmLogPrinted(ProgramContext& ctx) {
  if (!printed_ || toScreen_) return;
  ctx.messageText.clear();
  if (ctx.profile.networkMode != 0) NetworkPrintCapture(1);
  ClearMessageLines(ctx);
  SetNormalColours(ctx);
  ctx.screen.Write(13, 2, kLogPrintedQuestion, ctx.currentAttribute);
  ctx.screen.cursor().row = 14;
  ctx.screen.cursor().column = 36;
  // Replaces whatever an earlier key left in the text, so that an old "Y" cannot stand as the
  // answer.
  ctx.keyText = "N";
  AskYesNo(ctx);
  if (ctx.keyText != "Y") return;
  // From here on the listed entries are gone. The new log is closed at once, because the general
  // closing of files has already taken place.
  CreateEntryLog();
  CallFile(DataFileId::kEntryLog, kClose);
}

// The end-of-page text belongs to the page before, so the first page goes without it. RunReport
// sets page_ to 0, and the raise before the heading line makes the first page number 1.
void EntryLogListReport::PrintPageHeading(ProgramContext& ctx) {
  if (page_ > 0) PrintWithoutEnd(ctx, run_.pageEndText);
  Print(ctx, run_.widePrintText);
  ++page_;
  Print(ctx, FormatPrintMask(heading_.line1,
                             {runDateText_, runTimeText_, ctx.profile.operatorCode, page_}));
  Print(ctx, heading_.line2);
  Print(ctx, "");
  Print(ctx, "");
  Print(ctx, std::string(57, ' ') + "PO #/");
  Print(ctx, std::string(57, ' ') + "Acct  Emp#");
  Print(ctx, "Type  Action Clnt Job# B/C Serno  Last Changed    Date   Per   Vnd# Description" +
                 std::string(17, ' ') + "Amount  CC RT S  Hours  Source   PRC");
  Print(ctx,
        "----- ------ ---- ---- --- ----- -------------- -------- ----- ---- "
        "------------------------- --------- -- -- - ------ --------- ---");
  // Counts the heading as ten lines, which leaves 50 of the 60 for entries. The count starts
  // afresh here, so a caller must not reset it.
  linesUsed_ = 10;
}

}  // namespace pb
