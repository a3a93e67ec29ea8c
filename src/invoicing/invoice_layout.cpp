// The item table of the InvoiceLayout and its text dump.
//
// The dump writes one line per setting in the order the layout declares them,
// then the class table, the summary categories and every item that is in use
// (items with an empty text and row 0 are left out), so that two layouts
// compare equal exactly when their dumps do.
#include "invoicing/invoice_layout.h"

#include <cstdio>

namespace pb {

// Hands out and clears entries of the layout's item table, and writes a whole layout as text.
// Items count from 1: the reserved ones come first, the fixed texts follow, and itemCount is the
// number of the last one handed out. AddItem raises it and returns a blank entry inside the table
// for the caller to fill, or null when the table is full, so the result must be tested.
// ClearFixedTexts blanks such entries again, after which pointers to them no longer stand for
// their old texts. The dump only reads the layout.
LayoutItem* InvoiceLayout::AddItem() {
  if (itemCount >= kLayoutItemCapacity) return nullptr;
  ++itemCount;
  items[itemCount] = LayoutItem{};
  return &items[itemCount];
}

// Clears up to the full capacity and not just to itemCount, so no text stays behind above the
// count. The reserved items are untouched, and the next AddItem gives the first entry after them.
void InvoiceLayout::ClearFixedTexts() {
  for (int k = kReservedLayoutItems + 1; k <= kLayoutItemCapacity; ++k) items[k] = LayoutItem{};
  itemCount = kReservedLayoutItems;
}

namespace {

// Escapes backslash, quote and each byte outside printable ASCII, so a value stays on one line and
// its end is clear: a line feed shows as \x0A.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  // Taken as unsigned so that byte 174 prints as \xAE; as a negative number it would give eight
  // hex digits and overrun the room in buf.
  for (unsigned char c : s) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      out += "\\\"";
    } else if (c < 32 || c > 126) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The code appears only when there is one, so a plain setting reads "row 5 col 10".
std::string Setting(const FieldSetting& f) {
  std::string out = "row " + std::to_string(f.row) + " col " + std::to_string(f.column);
  if (!f.code.empty()) out += " code " + Quote(f.code);
  return out;
}

// Building the string by count keeps a zero character, which then shows as \x00 instead of
// vanishing.
std::string Char(char c) {
  return Quote(std::string(1, c));
}

}  // namespace

