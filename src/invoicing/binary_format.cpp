// Record-by-record reading of a binary invoice format.
#include "invoicing/binary_format.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "invoicing/format_records.h"
#include "invoicing/format_text.h"

namespace pb {

namespace {

// Reads a binary invoice format as a fixed sequence of records, in which the number of a record
// alone decides what its value means. ReadBinaryFormat sends records 1 to 99 to the page picture,
// then positions, texts and class data to their own functions, and takes the page length from
// record 240. The flag fits gathers numbers that do not fit while reading goes on; a missing
// record ends it at once. ReadContinuationPart starts at the offset ReadBinaryFormat stored, so it
// has to come after it.
constexpr int kPictureRecords = 99;
constexpr int kFirstFieldRecord = 100;
constexpr int kLastHeaderRecord = 109;
constexpr int kLastFieldRecord = 142;
constexpr int kLastTextRecord = 168;
constexpr int kFirstClassRecord = 169;
constexpr int kFirstSubtotalTextRecord = 229;
constexpr int kFirstSummaryRecord = 235;
constexpr int kPageLengthRecord = 240;
constexpr unsigned char kPictureBlank = 254;
constexpr unsigned char kFiveBlanks = 229;

// Where the second number (row), the third number (column) and the text
// (control string) of a field record go; nullptr where the record's value is
// not used.
struct FieldTarget {
  int* row = nullptr;
  int* column = nullptr;
  std::string* code = nullptr;
};

FieldTarget Full(FieldSetting& f) {
  return {&f.row, &f.column, &f.code};
}
FieldTarget ColumnAndCode(FieldSetting& f) {
  return {nullptr, &f.column, &f.code};
}
FieldTarget Column(int& c) {
  return {nullptr, &c, nullptr};
}

// The pointers refer into l and are used at once. Every field record from 100 to 142 has a target;
// records 108 and 109 use only their row number.
FieldTarget TargetOf(int record, InvoiceLayout& l) {
  if (record >= 100 && record <= 103) return Full(l.billTo[record - 100]);
  if (record >= 126 && record <= 131) return ColumnAndCode(l.classes[record - 126].heading);
  if (record >= 132 && record <= 137) return ColumnAndCode(l.classes[record - 132].subtotal);
  switch (record) {
    case 104:
      return Full(l.invoiceNumber);
    case 105:
      return Full(l.invoiceDate);
    case 106:
      return Full(l.clientJob);
    case 107:
      return Full(l.orderNumber);
    case 108:
      return {&l.firstBodyRow, nullptr, nullptr};
    case 109:
      return {&l.lastBodyRow, nullptr, nullptr};
    case 110:
      return Column(l.jobHeadingColumn);
    case 111:
      return Column(l.jobSecondDescriptionColumn);
    case 112:
      return Full(l.attention1);
    case 113:
      return Full(l.attention2);
    case 114:
      return Column(l.jobTextColumn);
    case 115:
      return ColumnAndCode(l.totalCaption);
    case 116:
      return ColumnAndCode(l.remark);
    case 117:
      return Column(l.advanceCaptionColumn);
    case 118:
      return Column(l.netCaptionColumn);
    case 119:
      return Column(l.subtotalCaptionColumn);
    case 120:
      return ColumnAndCode(l.plainDescription);
    case 121:
      return ColumnAndCode(l.plainContinuation);
    case 122:
      return Column(l.plainAmountColumn);
    case 123:
      return {&l.amountDueRow, &l.amountDueColumn, nullptr};
    case 124:
      return ColumnAndCode(l.rightAmount);
    case 125:
      return Column(l.secondAmountColumn);
    case 138:
      return ColumnAndCode(l.classDescription);
    case 139:
      return ColumnAndCode(l.classContinuation);
    case 140:
      return Column(l.classAmountColumn);
    case 141:
      return Column(l.priorAmountColumn);
    case 142:
      return Column(l.toDateAmountColumn);
    default:
      return {};
  }
}

// The whole number of text; one that does not fit its field clears fits.
int WholeNumber(std::string_view text, bool& fits) {
  const std::optional<int> n = FormatWholeNumber(text);
  if (!n) fits = false;
  return n.value_or(0);
}

// A field record with too few commas leaves the values it does not reach.
void ApplyFieldRecord(int record, const std::string& text, InvoiceLayout& l, bool& fits) {
  const FormatItem item = ParseFormatItem(text);
  if (!item.numbersFit) fits = false;
  const FieldTarget t = TargetOf(record, l);
  // numbers[0] is not used. With two numbers read, the row is set and the column keeps what it
  // had, which in a continuation part is the value of the first part.
  if (t.row && item.numbersRead >= 2) *t.row = item.numbers[1];
  if (t.column && item.numbersRead >= 3) *t.column = item.numbers[2];
  if (t.code && item.hasText) *t.code = item.text;
}

// A page-row record: bytes 254 become blanks, trailing blanks go; what is left
// becomes an item at the row, starting after its leading blanks.
void ApplyPictureRecord(int row, std::string text, InvoiceLayout& l) {
  // Done before the trimming, so that bytes 254 at the end of a row go as well.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) == kPictureBlank) c = ' ';
  }
  text = TrimTrailingBlanks(text);
  if (text.empty()) return;
  // The text is not empty and does not end in a blank, so a character is always found. Three
  // blanks before "TEL" give column 4 and the text "TEL".
  const size_t lead = text.find_first_not_of(' ');
  LayoutItem* item = l.AddItem();
  // Without room for another item the row is dropped and reading goes on.
  if (!item) return;
  item->row = row;
  item->column = static_cast<int>(lead) + 1;
  item->text = text.substr(lead);
}

// Used for the advance caption and the remark text; each such byte makes the text four characters
// longer.
std::string FiveBlanksFor229(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) == kFiveBlanks) {
      out += "     ";
    } else {
      out += c;
    }
  }
  return out;
}

