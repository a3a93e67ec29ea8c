// InvoiceLayout: the in-memory description of an invoice page.
//
// One layout is built for every invoice, from a stored format file, from the
// built-in layout or from an "EXTENDED" text format, and the page engine fills
// the page row by row from it. Items 1 to 14 are the reserved slots of the
// header values and the amount-due block (the header code fills their texts and
// positions from the field settings below); items from 15 on are the fixed
// texts of the page in the order they were read. A row or column of 0 means
// "not printed". Codes are byte strings (8-bit clean).
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace pb {

inline constexpr int kLayoutItemCapacity = 99;   // items 1..99
inline constexpr int kReservedLayoutItems = 14;  // items 1..14
inline constexpr int kLayoutClassCount = 6;      // line classes 1..6
inline constexpr int kSummaryCategoryCapacity = 23;
inline constexpr int kStoredSummaryCategories = 5;

struct LayoutItem {
  std::string text;
  int row = 0;       // 0: never printed
  int column = 0;    // 1-based print position
  std::string code;  // items 1-14 only: sent just before the item's first column
};

// A row, a column and a control string (a field record's text, kept as read:
// it holds placeholder bytes that ExpandPlaceholders turns into printer codes).
struct FieldSetting {
  int row = 0;
  int column = 0;
  std::string code;
};

struct LayoutClass {
  FieldSetting heading;   // column and code of the class heading
  FieldSetting subtotal;  // column and code of the class sub-total
  std::string headingText;
  std::string subtotalText;
  std::array<int, 6> ranges{};    // three category ranges, low then high
  std::array<int, 3> deferred{};  // deferred categories
};

// Printer codes of a layout, decoded to bytes for a binary format.
struct LayoutCodes {
  std::string linePrefix;                     // sent before every printed row
  std::array<std::string, 6> controlStrings;  // control strings 1 to 6
  std::string pageEnd;                        // sent after the last row of a page
};

// Item numbers of the built-in captions that the continuation layout changes
// (0 when the item does not exist).
struct BuiltInItems {
  std::array<int, 3> title{};  // dashes, title, dashes
  int invoiceNumberCaption = 0;
  int dateCaption = 0;
  int orderNumberCaption = 0;
  int attentionCaption = 0;
  int dashes = 0;
  int firstColumnHeading = 0;  // the second column heading follows it
  int firstExtendedItem = 0;   // first item added by an "EXTENDED" format
};

struct InvoiceLayout {
  std::array<LayoutItem, kLayoutItemCapacity + 1> items;  // [0] unused
  int itemCount = kReservedLayoutItems;

  // Header field settings.
  std::array<FieldSetting, 4> billTo;
  FieldSetting invoiceNumber;
  FieldSetting invoiceDate;
  FieldSetting clientJob;
  FieldSetting orderNumber;
  int firstBodyRow = 0;
  int lastBodyRow = 0;
  FieldSetting attention1;
  FieldSetting attention2;

  // Body and footer settings (columns; codes where a setting has one).
  int jobHeadingColumn = 0;
  int jobSecondDescriptionColumn = 0;
  int jobTextColumn = 0;
  FieldSetting totalCaption;  // column and total code
  FieldSetting remark;        // column and remark code
  int advanceCaptionColumn = 0;
  int netCaptionColumn = 0;
  int subtotalCaptionColumn = 0;
  FieldSetting plainDescription;   // lines without class: column and line code
  FieldSetting plainContinuation;  // their continuation rows: column and code
  int plainAmountColumn = 0;
  int amountDueRow = 0;
  int amountDueColumn = 0;
  FieldSetting rightAmount;  // column and the class sub-total amount code
  int secondAmountColumn = 0;
  FieldSetting classDescription;   // class lines: column and line code
  FieldSetting classContinuation;  // their continuation rows: column and code
  int classAmountColumn = 0;
  int priorAmountColumn = 0;
  int toDateAmountColumn = 0;

  // Texts.
  std::string subtotalCaption;
  std::string totalCaptionText;
  std::string advanceCaption;
  std::string netCaption;
  std::string remarkText;
  std::string underline;
  bool blankBeforeClassSubtotal = false;  // the underline text held "-&-"
  std::string doubleUnderline;
  std::string hoursCaption;
  std::string hoursTotalCaption;
  std::string discountText;

  // Switches.
  bool thousandsSeparators = true;
  int dollarStyle = 0;       // 0 to 4
  char dateStyle = 'B';      // 'A' to 'H'
  char hoursPosition = 'L';  // 'L', 'I' or 'R'
  bool blankLineAfterDetail = false;
  std::string zeroAmountText;
  char jobSummaryMode = 'N';  // 'J': only job lines and advance-billing lines

  LayoutCodes codes;
  std::array<LayoutClass, kLayoutClassCount> classes;
  std::array<int, kSummaryCategoryCapacity> summaryCategories{};
  int summaryCategoryCount = kStoredSummaryCategories;
  int pageLength = 0;

  bool builtInLayout = false;  // built-in and extended layouts
  bool extendedLayout = false;
  BuiltInItems builtInItems;

  // The binary format in use (bare name without ".IFF"; empty for the built-in
  // and extended layouts) and the byte offset of its continuation part (0: none).
  std::string formatName;
  std::size_t continuationOffset = 0;

  // The next free item after the fixed texts read so far, or nullptr when the
  // table is full (items beyond its capacity are not kept).
  LayoutItem* AddItem();
  // Empties items 15 on and sets the item count back to 14.
  void ClearFixedTexts();
};

// A readable dump of every setting and item in use, one per line, for tests:
// bytes outside printable ASCII appear as \xNN, a backslash as \\.
std::string DumpInvoiceLayout(const InvoiceLayout& layout);

}  // namespace pb
