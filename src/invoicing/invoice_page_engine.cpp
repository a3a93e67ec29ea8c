// The invoice and page flow of the print run: invoices one after another,
// header rows, the step that prints one row, page ends, continuation pages,
// the final part and the amount due.
#include "invoicing/invoice_page_engine.h"

#include <algorithm>
#include <cmath>

#include "frame/money_text.h"
#include "frame/string_helpers.h"
#include "invoicing/default_format.h"
#include "invoicing/format_text.h"
#include "invoicing/invoice_print_run.h"
#include "invoicing/line_buffer.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

constexpr unsigned char kFinalPartMark = 160;
constexpr int kMostCodesPerRow = 35;
constexpr char kPagePicture[] = "^@@@";
constexpr char kHoursPicture[] = "^&&&&&&";

// Replaces the first occurrence only and right-aligns the value in the picture's width, so page 7
// in "^@@@" becomes three blanks and a 7. A value wider than the picture is not cut: it pushes the
// rest of the row to the right.
void ReplacePicture(std::string& row, const std::string& picture, const std::string& value) {
  const size_t at = row.find(picture);
  if (at == std::string::npos) return;
  std::string text = value;
  if (text.size() < picture.size()) text.insert(0, picture.size() - text.size(), ' ');
  row.replace(at, picture.size(), text);
}

std::string ClientJob(const InvoiceDetailRecord& r) {
  return r.Get(invoice_detail::clientCode) + r.Get(invoice_detail::jobNumber);
}

}  // namespace

std::string FillDiscountField(const std::string& text, const std::string& value) {
  const size_t core = text.find(kDiscountFieldCore);
  if (core == std::string::npos) return text;
  const size_t most = static_cast<size_t>(kPictureMaxLength);
  // The field is widened around its core, first to the right over "#" and then to the left over
  // "#", "," and "$", until it holds kPictureMaxLength characters. Text outside that range is
  // copied unchanged.
  size_t begin = core, end = core + kDiscountFieldCore.size();
  while (end < text.size() && end - begin < most && text[end] == '#') ++end;
  while (begin > 0 && end - begin < most &&
         std::string_view("#,$").find(text[begin - 1]) != std::string_view::npos) {
    --begin;
  }
  while (text[begin] == ',') ++begin;  // a comma before the field is the text's
  std::string out = text;
  out.replace(begin, end - begin, FormatAmountField(value, text.substr(begin, end - begin)));
  return out;
}

std::string AmountText(double x) {
  std::string text = MoneyText(x);
  // A tiny negative remainder of a sum, such as -0.001, can come out as "-0.00"; it is shown
  // without the sign.
  if (text == "-0.00") text = "0.00";
  return text;
}

// Overwrites what the row already holds from the 1-based column on, so the later of two
// overlapping texts wins. A short row is first padded: "AB" at column 5 of an empty row gives four
// blanks and then "AB". Text past kInvoiceRowWidth is cut off, and a column outside the row places
// nothing.
void PlaceText(std::string& row, int column, const std::string& text) {
  if (column < 1 || column > kInvoiceRowWidth) return;
  const size_t at = static_cast<size_t>(column - 1);
  const size_t room = static_cast<size_t>(kInvoiceRowWidth) - at;
  const std::string cut = text.substr(0, room);
  if (row.size() < at + cut.size()) row.resize(at + cut.size(), ' ');
  row.replace(at, cut.size(), cut);
}

InvoiceRunResult PrintInvoiceRun(InvoiceSource& source, InvoicePrinter& printer,
                                 InvoiceControl& control, FormatLoadMonitor& monitor,
                                 const InvoiceRunSettings& settings,
                                 PlaceholderTable& placeholders) {
  InvoicePageEngine engine(source, printer, control, monitor, settings, placeholders);
  return engine.Run();
}

InvoicePageEngine::InvoicePageEngine(InvoiceSource& source, InvoicePrinter& printer,
                                     InvoiceControl& control, FormatLoadMonitor& monitor,
                                     const InvoiceRunSettings& settings,
                                     PlaceholderTable& placeholders)
    : source_(source),
      printer_(printer),
      control_(control),
      monitor_(monitor),
      settings_(settings),
      placeholders_(placeholders) {}

