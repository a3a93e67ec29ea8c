// Row buffer helpers of the invoice page.
#include "invoicing/line_buffer.h"

namespace pb {

void ClearLineBuffer(std::string& line) {
  line.assign(kInvoiceRowWidth, ' ');
}

void InsertAtColumn(std::string_view text, std::string& line, int column) {
  if (column <= 0) return;
  const size_t at = static_cast<size_t>(column - 1);
  if (line.size() < at) line.append(at - line.size(), ' ');
  line.insert(at, text);
}

}  // namespace pb
