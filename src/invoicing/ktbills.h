// KTBILLS: prints the client invoices of an invoice run from PBINVDET, the
// preview invoices of a billing run, and reprints of earlier invoices.
//
// Started by KVOROPTS with its option string (invoice_options.h), or with
// the menu choice of a reprint. It reads the options (a run of duplicate
// copies is confirmed first: "N" hands the options straight back to
// KVOROPTS), opens its seven data files, prints the run (PrintInvoiceRun) to
// the printer or the screen report file, and, after printer output that was
// not stopped while the control record holds a pending run, asks whether the
// invoices printed: "Y" clears the pending run, "N" keeps it. It then hands
// over: to KVODISPL after a screen run (which returns to the caller), to
// KVOROPTS with the options for the next copy of the run while there is a
// next copy name, else to the caller.
//
// The only change it makes to the data is the job-text state of JOB (an
// ordinary first run of a job's text) and the pending run of PBCONTRL. A
// printer fault shows the installation's printer message: Enter prints the
// failed line again, Esc leaves through the exit chain to the caller.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "data/data_context.h"
#include "frame/print_run.h"
#include "frame/program.h"
#include "invoicing/invoice_options.h"

namespace pb {

inline const std::string kInvoiceProgram = "KTBILLS";
inline const std::string kInvoiceProgramTitle = "Print Production Billing Invoices";
inline const std::string kPrintedQuestion = "Have invoices printed successfully (Y/N)  ? ";

class Ktbills : public Program {
 public:
  Ktbills() : Program(ExitChainKind::kInvoicePrint) {}

  void ProgramMain(ProgramContext& ctx) override;  // PrintInvoices
  void OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) override;
  void CloseAllFiles(ProgramContext& ctx) override;  // CloseInvoiceFiles

 private:
  void ConfirmDuplicates(ProgramContext& ctx);
  void OpenInvoiceFiles(ProgramContext& ctx);
  bool ReadControlRecord();
  void RunInvoices(ProgramContext& ctx);
  void ConfirmInvoicesPrinted(ProgramContext& ctx);
  std::string NextProgram(ProgramContext& ctx);

  std::unique_ptr<DataContext> data_;
  PrintRun run_;
  InvoiceOptions options_;
  std::string savedOptions_;
  std::array<std::string, kInvoiceCopyCount> copyNames_;
  bool stopped_ = false;
};

}  // namespace pb