// The run works one record ahead: record_ holds the first unprinted record whenever
// PrintOneInvoice is entered, which is why one is read before the loop. An operator stop arrives
// as an exception from any depth, and the invoice it interrupts is not in the count.
InvoiceRunResult InvoicePageEngine::Run() {
  InvoiceRunResult result;
  ReadDetailRecord();
  if (endOfFile_) {
    printer_.PrintLine("THERE ARE NO INVOICES TO PRINT.");
    result.noDetailRecords = true;
    return result;
  }
  try {
    while (!done_) PrintOneInvoice();
  } catch (const InvoicePrintingStopped&) {
    printer_.PrintLine(layout_.codes.linePrefix +
                       "OPERATOR HAS PRESSED <ESCAPE>.  INVOICE PRINTING STOPPED.");
    result.stopped = true;
  }
  result.invoicesPrinted = invoicesPrinted_;
  return result;
}

// At the end of the input record_ keeps the last record, because PrintNextRow still looks at its
// class while the last invoice is being finished. The preview flag is never switched off again:
// one "Y" record makes the rest of the run a preview.
void InvoicePageEngine::ReadDetailRecord() {
  work_ = DetailWork{};
  std::optional<InvoiceDetailRecord> next = source_.ReadDetail();
  if (!next) {
    endOfFile_ = true;
    return;
  }
  record_ = std::move(next);
  if (record_->View(invoice_detail::previewFlag) == "Y") previewRun_ = true;
}

JobTextPolicy InvoicePageEngine::Policy() const {
  // Copy 2 and later of a run print the job text exactly as copy 1 did.
  return {settings_.reprint || settings_.copyNumber >= 2, previewRun_};
}

// Does not return when the operator stops the run. The page under way is ejected first, with the
// layout's page end or, if that is empty, with the form feed code of the settings.
void InvoicePageEngine::PollInvoiceKeys() {
  if (!control_.PollKeys()) return;
  if (settings_.printerOutput) {
    std::string eject = layout_.codes.pageEnd;
    if (eject.empty()) eject = settings_.sources.formFeedCode;
    if (!eject.empty()) printer_.PrintLine(eject);
  }
  throw InvoicePrintingStopped{};
}

void InvoicePageEngine::PrintOneInvoice() {
  const std::string number = record_->Get(invoice_detail::invoiceNumber);
  // The numbers are compared as text, byte by byte, so the limits work as intended only for
  // numbers written to the same width: "99" sorts after "100". One skipped record is consumed per
  // call, without loading a layout.
  if (number < settings_.fromText || number > settings_.thruText) {
    control_.ShowSkippedLine(*record_);
    ReadDetailRecord();
    if (endOfFile_) done_ = true;
    PollInvoiceKeys();
    return;
  }

  StartInvoice();
  // This has to follow StartInvoice, which loads the layout. When no class has a heading column,
  // the records are all put into class 1 below, so that PrintNextRow sees no change of class
  // between them.
  const bool noClassHeadings =
      std::none_of(layout_.classes.begin(), layout_.classes.end(),
                   [](const LayoutClass& c) { return c.heading.column > 0; });
  while (true) {
    InvoiceDetailRecord& r = *record_;
    if (r.View(invoice_detail::multiJobFlag) == "Y") invoice_.multiJob = true;
    if (noClassHeadings) {
      r.Set(invoice_detail::lineClass, "1");
      invoice_.currentClass = '1';
    }
    if (ClassNumber(r) > 0) invoice_.classLineSeen = true;

    PollInvoiceKeys();
    // No detail row is requested yet, so this call only brings out what must come before the
    // record, such as the sub-total of the class that ends here.
    PrintNextRows();
    ++detailLines_;
    control_.ShowDetailLine(r, {invoicesPrinted_, detailLines_, invoice_.page, invoice_.row,
                                invoice_.blockRows.size()});
    while (!work_.done) {
      // PrintNextRow clears the request when it takes it up, so it is made again for each further
      // row until the record's work is done.
      invoice_.detailRequested = true;
      PrintNextRows();
      PollInvoiceKeys();
    }
    invoice_.detailRequested = false;

    ReadDetailRecord();
    if (endOfFile_) {
      done_ = true;
      break;
    }
    // The record of the next invoice has already been read here and stays in record_ for the next
    // call of PrintOneInvoice.
    if (record_->Get(invoice_detail::invoiceNumber) != invoice_.invoiceNumber) break;
    if (invoice_.multiJob && ClientJob(*record_) != invoice_.invoiceKey) ChangeJob();
  }

  FinishInvoice();
  FinishPage();
  // The last page can close before the double underline of the amount due, item 13, has had its
  // row. The finished mark must be cleared for the extra page, or PrintNextRow would refuse to
  // place anything on it.
  if (!invoice_.amountDuePrinted) {
    // One more page, for the amount due.
    invoice_.pageFinished = false;
    PrintHeaderRows();
    FinishPage();
  }
  invoice_.finalPart = false;
  ++invoicesPrinted_;
}

