// The header data of an invoice: the job and client behind it, the reserved
// layout items 1 to 14, the job's invoice options, its job text and the marks
// that fixed texts may carry.
//
// At the start of every invoice the print run chooses the job's format
// (SelectInvoiceFormat), loads it, and then gathers the header
// (GatherInvoiceHeader): bill-to name and address (of the job's bill-to client
// when it has one), attention lines, invoice number, date, client-job and
// order number go into items 1-10 and the remark into item 12; the job text
// is loaded and the marks of the fixed texts are resolved. For each further
// job of a multi-job invoice only the job, its options and its job text are
// taken again (the header items stay those of the first job).
//
// Job text: the first invoice of a job that prints it marks it as printed in
// JOB (jobTextState "N" becomes "D", the old state kept in
// savedJobTextState); nothing else of JOB changes. A reprint looks at the
// saved state, so it prints the text again, and changes nothing; a preview
// run changes nothing either.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/records/client_job_records.h"
#include "data/records/invoice_records.h"
#include "invoicing/invoice_layout.h"
#include "invoicing/invoice_source.h"

namespace pb {

inline constexpr int kJobTextSlots = 15;
inline constexpr int kJobTextSlotWidth = 15;

// The job's three invoice options, each one character (not the run's options
// of invoice_options.h).
struct JobInvoiceOptions {
  char option1 = 'D';
  char option2 = 'D';
  char option3 = 'D';
};

// Job options where set, else the client's; option 1 turns digits 0-9 into
// A-J, options 2 and 3 digits 1-5 into A-E; a blank becomes "D".
JobInvoiceOptions ResolveInvoiceOptions(const JobRecord& job, const ClientRecord& client);

// The job text of the current job.
struct JobTextState {
  std::array<std::string, kJobTextSlots> slots;  // header slots, 15 characters or empty
  std::array<std::string, kJobTextSlots> lines;  // the body lines, trailing blanks removed
  bool on = false;
  int nextLine = 0;  // body lines printed so far
};

// How the run treats job text (see the file comment).
struct JobTextPolicy {
  bool reprint = false;  // a reprint, or copy 2 and later of a run
  bool preview = false;  // a preview run
};

struct FormatChoice {
  std::string formatName;    // empty: the built-in layout
  std::string billingTitle;  // "PARTIAL BILLING", "FINAL BILLING" or empty
};

// Reads the first line's job and takes its format name (when the format file
// exists) and billing title.
FormatChoice SelectInvoiceFormat(InvoiceSource& source, const InvoiceDetailRecord& detail,
                                 const std::string& dataDirectory);

// The job and client behind the invoice and its header texts.
struct InvoiceHeader {
  JobRecord job;  // the current job (blank when missing)
  ClientRecord client;
  bool noChargeSwitch = false;
  bool jobSummary = false;  // a job of the invoice asks for summary invoices
  JobInvoiceOptions options;
  std::array<std::string, 11> itemTexts;  // items 1 to 10 ([0] unused)
  std::string orderNumber;
  std::string remark;
  int remarkColumn = 0;
  std::string billingTitle;
  std::string copyName;
};

// Reads the job of detail into header.job (a blank record when missing) and
// notes its summary flag.
void ReadInvoiceJob(InvoiceSource& source, const InvoiceDetailRecord& detail,
                    InvoiceHeader& header);

// The whole header of a new invoice under layout (whose second amount column
// is set to 0 when the job does not keep it): items 1-10 and 12, the job text,
// the marks of the fixed texts.
void GatherInvoiceHeader(InvoiceSource& source, const InvoiceDetailRecord& detail,
                         const InvoiceRunSettings& settings, const JobTextPolicy& policy,
                         InvoiceLayout& layout, InvoiceHeader& header, JobTextState& jobText);

// Loads the job text of header.job and, on its first printing, marks it as
// printed in JOB (then header.job is read again).
void UseJobText(InvoiceSource& source, const InvoiceLayout& layout, const JobTextPolicy& policy,
                InvoiceHeader& header, JobTextState& jobText);

// Puts the header texts into items 1-10 and 12 at the rows and columns of the
// layout's settings (again after the continuation layout replaced them).
void SetHeaderItems(const InvoiceHeader& header, InvoiceLayout& layout);

// Resolves the marks of the fixed texts: order-number caption, copy name,
// billing title and braced headings.
void ApplyHeaderMarks(const InvoiceHeader& header, InvoiceLayout& layout);

// Replaces each job-text slot mark (byte 232, two digits, 11 characters, byte
// 232) of a row outside the body by its slot's text.
void FillJobTextSlots(const JobTextState& jobText, std::string& row);

// The invoice date text of the run under the layout's date style.
std::string InvoiceDateText(char style, std::string_view month, std::string_view day,
                            std::string_view year);

}  // namespace pb