// Only the first character after the blanks counts, in the case it was written; an empty record
// gives a blank.
char SwitchLetter(const std::string& text) {
  const std::string t = TrimBlanks(text);
  return t.empty() ? ' ' : t[0];
}

void ApplyTextRecord(int record, const std::string& raw, InvoiceLayout& l, bool& fits) {
  const std::string t = RemoveEnclosingQuotes(raw);
  switch (record) {
    case 143:
      l.subtotalCaption = t;
      break;
    case 144:
      l.totalCaptionText = TrimTrailingBlanks(t);
      break;
    case 145:
      l.advanceCaption = FiveBlanksFor229(t);
      break;
    case 146:
      l.netCaption = t;
      break;
    case 147:
      l.remarkText = FiveBlanksFor229(t);
      break;
    case 148: {
      l.underline = t;
      // The first "-&-" is a switch inside the underline: it asks for a blank line before the
      // class subtotal and is replaced by as many dashes, so "--&--" becomes "-----" and keeps its
      // length.
      const size_t at = l.underline.find("-&-");
      l.blankBeforeClassSubtotal = at != std::string::npos;
      if (at != std::string::npos) l.underline.replace(at, 3, "---");
      break;
    }
    case 149:
      l.doubleUnderline = t;
      break;
    case 150:
      l.hoursCaption = t;
      break;
    case 151:
      l.hoursTotalCaption = t;
      break;
    case 152:
      l.discountText = t;
      break;
    case 153:
      // Only "N" turns the separators off, so an empty record leaves them on; record 158 works the
      // other way round and needs "Y".
      l.thousandsSeparators = TrimBlanks(t) != "N";
      break;
    case 154:
      l.dollarStyle = WholeNumber(t, fits);
      break;
    // The value is ignored, but the record has been read and keeps the numbering in step.
    case 155:
      break;
    case 156:
      l.dateStyle = SwitchLetter(t);
      break;
    case 157:
      l.hoursPosition = SwitchLetter(t);
      break;
    case 158:
      l.blankLineAfterDetail = TrimBlanks(t) == "Y";
      break;
    case 159:
      l.zeroAmountText = t;
      break;
    case 160:
      l.codes.linePrefix = t;
      break;
    case 161:
      // Record 161 fills the last of six places; records 162 to 166 fill places 0 to 4.
      l.codes.controlStrings[5] = t;
      break;
    case 162:
    case 163:
    case 164:
    case 165:
    case 166:
      l.codes.controlStrings[record - 162] = t;
      break;
    case 167:
      l.codes.pageEnd = t;
      break;
    case 168:
      l.jobSummaryMode = SwitchLetter(t);
      break;
    default:
      break;
  }
}

// The highest records are tested first, which leaves 169 to 228 for the class blocks: six classes
// of ten records each, a heading, six range limits and three deferred numbers. Record 183 has
// offset 14, so it is field 4 of class 1 and goes to ranges[3].
void ApplyClassRecord(int record, const std::string& raw, InvoiceLayout& l, bool& fits) {
  if (record >= kFirstSummaryRecord) {
    l.summaryCategories[record - kFirstSummaryRecord] = WholeNumber(raw, fits);
    return;
  }
  if (record >= kFirstSubtotalTextRecord) {
    l.classes[record - kFirstSubtotalTextRecord].subtotalText = RemoveEnclosingQuotes(raw);
    return;
  }
  const int offset = record - kFirstClassRecord;
  LayoutClass& k = l.classes[offset / 10];
  const int field = offset % 10;
  if (field == 0) {
    k.headingText = RemoveEnclosingQuotes(raw);
  } else if (field <= 6) {
    // Range limits lose their sign here, while the deferred numbers below keep theirs.
    k.ranges[field - 1] = std::abs(WholeNumber(raw, fits));
  } else {
    k.deferred[field - 7] = WholeNumber(raw, fits);
  }
}

