// PrintInvoiceRun: prints every invoice of the invoice detail file whose
// number lies in the run's range, one after another.
//
// Each invoice is laid out on the pages of its job's InvoiceLayout (a stored
// format, an "EXTENDED" format or the built-in layout with the letterhead):
// header rows, the body with job headings, detail lines, class headings and
// sub-totals, then the final part (summary categories, TOTAL, advance billing
// and net amount, the amount due). Pages after the first use the continuation
// layout. A preview run (detail records marked "Y") marks every page with a
// banner and the amount due with "  P R E V I E W" / "  DO NOT PAY !!".
//
// The run reads and writes only through the interfaces of invoice_source.h;
// the only data it changes is the job-text state of JOB (invoice_header.h).
// Esc (InvoiceControl::PollKeys) stops the current invoice at once: the page
// is ejected when printing to the printer, the stop line is printed and the
// run ends. A run-time error of the source or the printer passes through.
#pragma once

#include "invoicing/control_strings.h"
#include "invoicing/format_loader.h"
#include "invoicing/invoice_source.h"

namespace pb {

// placeholders: the run's placeholder table (empty at the start of a run),
// updated by every binary format the run loads.
InvoiceRunResult PrintInvoiceRun(InvoiceSource& source, InvoicePrinter& printer,
                                 InvoiceControl& control, FormatLoadMonitor& monitor,
                                 const InvoiceRunSettings& settings,
                                 PlaceholderTable& placeholders);

}  // namespace pb