// A setting added to the layout needs its own line here; otherwise two layouts that differ only in
// it give the same dump. The order of the lines is part of the result, since dumps are compared as
// text.
std::string DumpInvoiceLayout(const InvoiceLayout& l) {
  std::string out;
  auto line = [&out](const std::string& name, const std::string& value) {
    out += name + ": " + value + "\n";
  };
  auto num = [&line](const std::string& name, long v) { line(name, std::to_string(v)); };
  auto flag = [&line](const std::string& name, bool v) { line(name, v ? "yes" : "no"); };

  // The extended flag is tested first and wins when both flags are set.
  line("kind", l.extendedLayout ? "extended" : l.builtInLayout ? "built-in" : "binary");
  line("format name", Quote(l.formatName));
  num("continuation offset", static_cast<long>(l.continuationOffset));
  num("page length", l.pageLength);
  // Numbers in the dump start at 1 while the arrays start at 0, so billTo[0] is "bill-to 1";
  // control strings and classes are shown the same way.
  for (int i = 0; i < 4; ++i) line("bill-to " + std::to_string(i + 1), Setting(l.billTo[i]));
  line("invoice number", Setting(l.invoiceNumber));
  line("invoice date", Setting(l.invoiceDate));
  line("client-job", Setting(l.clientJob));
  line("order number", Setting(l.orderNumber));
  line("body rows", std::to_string(l.firstBodyRow) + "-" + std::to_string(l.lastBodyRow));
  line("attention 1", Setting(l.attention1));
  line("attention 2", Setting(l.attention2));
  num("job heading column", l.jobHeadingColumn);
  num("job second-description column", l.jobSecondDescriptionColumn);
  num("job text column", l.jobTextColumn);
  line("total caption", Setting(l.totalCaption));
  line("remark", Setting(l.remark));
  num("advance caption column", l.advanceCaptionColumn);
  num("net caption column", l.netCaptionColumn);
  num("sub-total caption column", l.subtotalCaptionColumn);
  line("plain description", Setting(l.plainDescription));
  line("plain continuation", Setting(l.plainContinuation));
  num("plain amount column", l.plainAmountColumn);
  line("amount due",
       "row " + std::to_string(l.amountDueRow) + " col " + std::to_string(l.amountDueColumn));
  line("right amount", Setting(l.rightAmount));
  num("second amount column", l.secondAmountColumn);
  line("class description", Setting(l.classDescription));
  line("class continuation", Setting(l.classContinuation));
  num("class amount column", l.classAmountColumn);
  num("prior amount column", l.priorAmountColumn);
  num("to-date amount column", l.toDateAmountColumn);

  line("sub-total caption", Quote(l.subtotalCaption));
  line("total caption text", Quote(l.totalCaptionText));
  line("advance caption", Quote(l.advanceCaption));
  line("net caption", Quote(l.netCaption));
  line("remark text", Quote(l.remarkText));
  line("underline", Quote(l.underline));
  flag("blank before class sub-total", l.blankBeforeClassSubtotal);
  line("double underline", Quote(l.doubleUnderline));
  line("hours caption", Quote(l.hoursCaption));
  line("hours-total caption", Quote(l.hoursTotalCaption));
  line("discount text", Quote(l.discountText));
  flag("thousands separators", l.thousandsSeparators);
  num("dollar style", l.dollarStyle);
  line("date style", Char(l.dateStyle));
  line("hours position", Char(l.hoursPosition));
  flag("blank line after detail", l.blankLineAfterDetail);
  line("zero-amount text", Quote(l.zeroAmountText));
  line("job summary mode", Char(l.jobSummaryMode));

  line("line prefix", Quote(l.codes.linePrefix));
  for (int i = 0; i < 6; ++i) {
    line("control string " + std::to_string(i + 1), Quote(l.codes.controlStrings[i]));
  }
  line("page end", Quote(l.codes.pageEnd));

  for (int c = 0; c < kLayoutClassCount; ++c) {
    const LayoutClass& k = l.classes[c];
    const std::string p = "class " + std::to_string(c + 1) + " ";
    line(p + "heading", Setting(k.heading) + " text " + Quote(k.headingText));
    line(p + "sub-total", Setting(k.subtotal) + " text " + Quote(k.subtotalText));
    std::string ranges;
    // The six numbers are three pairs: 1, 9, 20, 29, 0, 0 gives "1-9 20-29 0-0". A pair of zeros
    // is printed too, so the line has three pairs for every class.
    for (int i = 0; i < 6; i += 2) {
      ranges +=
          (i ? " " : "") + std::to_string(k.ranges[i]) + "-" + std::to_string(k.ranges[i + 1]);
    }
    line(p + "ranges", ranges);
    line(p + "deferred", std::to_string(k.deferred[0]) + " " + std::to_string(k.deferred[1]) + " " +
                             std::to_string(k.deferred[2]));
  }

  std::string summary;
  // Only the first summaryCategoryCount entries count, so leftovers behind them do not make two
  // dumps differ. With none, the line is still written, with an empty value.
  for (int i = 0; i < l.summaryCategoryCount; ++i) {
    summary += (i ? " " : "") + std::to_string(l.summaryCategories[i]);
  }
  line("summary categories", summary);

  const BuiltInItems& b = l.builtInItems;
  line("built-in items",
       "title " + std::to_string(b.title[0]) + "," + std::to_string(b.title[1]) + "," +
           std::to_string(b.title[2]) + " invoice-no " + std::to_string(b.invoiceNumberCaption) +
           " date " + std::to_string(b.dateCaption) + " order " +
           std::to_string(b.orderNumberCaption) + " attn " + std::to_string(b.attentionCaption) +
           " dashes " + std::to_string(b.dashes) + " headings " +
           std::to_string(b.firstColumnHeading) + " extended " +
           std::to_string(b.firstExtendedItem));

  num("item count", l.itemCount);
  // Runs over the whole table and not just to itemCount, so an item left above the count shows up
  // as well.
  for (int k = 1; k <= kLayoutItemCapacity; ++k) {
    const LayoutItem& it = l.items[k];
    // An item is left out only when column and code are empty too: one with no text and row 0 but
    // column 40 is still listed.
    if (it.text.empty() && it.row == 0 && it.column == 0 && it.code.empty()) continue;
    std::string v = "row " + std::to_string(it.row) + " col " + std::to_string(it.column) + " " +
                    Quote(it.text);
    if (!it.code.empty()) v += " code " + Quote(it.code);
    line("item " + std::to_string(k), v);
  }
  return out;
}

}  // namespace pb
