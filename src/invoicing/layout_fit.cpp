// The checks of LayoutFitsPage.
#include "invoicing/layout_fit.h"

#include <vector>

#include "invoicing/line_buffer.h"

namespace pb {

namespace {

bool ColumnFits(int column) {
  return column <= kInvoiceRowWidth;
}

// The settings that place a header value: bill-to lines, invoice number,
// date, client-job, order number and attention lines.
std::vector<const FieldSetting*> HeaderFields(const InvoiceLayout& l) {
  return {&l.billTo[0],   &l.billTo[1], &l.billTo[2],   &l.billTo[3],  &l.invoiceNumber,
          &l.invoiceDate, &l.clientJob, &l.orderNumber, &l.attention1, &l.attention2};
}

bool ColumnsFit(const InvoiceLayout& l) {
  const int columns[] = {l.jobHeadingColumn,        l.jobSecondDescriptionColumn,
                         l.jobTextColumn,           l.totalCaption.column,
                         l.remark.column,           l.advanceCaptionColumn,
                         l.netCaptionColumn,        l.subtotalCaptionColumn,
                         l.plainDescription.column, l.plainContinuation.column,
                         l.plainAmountColumn,       l.amountDueColumn,
                         l.rightAmount.column,      l.secondAmountColumn,
                         l.classDescription.column, l.classContinuation.column,
                         l.classAmountColumn,       l.priorAmountColumn,
                         l.toDateAmountColumn};
  for (int c : columns) {
    if (!ColumnFits(c)) return false;
  }
  for (const LayoutClass& k : l.classes) {
    if (!ColumnFits(k.heading.column) || !ColumnFits(k.subtotal.column)) return false;
  }
  for (const FieldSetting* f : HeaderFields(l)) {
    if (!ColumnFits(f->column)) return false;
  }
  for (int k = kReservedLayoutItems + 1; k <= l.itemCount; ++k) {
    if (!ColumnFits(l.items[k].column)) return false;
  }
  return true;
}

}  // namespace

bool LayoutFitsPage(const InvoiceLayout& l) {
  const int length = l.pageLength;
  if (length < 1 || length > kMostPageRows) return false;
  if (l.firstBodyRow < 1 || l.lastBodyRow > length || l.firstBodyRow > l.lastBodyRow) return false;
  if (l.amountDueRow < 2 || l.amountDueRow + 1 > length) return false;
  if (!ColumnsFit(l)) return false;

  std::vector<bool> taken(static_cast<size_t>(length) + 1, false);
  auto take = [&](int row) {
    if (row < 0 || row > length) return false;
    taken[static_cast<size_t>(row)] = true;
    return true;
  };
  for (const FieldSetting* f : HeaderFields(l)) {
    if (!take(f->row)) return false;
  }
  for (int k = kReservedLayoutItems + 1; k <= l.itemCount; ++k) {
    if (!l.items[k].text.empty() && !take(l.items[k].row)) return false;
  }
  for (int row = l.firstBodyRow; row <= l.lastBodyRow; ++row) {
    if (!taken[static_cast<size_t>(row)]) return true;
  }
  return false;
}

}  // namespace pb