// Appends to the five stored summary categories every number from 997 down to
// 980 that no class range covers and that is neither stored nor deferred.
void DeriveSummaryCategories(InvoiceLayout& l) {
  l.summaryCategoryCount = kStoredSummaryCategories;
  for (int n = 997; n >= 980; --n) {
    bool taken = false;
    for (const LayoutClass& k : l.classes) {
      // The limits form three pairs, both ends included; a pair left at 0 and 0 covers none of
      // these numbers.
      for (int r = 0; r < 6; r += 2) taken = taken || (n >= k.ranges[r] && n <= k.ranges[r + 1]);
      for (int d : k.deferred) taken = taken || d == n;
    }
    // Checking the stored five is enough, since n only goes down and cannot meet a number added
    // here.
    for (int i = 0; i < kStoredSummaryCategories; ++i) {
      taken = taken || l.summaryCategories[i] == n;
    }
    // When the capacity is reached, the lower numbers are the ones left out.
    if (!taken && l.summaryCategoryCount < kSummaryCategoryCapacity) {
      l.summaryCategories[l.summaryCategoryCount++] = n;
    }
  }
}

// Clearing first makes the texts of a continuation page replace those of the first page instead of
// joining them.
bool ReadPictureRecords(FormatRecordReader& reader, InvoiceLayout& l) {
  l.ClearFixedTexts();
  for (int row = 1; row <= kPictureRecords; ++row) {
    std::optional<std::string> text = reader.Next();
    if (!text) return false;
    ApplyPictureRecord(row, std::move(*text), l);
  }
  return true;
}

}  // namespace

// False has two meanings: the file ended early and l is only partly filled, or every record was
// applied but some number did not fit.
bool ReadBinaryFormat(std::string_view file, InvoiceLayout& l) {
  FormatRecordReader reader(file);
  if (!ReadPictureRecords(reader, l)) return false;
  bool fits = true;
  for (int record = kFirstFieldRecord; record <= kPageLengthRecord; ++record) {
    const std::optional<std::string> text = reader.Next();
    if (!text) return false;
    if (record <= kLastFieldRecord) {
      ApplyFieldRecord(record, *text, l, fits);
      // Both body rows have been read by now; rows given as 50 and 20 are exchanged, so that first
      // is never below last.
      if (record == kLastFieldRecord && l.lastBodyRow < l.firstBodyRow) {
        std::swap(l.firstBodyRow, l.lastBodyRow);
      }
    } else if (record <= kLastTextRecord) {
      ApplyTextRecord(record, *text, l, fits);
    } else if (record < kPageLengthRecord) {
      ApplyClassRecord(record, *text, l, fits);
    } else {
      const size_t comma = text->find(',');
      // Only the number before the first comma counts, so "66,1" gives 66; without a comma the
      // length is 0.
      l.pageLength = comma == std::string::npos ? 0 : WholeNumber(text->substr(0, comma), fits);
    }
  }
  // Needs the ranges, deferred numbers and stored categories, so it waits for the last record.
  DeriveSummaryCategories(l);
  // An offset of 0 tells ReadContinuationPart that nothing follows.
  l.continuationOffset = reader.AtEnd() ? 0 : reader.position();
  return fits;
}

bool ReadContinuationPart(std::string_view file, InvoiceLayout& layout) {
  // The size is tested first, because size() - 2 would wrap round for a shorter file.
  if (file.size() < 3 || layout.continuationOffset == 0 ||
      layout.continuationOffset >= file.size() - 2) {
    return false;
  }
  // Work goes on in a copy that starts with the values of the first part; layout is replaced only
  // when all has been read, so any failure leaves it as it was.
  InvoiceLayout l = layout;
  FormatRecordReader reader(file);
  reader.Seek(layout.continuationOffset);
  if (!ReadPictureRecords(reader, l)) return false;
  bool fits = true;
  for (int record = kFirstFieldRecord; record <= kLastHeaderRecord; ++record) {
    const std::optional<std::string> text = reader.Next();
    if (!text) return false;
    ApplyFieldRecord(record, *text, l, fits);
  }
  // Here a number that does not fit discards the whole part, whereas ReadBinaryFormat keeps what
  // it applied.
  if (!fits) return false;
  if (l.lastBodyRow < l.firstBodyRow) std::swap(l.firstBodyRow, l.lastBodyRow);
  layout = std::move(l);
  return true;
}

// The continuation columns come first, because they build on the description columns as read. A
// description at 5 gives 6; one at 0 gives 1, and only then is the description itself raised to 1.
void ApplyBinaryColumnFixes(InvoiceLayout& l) {
  if (l.classContinuation.column < 1) l.classContinuation.column = l.classDescription.column + 1;
  if (l.plainContinuation.column < 1) l.plainContinuation.column = l.plainDescription.column + 1;
  if (l.classDescription.column < 1) l.classDescription.column = 1;
  if (l.plainDescription.column < 1) l.plainDescription.column = 1;
  if (l.plainAmountColumn < 1) l.plainAmountColumn = l.classAmountColumn;
}

}  // namespace pb
