// Line-by-line reading of an "EXTENDED" format over the built-in layout.
#include "invoicing/extended_format.h"

#include <string>

#include "invoicing/format_text.h"
#include "invoicing/invoice_files.h"

namespace pb {

namespace {

// Overlays the lines of an extended file on a layout that BuildDefaultFormat has already filled.
// ApplyExtendedFormat picks the action from a line's length and leading characters, reads
// positions through TwoDigits and changes items or settings in place. The built-in layout must
// come first, because the order-number caption is found through builtInItems.
constexpr int kMostItemsForExtendedTexts = 85;

// Callers check the line length first, since substr throws when at lies past the end. A pair that
// yields no number counts as 0.
int TwoDigits(const std::string& line, size_t at) {
  return FormatWholeNumber(line.substr(at, 2)).value_or(0);  // two digits always fit
}

}  // namespace

bool IsExtendedFormat(std::string_view file) {
  return file.substr(0, 8) == "EXTENDED";
}

void ApplyExtendedFormat(std::string_view file, InvoiceLayout& l) {
  const auto lines = SplitTextLines(file);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() >= 3 && line[0] == '$') {
      const int row = TwoDigits(line, 1);
      if (row > 0 && l.itemCount < kMostItemsForExtendedTexts) {
        LayoutItem* item = l.AddItem();
        // Remembers just the first added item; BuildContinuationLayout treats everything from it
        // to itemCount as extended text.
        if (l.builtInItems.firstExtendedItem == 0) l.builtInItems.firstExtendedItem = l.itemCount;
        item->row = row;
        item->column = 1;
        item->text = line.substr(3);
      }
    } else if (line.size() >= 6 && line.compare(0, 2, "!O") == 0) {
      const int row = TwoDigits(line, 2), column = TwoDigits(line, 4);
      const int k = l.builtInItems.orderNumberCaption;
      // For example, !O1745ORDER puts ORDER at row 17, column 45.
      if (row > 0 && column > 0 && k > 0) l.items[k] = {line.substr(6), row, column, {}};
    } else if (line.size() >= 6 && line.compare(0, 2, "!o") == 0) {
      const int row = TwoDigits(line, 2), column = TwoDigits(line, 4);
      if (row > 0 && column > 0) {
        l.orderNumber.row = row;
        l.orderNumber.column = column;
      }
    } else if (line.size() >= 10 && line.compare(0, 2, "!A") == 0) {
      // Zeros are stored here too, unlike in the order-number lines.
      l.attention1.row = TwoDigits(line, 2);
      l.attention1.column = TwoDigits(line, 4);
      l.attention2.row = TwoDigits(line, 6);
      l.attention2.column = TwoDigits(line, 8);
    }
  }
  // Keeps ReloadContinuationFormat from handling this layout as a binary one.
  l.builtInLayout = true;
  l.extendedLayout = true;
  l.formatName.clear();
}

}  // namespace pb