// The order is fixed by what each step needs: the format choice names the layout, the header step
// fills that layout's reserved items, and the amount-due items are set after that. The header rows
// are printed last.
void InvoicePageEngine::StartInvoice() {
  const InvoiceDetailRecord& r = *record_;
  // Everything of the previous invoice goes.
  invoice_ = InvoiceState{};

  const FormatChoice choice = SelectInvoiceFormat(source_, r, settings_.sources.dataDirectory);
  layout_ = LoadInvoiceFormat(choice.formatName, settings_.sources, placeholders_, monitor_);
  header_ = InvoiceHeader{};
  header_.billingTitle = choice.billingTitle;

  invoice_.invoiceKey = ClientJob(r);
  invoice_.invoiceNumber = r.Get(invoice_detail::invoiceNumber);
  GatherInvoiceHeader(source_, r, settings_, Policy(), layout_, header_, jobText_);
  jobSummaryMode_ = layout_.jobSummaryMode == 'J' || header_.jobSummary;
  for (int k = 1; k <= layout_.itemCount; ++k) {
    layout_.items[k].text = TrimTrailingBlanks(layout_.items[k].text);
  }

  // The amount pictures and the amount-due block.
  pictures_ = PrepareAmountPictures(layout_.thousandsSeparators, layout_.dollarStyle,
                                    layout_.builtInLayout);
  const int dueRow = layout_.amountDueRow;
  const int dueColumn = layout_.amountDueColumn;
  // The block takes three rows around the due row. With the amount on row 50, the underline goes
  // on row 49 and the double underline on row 51. PlaceLayoutItem holds all of it back until
  // amountDueReady is set, so the stand-by text of item 14 is replaced before it can print.
  layout_.items[11] = {layout_.builtInLayout ? layout_.doubleUnderline : layout_.underline,
                       dueRow - 1,
                       dueColumn,
                       {}};
  layout_.items[13] = {layout_.doubleUnderline, dueRow + 1, dueColumn, {}};
  layout_.items[14] = {"amount due here", dueRow, dueColumn, {}};

  // Must be set before the header rows: PrintNextRow compares it with the record's class, and a
  // difference would ask for a class sub-total before any line was printed.
  invoice_.currentClass = r.View(invoice_detail::lineClass)[0];
  PrintHeaderRows();
}

// On entry record_ is already the first record of the new job, while header_.job still describes
// the finished one. The finished job's name is therefore built before ReadInvoiceJob is called,
// and is handed to PrintJobTotals afterwards.
void InvoicePageEngine::ChangeJob() {
  // The job key follows every job change, so that each job is changed to once.
  const std::string finishedJob = TrimBlanks(header_.job.View(job::clientCode)) + "-" +
                                  TrimBlanks(header_.job.View(job::jobNumber));
  invoice_.invoiceKey = ClientJob(*record_);
  ReadInvoiceJob(source_, *record_, header_);
  if (header_.jobSummary) jobSummaryMode_ = true;
  header_.options = ResolveInvoiceOptions(header_.job, header_.client);
  UseJobText(source_, layout_, Policy(), header_, jobText_);
  invoice_.headingPending = invoice_.titlePending = invoice_.secondTitlePending =
      invoice_.blankAfterHeadingPending = true;
  invoice_.classHeadingPending.fill(true);
  // The class sub-total is asked for explicitly, since the new job may begin with the same class
  // and PrintNextRow would then see no change. It has to come out ahead of the job total.
  if (invoice_.classLineSeen) {
    invoice_.classSubtotalRequested = true;
    PrintNextRows();
  }
  if (!jobSummaryMode_) PrintJobTotals(false, finishedJob);
  invoice_.totals.classTotal = 0;
  invoice_.totals.jobPrior = 0;
}

