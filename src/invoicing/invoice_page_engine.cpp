// The invoice and page flow of the print run: invoices one after another,
// header rows, the step that prints one row, page ends, continuation pages,
// the final part and the amount due.
#include "invoicing/invoice_page_engine.h"

#include <algorithm>
#include <cmath>

#include "frame/money_text.h"
#include "invoicing/default_format.h"
#include "invoicing/format_text.h"
#include "invoicing/invoice_print_run.h"
#include "invoicing/line_buffer.h"

namespace pb {

namespace {

constexpr unsigned char kFinalPartMark = 160;
constexpr int kMostCodesPerRow = 35;
constexpr char kPagePicture[] = "^@@@";
constexpr char kHoursPicture[] = "^&&&&&&";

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

std::string AmountText(double x) {
  std::string text = MoneyText(x);
  if (text == "-0.00") text = "0.00";
  return text;
}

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
  if (number < settings_.fromText || number > settings_.thruText) {
    control_.ShowSkippedLine(*record_);
    ReadDetailRecord();
    if (endOfFile_) done_ = true;
    PollInvoiceKeys();
    return;
  }

  StartInvoice();
  const bool noClassHeadings =
      std::none_of(layout_.classes.begin(), layout_.classes.end(),
                   [](const LayoutClass& c) { return c.heading.column > 0; });
  while (true) {
    InvoiceDetailRecord& r = *record_;
    if (r.View(invoice_detail::multiJobFlag) == "Y") multiJob_ = true;
    if (noClassHeadings) {
      r.Set(invoice_detail::lineClass, "1");
      currentClass_ = '1';
    }
    if (ClassNumber(r) > 0) classLineSeen_ = true;

    PollInvoiceKeys();
    PrintNextRows();
    ++detailLines_;
    control_.ShowDetailLine(r, {invoicesPrinted_, detailLines_, page_, row_, blockRows_.size()});
    while (!work_.done) {
      detailRequested_ = true;
      PrintNextRows();
      PollInvoiceKeys();
    }
    detailRequested_ = false;

    ReadDetailRecord();
    if (endOfFile_) {
      done_ = true;
      break;
    }
    if (record_->Get(invoice_detail::invoiceNumber) != invoiceNumber_) break;
    if (multiJob_ && ClientJob(*record_) != invoiceKey_) ChangeJob();
  }

