// Construction of the built-in layout and of its continuation form.
#include "invoicing/default_format.h"

#include <optional>
#include <string>

#include "invoicing/format_text.h"
#include "invoicing/invoice_files.h"
#include "platform/files/data_path.h"

namespace pb {

namespace {

// Fills an InvoiceLayout from constants, letterhead text and LayoutSources, and can then rework it
// for later pages. BuildDefaultFormat reads the letterhead file and hands its text to
// BuildDefaultFormatFrom, which adds the letterhead lines, then the title and captions, and
// finally the field settings. Item numbers returned by AddFixedText are kept in builtInItems,
// where BuildContinuationLayout finds the captions it has to move or clear.
constexpr int kLetterheadLines = 5;
constexpr int kMostItemsBeforeCaptions = 85;
constexpr unsigned char kPictureBlank = 254;

struct LetterheadTexts {
  std::string discountText;       // code 129
  std::string hoursTotalCaption;  // code 130
  std::string remarkText;         // code 131
  std::string title;              // code 132
};

// Blank lines use up one of the five counted lines but no page row, so they leave no gap in the
// printed letterhead. Lines led by byte 129 to 132 are not counted, though one that follows the
// fifth counted line is no longer reached.
void ReadLetterhead(const std::string& file, InvoiceLayout& l, LetterheadTexts& texts) {
  int counted = 0;
  int row = 2;
  for (const std::string& raw : SplitTextLines(file)) {
    if (counted >= kLetterheadLines) break;
    ++counted;
    std::string line = TrimBlanks(raw);
    for (char& c : line) {
      // Done after trimming, so a leading byte 254 survives as a real blank and selects column 1
      // below.
      if (static_cast<unsigned char>(c) == kPictureBlank) c = ' ';
    }
    if (line.empty()) continue;
    const unsigned char lead = static_cast<unsigned char>(line[0]);
    if (lead >= 129 && lead <= 132) {
      // The lead byte minus 129 is the index, so byte 130 sets the hours-total caption.
      std::string* targets[] = {&texts.discountText, &texts.hoursTotalCaption, &texts.remarkText,
                                &texts.title};
      *targets[lead - 129] = line.substr(1);
      --counted;
      continue;
    }
    if (l.itemCount >= kMostItemsBeforeCaptions) continue;
    LayoutItem* item = l.AddItem();
    item->row = row++;
    // Centres on column 40: a line of 20 characters starts at column 30. A line that begins with a
    // blank keeps its own spacing from column 1.
    item->column = line[0] == ' ' ? 1 : 40 - static_cast<int>(line.size()) / 2;
    item->text = line;
  }
}

// Returns the number of the new item, which is itemCount after the addition, or 0 when AddItem has
// none to give. Code that uses a stored number therefore tests for more than 0 first.
int AddFixedText(InvoiceLayout& l, int row, int column, std::string text) {
  LayoutItem* item = l.AddItem();
  if (!item) return 0;
  item->row = row;
  item->column = column;
  item->text = std::move(text);
  return l.itemCount;
}

void SetDefaultSettings(InvoiceLayout& l, const LayoutSources& s) {
  for (int i = 0; i < 4; ++i) l.billTo[i] = {14 + i, 9, {}};
  l.invoiceNumber = {14, 61, {}};
  l.invoiceDate = {15, 61, {}};
  l.clientJob = {0, 0, {}};
  l.orderNumber = {17, 61, {}};
  l.firstBodyRow = 25;
  l.lastBodyRow = 52;
  l.jobHeadingColumn = 2;
  l.jobSecondDescriptionColumn = 4;
  l.attention1 = {19, 15, {}};
  l.attention2 = {20, 15, {}};
  l.jobTextColumn = 6;
  l.totalCaption = {0, 40, {}};
  l.advanceCaptionColumn = 25;
  l.netCaptionColumn = 35;
  l.subtotalCaptionColumn = 10;
  l.plainDescription = {0, 4, {}};
  l.plainContinuation = {0, 10, {}};
  l.plainAmountColumn = 41;
  l.amountDueRow = 54;
  l.amountDueColumn = 52;
  l.rightAmount = {0, 54, {}};
  l.secondAmountColumn = 67;
  l.classes = {};
  l.classDescription = {};
  l.classContinuation = {};
  l.classAmountColumn = 0;
  l.priorAmountColumn = 0;
  l.toDateAmountColumn = 0;

  l.subtotalCaption = "Sub-Total";
  l.totalCaptionText = "TOTAL";
  l.advanceCaption = "LESS ADVANCE BILLING";
  l.netCaption = "NET AMOUNT";
  l.underline = "  -----------";
  l.blankBeforeClassSubtotal = false;
  l.doubleUnderline = "  =============";
  l.hoursCaption = "hrs.";
  l.thousandsSeparators = true;
  l.dollarStyle = 0;
  l.dateStyle = 'B';
  l.hoursPosition = 'L';
  l.blankLineAfterDetail = false;
  l.zeroAmountText.clear();
  l.jobSummaryMode = 'N';
  l.codes.linePrefix = s.normalPrintCode;
  // All six strings are emptied before the last one is set; the other order would lose the
  // compressed print code.
  l.codes.controlStrings = {};
  l.codes.controlStrings[5] = s.compressedPrintCode;
  l.codes.pageEnd = s.formFeedCode;
  l.pageLength = 62;
  l.summaryCategories = {};
  // The stored slots stay empty, and the 18 categories 997 down to 980 are appended behind them.
  l.summaryCategoryCount = kStoredSummaryCategories;
  for (int n = 997; n >= 980; --n) l.summaryCategories[l.summaryCategoryCount++] = n;
}

}  // namespace

void BuildDefaultFormatFrom(const LayoutSources& s, const std::string* letterhead,
                            InvoiceLayout& l) {
  // The reset must precede ReadLetterhead, which already adds items to the layout.
  l = InvoiceLayout{};
  l.builtInLayout = true;

  LetterheadTexts texts;
  if (letterhead) ReadLetterhead(*letterhead, l, texts);

  l.discountText = texts.discountText.empty() ? s.discountText : texts.discountText;
  l.hoursTotalCaption =
      texts.hoursTotalCaption.empty() ? s.hoursTotalCaption : texts.hoursTotalCaption;
  l.remarkText = texts.remarkText.empty() ? s.remarkText : texts.remarkText;
  // A remark from the letterhead starts at column 30, the one from the sources at column 1.
  l.remark = {0, texts.remarkText.empty() ? 1 : 30, {}};
  const std::string title = TrimBlanks(texts.title.empty() ? s.title : texts.title);

  BuiltInItems& b = l.builtInItems;
  // Without a title no items are added here, so the numbers of the later captions vary. They have
  // to be taken from builtInItems, not assumed.
  if (!title.empty()) {
    b.title[0] = AddFixedText(l, 9, 34, "-------------");
    b.title[1] = AddFixedText(l, 10, 40 - static_cast<int>(title.size()) / 2, title);
    b.title[2] = AddFixedText(l, 11, 34, "-------------");
  }
  b.invoiceNumberCaption = AddFixedText(l, 14, 46, "INVOICE NO.");
  b.dateCaption = AddFixedText(l, 15, 46, "DATE");
  b.orderNumberCaption = AddFixedText(l, 17, 45, "\xAEYOUR ORDER NO.\xAF");
  b.attentionCaption = AddFixedText(l, 19, 9, "ATTN:");
  b.dashes = AddFixedText(l, 21, 2, std::string(78, '-'));
  // Only the first heading line is recorded. The second must be added directly after it, because
  // BuildContinuationLayout reaches it as firstColumnHeading + 1.
  b.firstColumnHeading = AddFixedText(l, 23, 60, "CURRENT     {BILLING}");
  AddFixedText(l, 24, 60, "BILLING     {TO DATE}");
  AddFixedText(l, 60, 32, "\xAB" + std::string(14, ' ') + "\xAC");
  AddFixedText(l, 62, 30, "\xF3" + std::string(18, ' ') + "\xF2");

  SetDefaultSettings(l, s);
}

std::string LetterheadPath(const std::string& dataDirectory) {
  return ResolveInDirectory(dataDirectory, "LETTERHD.TXT");
}

void BuildDefaultFormat(const LayoutSources& s, InvoiceLayout& l) {
  // A letterhead path given in the sources takes precedence over the one in the data directory.
  const std::optional<std::string> letterhead = ReadFileIfExists(
      s.letterheadPath.empty() ? LetterheadPath(s.dataDirectory) : s.letterheadPath);
  BuildDefaultFormatFrom(s, letterhead ? &*letterhead : nullptr, l);
}

// Must run once per layout, since some rows are shifted relative to their current value: a second
// call would move the first body row from 14 to 3.
void BuildContinuationLayout(InvoiceLayout& l) {
  // Blanks an item instead of erasing it, so the numbers of the items behind it stay valid.
  auto remove = [&l](int k) {
    if (k <= 0) return;
    l.items[k].text.clear();
    l.items[k].row = l.items[k].column = 0;
  };
  BuiltInItems& b = l.builtInItems;
  for (int k : b.title) remove(k);
  for (int i = 1; i < 4; ++i) l.billTo[i].row = l.billTo[i].column = 0;
  for (int k = 2; k <= 6; ++k) remove(k);
  // Item and field setting are changed together here and below, so that both name the same
  // position.
  l.items[1].row = l.billTo[0].row = 9;
  l.items[1].column = l.billTo[0].column = 2;
  l.items[7].row = l.invoiceNumber.row = 9;
  l.items[7].column = l.invoiceNumber.column = 48;
  l.items[8].row = l.invoiceDate.row = 9;
  l.items[8].column = l.invoiceDate.column = 55;
  // The default row 25 becomes 14. This has to come before the loop below, which compares against
  // the new start of the body.
  l.firstBodyRow -= 11;
  if (b.firstExtendedItem > 0) {
    // Extended texts are added last, so this range covers them all. One that lies in the enlarged
    // body, rows 14 to 52 by default, gets row 0 but keeps its text.
    for (int k = b.firstExtendedItem; k <= l.itemCount; ++k) {
      if (l.items[k].row >= l.firstBodyRow && l.items[k].row <= l.lastBodyRow) l.items[k].row = 0;
    }
  }
  // The date caption's item is reused for the page caption, so no new item is needed.
  if (b.dateCaption > 0) l.items[b.dateCaption] = {"PAGE^@@@", 10, 71, {}};
  if (b.invoiceNumberCaption > 0) {
    l.items[b.invoiceNumberCaption].row = 9;
    l.items[b.invoiceNumberCaption].column = 35;
  }
  remove(b.orderNumberCaption);
  remove(10);
  l.orderNumber = FieldSetting{};
  remove(b.attentionCaption);
  l.attention1 = FieldSetting{};
  l.attention2 = FieldSetting{};
  if (b.dashes > 0) l.items[b.dashes].row -= 10;
  if (b.firstColumnHeading > 0) {
    l.items[b.firstColumnHeading].row -= 10;
    l.items[b.firstColumnHeading + 1].row -= 10;
  }
}

}  // namespace pb
