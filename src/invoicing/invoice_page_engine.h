// InvoicePageEngine: the state and the row generator behind PrintInvoiceRun.
//
// Every physical row of a page is printed by one step (PrintNextRow), which
// serves, in this order: the fixed texts and header items of the current row;
// a requested blank row; the rows of a requested block (category summary,
// total, net amount, class sub-total), which print only in body rows; and,
// when the invoice flow asks for it, the next job heading line or the next
// row of the current detail line. After every printed row the page-end test
// runs: a full page is closed ("[CONTINUED]" under the built-in layout, the
// discount under the last page, the page-end string) and the next begins.
//
// Blocks are built whole when they are first served (BodyRow queue) and then
// printed one row per step; the totals they show are those of that moment.
// The page flow (invoices, pages, final part) is in invoice_page_engine.cpp,
// the body rows in invoice_body.cpp.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoicing/control_strings.h"
#include "invoicing/format_loader.h"
#include "invoicing/invoice_header.h"
#include "invoicing/invoice_layout.h"
#include "invoicing/invoice_source.h"
#include "invoicing/picture_editor.h"

namespace pb {

// Thrown by the keyboard poll when Esc stopped printing.
struct InvoicePrintingStopped {};

// One built body row: the row buffer with its codes inserted, and the hours
// that an hours picture in it stands for.
struct BodyRow {
  std::string text;
  double hours = 0;
};

struct HeldLine {
  std::string row;
  double amount1 = 0, amount2 = 0, prior = 0;
  bool secondPlaced = false;
};

struct SummarySlot {
  bool hasRow = false;
  double sum1 = 0, sum2 = 0, sumPrior = 0;
  std::string row;
};

struct CollectedXLine {
  std::string text;
  double amount1 = 0, amount2 = 0;
};

struct HeldHoursRow {
  bool held = false;
  std::string row;
  std::string quantityText, amountText;
};

struct InvoiceTotals {
  double classTotal = 0, hours = 0, classHours = 0;
  double job = 0, jobSecond = 0, jobPrior = 0, lastJob = 0;
  double invoice = 0, invoiceSecond = 0, invoicePrior = 0;
  double advance = 0, discount = 0;
};

// The working values of the detail record being printed.
struct DetailWork {
  bool started = false;
  bool done = false;
  bool groupChecked = false;
  bool multiRow = false;
  bool wrapped = false;
  bool repeatChecked = false;
  std::vector<std::string> wrap;
  size_t wrapIndex = 0;
  bool classLine = false;
  std::string quantityText, amountText;
  double amount1 = 0, amount2 = 0, prior = 0;
  int descColumn = 0;
  std::string lineCode;
};

// What a total block closes.
struct TotalRequest {
  bool finalTotal = false;
  std::string finishedJob;  // client-job of the finished job
};

static_assert(kLayoutClassCount == 6, "InvoiceState lists one pending class heading per class");

// Everything of one invoice that the rows and pages change; it starts anew,
// all at once, with every invoice.
struct InvoiceState {
  int row = 1;   // current row of the page, 1-based
  int page = 1;  // page number within the invoice
  bool bannerPrinted = false;
  std::string invoiceKey;  // client-job of the job being printed
  std::string invoiceNumber;
  char currentClass = ' ';
  bool multiJob = false;
  bool classLineSeen = false;
  bool finalPart = false;
  bool finishing = false;  // FinishPage is closing the current page
  bool amountDueReady = false;
  bool amountDuePrinted = false;
  // The page that FinishPage closes has ended; the next one, if any, is the
  // extra page of the amount due.
  bool pageFinished = false;
  // The page that carried the amount due has ended: nothing more prints for
  // this invoice, whatever fixed texts the rows of the next page hold.
  bool ended = false;

  // Requests and the rows of the block being printed.
  bool blankRequested = false;
  bool detailRequested = false;
  bool classSubtotalRequested = false;
  std::optional<int> summaryRequest;
  std::optional<TotalRequest> totalRequest;
  bool netRequested = false;
  bool summaryStarted = false;
  std::deque<BodyRow> blockRows;

  // Job headings.
  bool headingPending = true, titlePending = true, secondTitlePending = true;
  bool blankAfterHeadingPending = true, separatorPending = false;
  std::array<bool, kLayoutClassCount> classHeadingPending{true, true, true, true, true, true};

  // Totals, held lines, summary slots, collected X lines.
  InvoiceTotals totals;
  std::array<std::optional<HeldLine>, 3> held;
  std::array<SummarySlot, kSummaryCategoryCapacity> slots;
  std::vector<CollectedXLine> xLines;
  HeldHoursRow heldHours;
  std::optional<std::string> heldAdvanceRow;

