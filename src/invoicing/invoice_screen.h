// InvoiceScreen: the keyboard and screen side of an invoice run, for the
// print run (InvoiceControl) and the format loader (FormatLoadMonitor).
//
// Between rows it polls the print-run keys: F10 suspends, Esc stops printing
// (with output to the screen the program screen is drawn again), Shift+F1
// switches the diagnostic display on or off (off: the program screen and the
// print prompt are drawn again). While the display is on, every detail line
// first shows on screen rows 4 to 11 its record (client-job, category, class,
// advance flag, group, kind, invoice number, preview flag, the 7 characters
// at 133), the engine's counters and the free memory (FreeMemoryMegabytes). A record outside the
// range shows at rows 13 and 15 from column 34 while it is passed over. Reading a format file shows
// on row 22; a corrupt one is reported on rows 10 and 11 until the operator presses Enter or Esc.
#pragma once

#include "frame/print_run.h"
#include "invoicing/format_loader.h"
#include "invoicing/invoice_source.h"

namespace pb {

class ProgramContext;

class InvoiceScreen : public InvoiceControl, public FormatLoadMonitor {
 public:
  InvoiceScreen(ProgramContext& ctx, PrintRun& run, bool screenOutput)
      : ctx_(ctx), run_(run), screenOutput_(screenOutput) {}

  bool PollKeys() override;
  void ShowSkippedLine(const InvoiceDetailRecord& record) override;
  void ShowDetailLine(const InvoiceDetailRecord& record,
                      const InvoiceEngineCounters& counters) override;

  void ShowReading(const std::string& text) override;
  void EndReading() override;
  void ReportCorruptFormat(const std::string& row10, const std::string& row11) override;

  bool diagnosticsOn() const { return diagnostics_; }

 private:
  void Show(int row, int column, const std::string& text);

  ProgramContext& ctx_;
  PrintRun& run_;
  bool screenOutput_;
  bool diagnostics_ = false;
};

}  // namespace pb