// Each request is printed to its end before the next is made. If an advance row is held after the
// total rows, the net block follows. The advance is zeroed last, so it does not carry over into
// the next job.
void InvoicePageEngine::PrintJobTotals(bool finalTotal, const std::string& finishedJob) {
  invoice_.totalRequest = TotalRequest{finalTotal, finishedJob};
  PrintNextRows();
  if (invoice_.heldAdvanceRow) {
    invoice_.netRequested = true;
    PrintNextRows();
  }
  invoice_.totals.advance = 0;
}

// Closes the invoice from the inside out: last class, last job, summary categories, final total,
// amount due. The final part is switched on first, which lets items with the final-part mark print
// and keeps "[CONTINUED]" off the pages that end from here on.
void InvoicePageEngine::FinishInvoice() {
  invoice_.finalPart = true;
  if (invoice_.classLineSeen) {
    invoice_.classSubtotalRequested = true;
    PrintNextRows();
  }
  if (invoice_.multiJob && !jobSummaryMode_) {
    PrintJobTotals(false, TrimBlanks(header_.job.View(job::clientCode)) + "-" +
                              TrimBlanks(header_.job.View(job::jobNumber)));
  }
  // There is room for one summary request only, so each slot's rows are printed before the next
  // slot is asked for. The slot's sums join the job totals here, ahead of the final total.
  for (int s = 0; s < kSummaryCategoryCapacity; ++s) {
    if (!invoice_.slots[s].hasRow) continue;
    invoice_.totals.job += invoice_.slots[s].sum1;
    invoice_.totals.jobSecond += invoice_.slots[s].sum2;
    invoice_.totals.jobPrior += invoice_.slots[s].sumPrior;
    invoice_.summaryRequest = s;
    PrintNextRows();
  }
  if (invoice_.multiJob) {
    // The literal is split because a hex escape takes in every hex digit that follows: "\x01A"
    // would be the single byte 1A and the text would lose its first letter.
    invoice_.invoiceKey =
        "\x01"
        "ALL JOBS";
    // The job totals held only the last job and the summary slots; the final total of an invoice
    // with several jobs must cover the whole invoice.
    invoice_.totals.job = invoice_.totals.invoice;
    invoice_.totals.jobSecond = invoice_.totals.invoiceSecond;
    invoice_.totals.jobPrior = invoice_.totals.invoicePrior;
  }
  PrintJobTotals(true, "ALL JOBS");

  // A preview prints these notices in place of the lines above and below the amount. The layout is
  // loaded anew for each invoice, so the change ends with this one.
  if (previewRun_) {
    layout_.items[11].text = "  P R E V I E W";
    layout_.items[13].text = "  DO NOT PAY !!";
  }
  // The rest of the page, when the amount due lies above the current row;
  // the amount due is ready as soon as the next page begins, so that its
  // first rows can carry it.
  const int page = invoice_.page;
  // With the underline on row 50 and the page already at row 53, blank rows run on until EndPage
  // raises the page number. If row 50 is still ahead or is the current row, nothing is skipped and
  // the amount fits on this page.
  while (layout_.items[11].row < invoice_.row) {
    EmitBlank();
    if (invoice_.page != page) break;
    PrintNextRows();
    PollInvoiceKeys();
  }
  layout_.items[14].text =
      FormatAmountField(AmountText(invoice_.totals.invoice), pictures_.amountDuePicture);
  invoice_.amountDueReady = true;
}

// From here on EndPage marks the page as finished instead of just going on to the next. Row 1
// means that the previous page has just been closed and nothing is open, so no empty page is run
// out. Otherwise each turn prints what belongs on the current row and then moves on by a blank
// one.
void InvoicePageEngine::FinishPage() {
  invoice_.finishing = true;
  if (invoice_.row == 1) invoice_.pageFinished = true;
  while (!invoice_.pageFinished) {
    PrintNextRows();
    if (!invoice_.pageFinished) EmitBlank();
    PollInvoiceKeys();
  }
}