  // What later detail lines refer back to.
  char lastHeadingGroup = 0;  // group of the previous kind H / M line (0: none)
  int lastTextCategory = -1;
  bool haveLastSingleRow = false;
  std::string lastSingleText;
  int lastSingleColumn = 0;
  std::string lastSingleCode;
};

class InvoicePageEngine {
 public:
  InvoicePageEngine(InvoiceSource& source, InvoicePrinter& printer, InvoiceControl& control,
                    FormatLoadMonitor& monitor, const InvoiceRunSettings& settings,
                    PlaceholderTable& placeholders);

  InvoiceRunResult Run();

 private:
  // Invoice and page flow (invoice_page_engine.cpp).
  void ReadDetailRecord();
  void PrintOneInvoice();
  void StartInvoice();
  void ChangeJob();
  void FinishInvoice();
  void FinishPage();
  void PrintHeaderRows();
  void PrintJobTotals(bool finalTotal, const std::string& finishedJob);
  void PrintNextRows();
  bool PrintNextRow();
  bool PlaceLayoutItems(std::string& row);
  void PlaceLayoutItem(int k, std::string& row, std::vector<std::pair<int, std::string>>& codes,
                       bool& placed);
  void EmitLine(std::string row, double hours);
  void EmitRow(const BodyRow& row) { EmitLine(row.text, row.hours); }
  void EmitBlank() { EmitLine(" ", invoice_.totals.hours); }
  void PrintPlain(const std::string& text);
  // Prints one line; a line longer than kMostInvoiceLineBytes stops the run.
  void PrintBounded(const std::string& line);
  void EndPage();
  void PollInvoiceKeys();
  bool InBody() const {
    return invoice_.row >= layout_.firstBodyRow && invoice_.row <= layout_.lastBodyRow;
  }
  bool BlocksPending() const;
  JobTextPolicy Policy() const;

  // Body rows (invoice_body.cpp).
  bool PrintJobHeadingLine();
  bool PrintDetailLine();
  bool PrintSingleRow();
  bool PrintDescriptionRow();
  void StartDetailWork();
  std::string PrintAmountColumns(std::string text, const std::string& amountText, double amount1,
                                 const std::string& priorText, const std::string& secondText,
                                 bool& secondPlaced);
  bool CheckLineSuppressed(const std::string& row);
  void ApplyOptionBlanking();
  std::string CategoryDescription() const;
  std::string BlankHoursField(const std::string& text) const;
  void QueueClassSubtotal();
  void QueueSummaryBlock(int slot);
  void QueueTotalBlock(const TotalRequest& request);
  void QueueNetBlock();
  void QueueUnderlineRow(int oneBlankRowLimit);
  BodyRow NewRow() const;
  int SummarySlotOf(int category) const;
  bool IsDeferredCategory(int category) const;
  bool IsTotalHoursLine() const;
  char Kind() const;
  char Group() const;
  int Category() const;
  bool CategoryBlank() const;
  bool AdvanceLine() const;
  int ClassNumber(const InvoiceDetailRecord& r) const;

  InvoiceSource& source_;
  InvoicePrinter& printer_;
  InvoiceControl& control_;
  FormatLoadMonitor& monitor_;
  const InvoiceRunSettings& settings_;
  PlaceholderTable& placeholders_;

  // Run state.
  std::optional<InvoiceDetailRecord> record_;  // the current detail record
  bool endOfFile_ = false;
  bool done_ = false;
  bool previewRun_ = false;
  int invoicesPrinted_ = 0;
  long detailLines_ = 0;

  // Invoice state.
  InvoiceLayout layout_;
  AmountPictures pictures_;
  InvoiceHeader header_;
  JobTextState jobText_;
  bool jobSummaryMode_ = false;
  InvoiceState invoice_;
  DetailWork work_;        // the detail record being printed
  std::string rowBuffer_;  // the row a step builds its fixed texts in
};

// The discount text's numeric field: the "###.##" it holds together with the
// picture characters around it ("#", "," and "$" before, "#" after; at most
// 20 in all), filled with value by FormatByPicture. A value too wide for the
// field shows "%" as every amount does. A text without "###.##" stays as it is.
inline constexpr std::string_view kDiscountFieldCore = "###.##";
std::string FillDiscountField(const std::string& text, const std::string& value);

// The money text of x, never "-0.00".
std::string AmountText(double x);

// Overwrites row from the 1-based column; text beyond the 250-character row
// is cut, and a column outside 1 to 250 places nothing.
void PlaceText(std::string& row, int column, const std::string& text);

}  // namespace pb
