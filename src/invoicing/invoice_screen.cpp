// The invoice run's keys and screen rows.
#include "invoicing/invoice_screen.h"

#include "frame/free_memory.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "platform/terminal/dos_keys.h"

namespace pb {

namespace {

// Everything the run shows goes through Show, in the current attribute. PollKeys flips one flag,
// and ShowDetailLine draws only while that flag is set. The fixed positions matter: the reading
// row lies below the diagnostic rows 4 to 11, but a corrupt-format report uses rows 10 and 11 of
// that same area, which the next detail line fills again while the display is on.
constexpr int kReadingRow = 22;
constexpr int kFirstDiagnosticRow = 4;

// The key is two characters, a zero byte and the scan code. The count constructor keeps the zero,
// at which a plain literal would end.
std::string ShiftF1Key() {
  return std::string(1, '\0') + static_cast<char>(kScanShiftF1);
}

}  // namespace

void InvoiceScreen::Show(int row, int column, const std::string& text) {
  ctx_.screen.Write(row, column, text, ctx_.currentAttribute);
}

bool InvoiceScreen::PollKeys() {
  const std::optional<std::string> key = PollPrintKeys(ctx_, run_);
  // The stop is taken from the run's flag, not from the key returned, so it is answered before any
  // other key is considered.
  if (run_.stopFlag != 0) {
    if (screenOutput_) DrawProgramScreen(ctx_);
    return true;
  }
  if (key && *key == ShiftF1Key()) {
    diagnostics_ = !diagnostics_;
    // Switching on needs no drawing, as the next detail line fills the rows; switching off must
    // restore what they covered.
    if (!diagnostics_) {
      DrawProgramScreen(ctx_);
      ShowPrintPrompt(ctx_);
    }
  }
  return false;
}

void InvoiceScreen::ShowSkippedLine(const InvoiceDetailRecord& r) {
  using namespace invoice_detail;
  Show(13, 34, "Clnt-Job   Cat.");
  Show(15, 34, r.Get(clientCode) + "-" + r.Get(jobNumber) + "  " + r.Get(billingCategory));
}

void InvoiceScreen::ShowDetailLine(const InvoiceDetailRecord& r, const InvoiceEngineCounters& c) {
  using namespace invoice_detail;
  if (!diagnostics_) return;
  const std::string rows[] = {
      "Client-job  " + r.Get(clientCode) + "-" + r.Get(jobNumber),
      "Category    " + r.Get(billingCategory) + "   Class " + r.Get(lineClass),
      "Advance     " + r.Get(advanceFlag) + "   Group " + r.Get(lineGroup) + "   Kind " +
          r.Get(recordKind),
      "Invoice     " + r.Get(invoiceNumber) + "   Preview " + r.Get(previewFlag),
      "Reference   " + r.Get(reserved133),
      "Invoices    " + std::to_string(c.invoicesPrinted) + "   Detail line " +
          std::to_string(c.detailLines),
      "Page        " + std::to_string(c.page) + "   Row " + std::to_string(c.row) +
          "   Block rows " + std::to_string(c.blockRows),
      "Free memory " + std::to_string(FreeMemoryMegabytes()) + " MB",
  };
  // The bound must equal the number of entries in rows.
  for (int i = 0; i < 8; ++i) {
    std::string text = rows[i];
    // Padding to 79 characters wipes the rest of a longer earlier text, and a longer text is cut
    // there.
    text.resize(79, ' ');
    Show(kFirstDiagnosticRow + i, 1, text);
  }
}

void InvoiceScreen::ShowReading(const std::string& text) {
  std::string row = text;
  row.resize(79, ' ');
  Show(kReadingRow, 1, row);
}

void InvoiceScreen::EndReading() {
  Show(kReadingRow, 1, std::string(79, ' '));
}

void InvoiceScreen::ReportCorruptFormat(const std::string& row10, const std::string& row11) {
  Show(10, 3, row10);
  Show(11, 3, row11);
  ctx_.env.sound->Beep();
  // Keys typed before the message appeared must not dismiss it unread.
  FlushKeyboard(ctx_);
  WaitForEnterOrEscape(ctx_);
  Show(10, 1, std::string(79, ' '));
  Show(11, 1, std::string(79, ' '));
}

}  // namespace pb