void InvoicePageEngine::PrintHeaderRows() {
  while (invoice_.row < layout_.firstBodyRow) {
    PrintNextRows();
    // The row is tested again because PrintNextRows may have reached the body by itself; a blank
    // row then would use up the first body row.
    if (invoice_.row < layout_.firstBodyRow) EmitBlank();
    PollInvoiceKeys();
  }
}

void InvoicePageEngine::PrintNextRows() {
  while (PrintNextRow()) {
  }
}

bool InvoicePageEngine::BlocksPending() const {
  return !invoice_.blockRows.empty() || invoice_.summaryRequest || invoice_.totalRequest ||
         invoice_.netRequested;
}

// Does one step and returns true if the caller should try again, false if nothing is due at this
// row. The order is a priority: the layout's items come first because their rows are fixed and
// pass only once per page, then a requested blank row, queued blocks, a class sub-total and last
// the record's own lines.
bool InvoicePageEngine::PrintNextRow() {
  // The page that FinishPage closes ends the rows: no fixed text of the next
  // page starts it.
  if (invoice_.ended || (invoice_.finishing && invoice_.pageFinished)) return false;
  // Most steps place nothing: the row buffer is kept for the next step then.
  ClearLineBuffer(rowBuffer_);
  if (PlaceLayoutItems(rowBuffer_)) {
    EmitLine(std::move(rowBuffer_), invoice_.totals.hours);
    return true;
  }
  if (invoice_.blankRequested) {
    invoice_.blankRequested = false;
    EmitBlank();
    return true;
  }
  if (BlocksPending()) {
    if (!InBody()) {
      // A blank row of the block may fall here; anything else waits for the body.
      if (!invoice_.blockRows.empty() && IsBlank(invoice_.blockRows.front().text))
        invoice_.blockRows.pop_front();
      EmitBlank();
      return true;
    }
    // A new block is built only when the rows of the previous one are gone. The request is cleared
    // before its block is queued, so a block without rows cannot be asked for again and
    // PrintNextRows does not loop on it.
    if (invoice_.blockRows.empty()) {
      if (invoice_.summaryRequest) {
        const int slot = *invoice_.summaryRequest;
        invoice_.summaryRequest.reset();
        QueueSummaryBlock(slot);
      } else if (invoice_.totalRequest) {
        const TotalRequest request = *invoice_.totalRequest;
        invoice_.totalRequest.reset();
        QueueTotalBlock(request);
      } else if (invoice_.netRequested) {
        invoice_.netRequested = false;
        QueueNetBlock();
      }
    }
    if (invoice_.blockRows.empty()) return true;  // an empty block: try the next step
    const BodyRow next = invoice_.blockRows.front();
    invoice_.blockRows.pop_front();
    EmitRow(next);
    return true;
  }
  const char recordClass = record_->View(invoice_detail::lineClass)[0];
  // A class is closed either by a record of another class or by an explicit request, which is
  // needed at the end of a job or an invoice.
  if (recordClass != invoice_.currentClass || invoice_.classSubtotalRequested) {
    if (!InBody()) {
      EmitBlank();
      return true;
    }
    QueueClassSubtotal();
    if (invoice_.blockRows.empty()) return false;
    const BodyRow next = invoice_.blockRows.front();
    invoice_.blockRows.pop_front();
    EmitRow(next);
    return true;
  }
  if (!invoice_.detailRequested || work_.done) return false;
  // One request gives at most one step. If the job heading line takes it, the detail line waits
  // for the next request from PrintOneInvoice.
  invoice_.detailRequested = false;
  if (InBody() && PrintJobHeadingLine()) return true;
  return PrintDetailLine();
}

