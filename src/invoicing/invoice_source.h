// What the invoice print run reads, where it prints and how it is steered.
//
// The print run is a library: the invoice program wires these interfaces to
// its data files, its print output and its screen, and the tests wire them to
// records in memory. InvoiceSource gives the invoice detail records in key
// order and the job, client, category and job-text records by key, and takes
// the one change the run makes to the data: the job-text state of a JOB
// record. InvoicePrinter receives the printed lines (one print statement
// each; the program repeats a statement after a printer fault). InvoiceControl
// is the keyboard and screen side.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/records/category_control_records.h"
#include "data/records/client_job_records.h"
#include "data/records/invoice_records.h"
#include "invoicing/layout_sources.h"

namespace pb {

class InvoiceSource {
 public:
  virtual ~InvoiceSource() = default;
  // The next PBINVDET record in key order (the first one on the first call);
  // nullopt at the end of the file.
  virtual std::optional<InvoiceDetailRecord> ReadDetail() = 0;
  // Keyed reads; the keys are the record fields as stored (4 characters for
  // client and job, 3 for a category). nullopt when the record is missing.
  virtual std::optional<JobRecord> ReadJob(std::string_view client, std::string_view job) = 0;
  virtual std::optional<ClientRecord> ReadClient(std::string_view client) = 0;
  virtual std::optional<InvoiceCategoryView> ReadCategory(std::string_view category) = 0;
  virtual std::optional<JobTextRecord> ReadJobText(std::string_view client,
                                                   std::string_view job) = 0;
  // Rewrites the JOB record as read, of which only jobTextState and
  // savedJobTextState were changed.
  virtual void RewriteJob(const JobRecord& job) = 0;
  // Shorthand of PBSHAND: the lead-in character (nullopt when PBSHAND holds
  // no record) and the text of a code.
  virtual std::optional<char> ShorthandLeadIn() = 0;
  virtual std::optional<std::string> ShorthandText(std::string_view code) = 0;
};

class InvoicePrinter {
 public:
  virtual ~InvoicePrinter() = default;
  // Prints text and a line end, as one print statement.
  virtual void PrintLine(std::string_view text) = 0;
};

// The page engine's counters at a detail line (the diagnostic display).
struct InvoiceEngineCounters {
  int invoicesPrinted = 0;  // invoices finished so far in the run
  long detailLines = 0;     // detail lines of the run so far, this one included
  int page = 1;             // page of the current invoice
  int row = 1;              // the row about to be printed
  size_t blockRows = 0;     // rows of a block still to be printed
};

class InvoiceControl {
 public:
  virtual ~InvoiceControl() = default;
  // Looks at the keyboard between rows (F10 suspends, Shift+F1 switches the
  // diagnostic display); true when Esc stopped printing.
  virtual bool PollKeys() = 0;
  // A record outside the invoice range, shown while it is passed over.
  virtual void ShowSkippedLine(const InvoiceDetailRecord& record) = 0;
  // Every detail line before it is printed (the diagnostic display).
  virtual void ShowDetailLine(const InvoiceDetailRecord& record,
                              const InvoiceEngineCounters& counters) = 0;
};

// A run stops with this run-time error when an invoice needs more pages than
// its bound or a printed line more bytes than kMostInvoiceLineBytes: no
// stored format can make it print without end or fill the memory.
inline constexpr int kInvoiceRunOutOfBounds = 97;
inline constexpr int kMostPagesPerInvoice = 999;
inline constexpr size_t kMostInvoiceLineBytes = 65536;

// The settings of one invoice run (from the option string, the hand-over
// block and the control record).
struct InvoiceRunSettings {
  std::string fromText;           // first invoice number; empty = from the first
  std::string thruText = "\xFF";  // last invoice number; "\xFF" = to the end
  bool reprint = false;           // menu choice "reprint": JOB is not changed
  int copyNumber = 0;             // 1-5: which copy of the run; 0: none
  std::string copyName;           // the copy name of this run, trimmed
  bool printerOutput = true;      // false: the screen report file
  LayoutSources sources;          // data directory, control texts, printer codes, plain mode
  std::string invoiceMonth;       // control record: invoice date of the run
  std::string invoiceDay;
  std::string invoiceYear;
  std::string markupCaption;  // control record, 45 characters at 320
  int mostPagesPerInvoice = kMostPagesPerInvoice;
};

struct InvoiceRunResult {
  bool stopped = false;  // Esc stopped printing
  int invoicesPrinted = 0;
  bool noDetailRecords = false;  // PBINVDET was empty
};

}  // namespace pb