  FinishInvoice();
  FinishPage();
  if (!amountDuePrinted_) {
    PrintHeaderRows();
    FinishPage();
  }
  finalPart_ = false;
  ++invoicesPrinted_;
}

void InvoicePageEngine::StartInvoice() {
  const InvoiceDetailRecord& r = *record_;
  // Everything of the previous invoice goes.
  row_ = 1;
  page_ = 1;
  bannerPrinted_ = false;
  multiJob_ = classLineSeen_ = finalPart_ = finishing_ = false;
  amountDueReady_ = amountDuePrinted_ = false;
  blankRequested_ = detailRequested_ = classSubtotalRequested_ = netRequested_ = false;
  summaryRequest_.reset();
  totalRequest_.reset();
  summaryStarted_ = false;
  blockRows_.clear();
  totals_ = InvoiceTotals{};
  held_ = {};
  slots_ = {};
  xLines_.clear();
  heldHours_ = HeldHoursRow{};
  heldAdvanceRow_.reset();
  lastHeadingGroup_ = 0;
  lastTextCategory_ = -1;
  haveLastSingleRow_ = false;
  headingPending_ = titlePending_ = secondTitlePending_ = blankAfterHeadingPending_ = true;
  separatorPending_ = false;
  classHeadingPending_.fill(true);

  const FormatChoice choice = SelectInvoiceFormat(source_, r, settings_.sources.dataDirectory);
  layout_ = LoadInvoiceFormat(choice.formatName, settings_.sources, placeholders_, monitor_);
  header_ = InvoiceHeader{};
  header_.billingTitle = choice.billingTitle;

  invoiceKey_ = ClientJob(r);
  invoiceNumber_ = r.Get(invoice_detail::invoiceNumber);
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
  layout_.items[11] = {layout_.builtInLayout ? layout_.doubleUnderline : layout_.underline,
                       dueRow - 1,
                       dueColumn,
                       {}};
  layout_.items[13] = {layout_.doubleUnderline, dueRow + 1, dueColumn, {}};
  layout_.items[14] = {"amount due here", dueRow, dueColumn, {}};

  currentClass_ = r.View(invoice_detail::lineClass)[0];
  PrintHeaderRows();
}

void InvoicePageEngine::ChangeJob() {
  // The job key follows every job change, so that each job is changed to once.
  const std::string finishedJob = TrimBlanks(header_.job.View(job::clientCode)) + "-" +
                                  TrimBlanks(header_.job.View(job::jobNumber));
  invoiceKey_ = ClientJob(*record_);
  ReadInvoiceJob(source_, *record_, header_);
  if (header_.jobSummary) jobSummaryMode_ = true;
  header_.options = ResolveInvoiceOptions(header_.job, header_.client);
  UseJobText(source_, layout_, Policy(), header_, jobText_);
  headingPending_ = titlePending_ = secondTitlePending_ = blankAfterHeadingPending_ = true;
  classHeadingPending_.fill(true);
  if (classLineSeen_) {
    classSubtotalRequested_ = true;
    PrintNextRows();
  }
  if (!jobSummaryMode_) PrintJobTotals(false, finishedJob);
  totals_.classTotal = 0;
  totals_.jobPrior = 0;
}

void InvoicePageEngine::PrintJobTotals(bool finalTotal, const std::string& finishedJob) {
  totalRequest_ = TotalRequest{finalTotal, finishedJob};
  PrintNextRows();
  if (heldAdvanceRow_) {
    netRequested_ = true;
    PrintNextRows();
  }
  totals_.advance = 0;
}

void InvoicePageEngine::FinishInvoice() {
  finalPart_ = true;
  if (classLineSeen_) {
    classSubtotalRequested_ = true;
    PrintNextRows();
  }
  if (multiJob_ && !jobSummaryMode_) {
    PrintJobTotals(false, TrimBlanks(header_.job.View(job::clientCode)) + "-" +
                              TrimBlanks(header_.job.View(job::jobNumber)));
  }
  for (int s = 0; s < kSummaryCategoryCapacity; ++s) {
    if (!slots_[s].hasRow) continue;
    totals_.job += slots_[s].sum1;
    totals_.jobSecond += slots_[s].sum2;
    totals_.jobPrior += slots_[s].sumPrior;
    summaryRequest_ = s;
    PrintNextRows();
  }
  if (multiJob_) {
    invoiceKey_ =
        "\x01"
        "ALL JOBS";
    totals_.job = totals_.invoice;
    totals_.jobSecond = totals_.invoiceSecond;
    totals_.jobPrior = totals_.invoicePrior;
  }
  PrintJobTotals(true, "ALL JOBS");

  if (previewRun_) {
    layout_.items[11].text = "  P R E V I E W";
    layout_.items[13].text = "  DO NOT PAY !!";
  }
  while (layout_.items[11].row < row_) {
    EmitBlank();
    PrintNextRows();
    PollInvoiceKeys();
  }
  layout_.items[14].text =
      FormatAmountField(AmountText(totals_.invoice), pictures_.amountDuePicture);
  amountDueReady_ = true;
}

void InvoicePageEngine::FinishPage() {
  finishing_ = true;
  while (row_ != 1) {
    PrintNextRows();
    if (row_ != 1) EmitBlank();
    PollInvoiceKeys();
  }
}

void InvoicePageEngine::PrintHeaderRows() {
  while (row_ < layout_.firstBodyRow) {
    PrintNextRows();
    if (row_ < layout_.firstBodyRow) EmitBlank();
    PollInvoiceKeys();
  }
}

void InvoicePageEngine::PrintNextRows() {
  while (PrintNextRow()) {
  }
}

bool InvoicePageEngine::BlocksPending() const {
  return !blockRows_.empty() || summaryRequest_ || totalRequest_ || netRequested_;
}

bool InvoicePageEngine::PrintNextRow() {
  std::string row;
  ClearLineBuffer(row);
  if (PlaceLayoutItems(row)) {
    EmitLine(row, HoursText());
    return true;
  }
  if (blankRequested_) {
    blankRequested_ = false;
    EmitBlank();
    return true;
  }
  if (BlocksPending()) {
    if (!InBody()) {
      // A blank row of the block may fall here; anything else waits for the body.
      if (!blockRows_.empty() && IsBlank(blockRows_.front().text)) blockRows_.pop_front();
      EmitBlank();
      return true;
    }
    if (blockRows_.empty()) {
      if (summaryRequest_) {
        const int slot = *summaryRequest_;
        summaryRequest_.reset();
        QueueSummaryBlock(slot);
      } else if (totalRequest_) {
        const TotalRequest request = *totalRequest_;
        totalRequest_.reset();
        QueueTotalBlock(request);
      } else if (netRequested_) {
        netRequested_ = false;
        QueueNetBlock();
      }
    }
    if (blockRows_.empty()) return true;  // an empty block: try the next step
    const BodyRow next = blockRows_.front();
    blockRows_.pop_front();
    EmitRow(next);
    return true;
  }
  const char recordClass = record_->View(invoice_detail::lineClass)[0];
  if (recordClass != currentClass_ || classSubtotalRequested_) {
    if (!InBody()) {
      EmitBlank();
      return true;
    }
    QueueClassSubtotal();
    if (blockRows_.empty()) return false;
    const BodyRow next = blockRows_.front();
    blockRows_.pop_front();
    EmitRow(next);
    return true;
  }
  if (!detailRequested_ || work_.done) return false;
  detailRequested_ = false;
  if (InBody() && PrintJobHeadingLine()) return true;
  return PrintDetailLine();
}

bool InvoicePageEngine::PlaceLayoutItems(std::string& row) {
  std::vector<std::pair<int, std::string>> codes;
  bool placed = false;
  for (int k = kReservedLayoutItems + 1; k <= layout_.itemCount; ++k) {
    PlaceLayoutItem(k, row, codes, placed);
  }
  if (!InBody()) FillJobTextSlots(jobText_, row);
  for (int k = 1; k <= kReservedLayoutItems; ++k) PlaceLayoutItem(k, row, codes, placed);
  if (!placed) return false;
  // The code of each column goes in front of the character there, rightmost
  // first so that the columns to its left stay where they are.
  std::stable_sort(codes.begin(), codes.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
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
  if (k >= 11 && k <= 14 && !amountDueReady_) return;
  LayoutItem& item = layout_.items[k];
  if (item.row == 0 || item.row != row_) return;
  if (k == 13) {
    amountDueReady_ = false;
    amountDuePrinted_ = true;
  }
  std::string text = item.text;
  if (!text.empty() && text[0] == '~') {
    if (page_ != 1) return;
    text.erase(0, 1);
  } else if (!text.empty() && static_cast<unsigned char>(text[0]) == kFinalPartMark) {
    if (!finalPart_) return;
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
  if (k == 14 && prior > 0 && toDate > 0) {
    PlaceText(row, prior,
              FormatAmountField(AmountText(totals_.invoicePrior), pictures_.totalPicture));
    PlaceText(row, toDate,
              FormatAmountField(AmountText(totals_.invoicePrior + totals_.invoice),
                                pictures_.totalPicture));
  }
  if (!item.code.empty() && k <= kReservedLayoutItems &&
      static_cast<int>(codes.size()) < kMostCodesPerRow) {
    codes.emplace_back(item.column, item.code);
  }
}

std::string InvoicePageEngine::HoursText() const {
  return AmountText(totals_.hours);
}

void InvoicePageEngine::EmitLine(std::string row, const std::string& hoursText) {
  PollInvoiceKeys();
  ReplacePicture(row, kPagePicture, std::to_string(page_));
  ReplacePicture(row, kHoursPicture, hoursText);
  row = ExpandPlaceholders(TrimTrailingBlanks(row), placeholders_);
  if (row_ == 1 && previewRun_ && !bannerPrinted_) {
    bannerPrinted_ = true;
    printer_.PrintLine(layout_.codes.linePrefix +
                       "PREVIEW INVOICE --- PREVIEW INVOICE --- PREVIEW INVOICE --- "
                       "PREVIEW INVOICE ");
  }
  printer_.PrintLine(layout_.codes.linePrefix + row);
  ++row_;
  if (row_ > layout_.pageLength) EndPage();
}

void InvoicePageEngine::PrintPlain(const std::string& text) {
  printer_.PrintLine(layout_.codes.linePrefix +
                     ExpandPlaceholders(TrimTrailingBlanks(text), placeholders_));
}

void InvoicePageEngine::EndPage() {
  if (layout_.builtInLayout && !finalPart_) PrintPlain("          [CONTINUED]");
  // The discount goes under the last page only.
  const std::string& discount = layout_.discountText;
  const size_t field = discount.find("###.##");
  if (finalPart_ && amountDuePrinted_ && totals_.discount > 0.005 && !IsBlank(discount) &&
      field != std::string::npos) {
    std::string text = discount;
    text.replace(field, 6, FormatAmountField(AmountText(totals_.discount), "###.##"));
    PrintPlain(" ");
    PrintPlain(text);
  }
  printer_.PrintLine(layout_.codes.pageEnd);
  row_ = 1;
  bannerPrinted_ = false;
  ++page_;
  if (page_ != 2) return;
  if (layout_.builtInLayout) {
    BuildContinuationLayout(layout_);
  } else if (ReloadContinuationFormat(layout_, settings_.sources)) {
    SetHeaderItems(header_, layout_);
    ApplyHeaderMarks(header_, layout_);
    for (int k = 1; k <= layout_.itemCount; ++k) {
      if (k < 11 || k > 14) layout_.items[k].text = TrimTrailingBlanks(layout_.items[k].text);
    }
  }
}

}  // namespace pb