// The order decides which text stays where columns overlap: fixed texts first, then the job text
// slots, then the reserved items, which overwrite both. Printer codes are only collected on the
// way and inserted at the end, because an inserted code shifts the columns behind it.
bool InvoicePageEngine::PlaceLayoutItems(std::string& row) {
  std::vector<std::pair<int, std::string>> codes;
  bool placed = false;
  // Most items sit on other rows: those are passed over here.
  const auto onThisRow = [this](int k) {
    const int itemRow = layout_.items[k].row;
    return itemRow != 0 && itemRow == invoice_.row;
  };
  for (int k = kReservedLayoutItems + 1; k <= layout_.itemCount; ++k) {
    if (onThisRow(k)) PlaceLayoutItem(k, row, codes, placed);
  }
  if (!InBody()) FillJobTextSlots(jobText_, row);
  for (int k = 1; k <= kReservedLayoutItems; ++k) {
    if (onThisRow(k)) PlaceLayoutItem(k, row, codes, placed);
  }
  if (!placed) return false;
  // The code of each column goes in front of the character there, rightmost
  // first so that the columns to its left stay where they are.
  std::stable_sort(codes.begin(), codes.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // Only one code is sent per column. The stable sort keeps the items' order, so if items 2 and 5
  // both start at column 10, the code of item 2 is used.
  int lastColumn = -1;
  for (const auto& [column, code] : codes) {
    if (column == lastColumn) continue;
    lastColumn = column;
    InsertAtColumn(code, row, column);
  }
  return true;
}

void InvoicePageEngine::PlaceLayoutItem(int k, std::string& row,
                                        std::vector<std::pair<int, std::string>>& codes,
                                        bool& placed) {
  if (k >= 11 && k <= 14 && !invoice_.amountDueReady) return;
  LayoutItem& item = layout_.items[k];
  if (item.row == 0 || item.row != invoice_.row) return;
  // Item 13 is the lowest row of the block, so reaching it completes the amount due. This stands
  // before the tests of the text: a layout with an empty double underline still counts as printed,
  // and PrintOneInvoice adds no extra page for it.
  if (k == 13) {
    invoice_.amountDueReady = false;
    invoice_.amountDuePrinted = true;
  }
  std::string text = item.text;
  // A leading "~" limits an item to page 1, and the final-part byte limits it to the closing rows
  // of the invoice. The mark is removed from a copy, so the layout's item still carries it when
  // later pages are tested.
  if (!text.empty() && text[0] == '~') {
    if (invoice_.page != 1) return;
    text.erase(0, 1);
  } else if (!text.empty() && static_cast<unsigned char>(text[0]) == kFinalPartMark) {
    if (!invoice_.finalPart) return;
    text.erase(0, 1);
  }
  if (text.empty()) return;
  PlaceText(row, item.column, text);
  placed = true;
  const int prior = layout_.priorAmountColumn;
  const int toDate = layout_.toDateAmountColumn;
  if (k == 11 || k == 13) {
    if (prior > 0) PlaceText(row, prior, text);
    if (toDate > 0) PlaceText(row, toDate, text);
  }
  // The to-date amount is the prior amount plus this invoice: 1000.00 and 250.00 give 1250.00. The
  // amounts need both columns, while the underlines above go under whichever column is set.
  if (k == 14 && prior > 0 && toDate > 0) {
    PlaceText(row, prior,
              FormatAmountField(AmountText(invoice_.totals.invoicePrior), pictures_.totalPicture));
    PlaceText(row, toDate,
              FormatAmountField(AmountText(invoice_.totals.invoicePrior + invoice_.totals.invoice),
                                pictures_.totalPicture));
  }
  if (!item.code.empty() && k <= kReservedLayoutItems &&
      static_cast<int>(codes.size()) < kMostCodesPerRow) {
    codes.emplace_back(item.column, item.code);
  }
}

void InvoicePageEngine::EmitLine(std::string row, double hours) {
  PollInvoiceKeys();
  // The pictures are not blank and their values end in no blank: the row's
  // trailing blanks go first, and the pictures are looked for in the rest.
  row.resize(LengthWithoutTrailingBlanks(row));
  ReplacePicture(row, kPagePicture, std::to_string(invoice_.page));
  if (row.find(kHoursPicture) != std::string::npos) {
    ReplacePicture(row, kHoursPicture, AmountText(hours));
  }
  row = ExpandPlaceholders(std::move(row), placeholders_);
  // The banner goes straight to the printer and is not counted as a row, so the layout's row
  // numbers stay valid on a preview page.
  if (invoice_.row == 1 && previewRun_ && !invoice_.bannerPrinted) {
    invoice_.bannerPrinted = true;
    printer_.PrintLine(layout_.codes.linePrefix +
                       "PREVIEW INVOICE --- PREVIEW INVOICE --- PREVIEW INVOICE --- "
                       "PREVIEW INVOICE ");
  }
  // The prefix is already decoded to printer bytes, so it is added after the placeholders have
  // been expanded and is not expanded itself.
  row.insert(0, layout_.codes.linePrefix);
  PrintBounded(row);
  ++invoice_.row;
  // With a page length of 66, the page ends once row 66 is out and the counter stands at 67.
  // EndPage then sets it back to 1, unless the invoice has ended.
  if (invoice_.row > layout_.pageLength) EndPage();
}

// Does not count a row, so EndPage can print below the last row without setting off another page
// end.
void InvoicePageEngine::PrintPlain(const std::string& text) {
  PrintBounded(layout_.codes.linePrefix +
               ExpandPlaceholders(TrimTrailingBlanks(text), placeholders_));
}

// The length is measured with prefix and expanded codes included, and a line of exactly the limit
// still prints. Run does not catch this error as an operator stop.
void InvoicePageEngine::PrintBounded(const std::string& line) {
  if (line.size() > kMostInvoiceLineBytes) {
    throw RunTimeError(kInvoiceRunOutOfBounds, "Invoice " + TrimBlanks(invoice_.invoiceNumber) +
                                                   ": a line of " + std::to_string(line.size()) +
                                                   " bytes. Printing stopped.");
  }
  printer_.PrintLine(line);
}

void InvoicePageEngine::EndPage() {
  if (layout_.builtInLayout && !invoice_.finalPart) PrintPlain("          [CONTINUED]");
  // The discount goes under the last page only.
  const std::string& discount = layout_.discountText;
  // Half a cent is the threshold, so a remainder such as 0.004, which would print as 0.00, gives
  // no discount line.
  if (invoice_.finalPart && invoice_.amountDuePrinted && invoice_.totals.discount > 0.005 &&
      !IsBlank(discount) && discount.find(kDiscountFieldCore) != std::string::npos) {
    PrintPlain(" ");
    PrintPlain(FillDiscountField(discount, AmountText(invoice_.totals.discount)));
  }
  printer_.PrintLine(layout_.codes.pageEnd);
  if (invoice_.finishing) {
    // If the amount due is out, the invoice ends and PrintNextRow places nothing more. If not, the
    // steps below still open the next page, which PrintOneInvoice then uses for the amount.
    invoice_.pageFinished = true;
    // The page that carried the amount due was the invoice's last.
    if (invoice_.amountDuePrinted) {
      invoice_.ended = true;
      return;
    }
  }
  invoice_.row = 1;
  invoice_.bannerPrinted = false;
  ++invoice_.page;
  if (invoice_.page > settings_.mostPagesPerInvoice) {
    throw RunTimeError(kInvoiceRunOutOfBounds, "Invoice " + TrimBlanks(invoice_.invoiceNumber) +
                                                   " needs more than " +
                                                   std::to_string(settings_.mostPagesPerInvoice) +
                                                   " pages. Printing stopped.");
  }
  // The change to the continuation layout happens once, on the way from page 1 to page 2, and the
  // later pages keep it.
  if (invoice_.page != 2) return;
  if (layout_.builtInLayout) {
    BuildContinuationLayout(layout_);
  } else if (ReloadContinuationFormat(layout_, settings_.sources)) {
    // The reload brings in other positions and texts, so the header values are put into the layout
    // again before its items are trimmed.
    SetHeaderItems(header_, layout_);
    ApplyHeaderMarks(header_, layout_);
    for (int k = 1; k <= layout_.itemCount; ++k) {
      // Items 11 to 14 are passed over: the amount due may already be filled in when page 2
      // begins.
      if (k < 11 || k > 14) layout_.items[k].text = TrimTrailingBlanks(layout_.items[k].text);
    }
  }
}

}  // namespace pb
