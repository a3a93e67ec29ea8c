// Header data of an invoice: job, client, items 1-14, options, job text, marks.
#include "invoicing/invoice_header.h"

#include <cctype>

#include "data/numeric_text.h"
#include "invoicing/format_loader.h"
#include "invoicing/format_text.h"
#include "invoicing/invoice_date.h"

namespace pb {

namespace {

// Builds the header of an invoice from the job, the client, the layout and the run's settings.
// GatherInvoiceHeader leads: it reads the job first, because bill-to client, options, attention
// lines and job text depend on it, then collects the texts, places them in the layout's items,
// loads the job text and resolves the marks. The steps hand their results on through the caller's
// InvoiceHeader, InvoiceLayout and JobTextState. FillJobTextSlots works apart from this, on single
// rows, from the slots that UseJobText filled.
constexpr unsigned char kOrderMarkOpen = 174;
constexpr unsigned char kOrderMarkClose = 175;
constexpr unsigned char kCopyMarkOpen = 243;
constexpr unsigned char kCopyMarkClose = 242;
constexpr unsigned char kTitleMarkOpen = 171;
constexpr unsigned char kTitleMarkClose = 172;
constexpr unsigned char kSlotMark = 232;
// Both field widths count the two mark bytes as well, since FillMarkedField compares them with b -
// a + 1.
constexpr int kCopyFieldWidth = 20;
constexpr int kTitleFieldWidth = 16;

const char* const kMonthNames[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                   "MAY",       "JUNE",     "JULY",     "AUGUST",
                                   "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

// With the range 0 to 9 a '3' becomes 'D', with 1 to 5 it becomes 'C'. A character outside the
// range passes unchanged, such as a letter already stored, or '0' where the range starts at 1.
char ConvertOption(char c, char lastDigit, char firstLetterDigit) {
  if (c == ' ') return 'D';
  if (c >= firstLetterDigit && c <= lastDigit)
    return static_cast<char>('A' + (c - firstLetterDigit));
  return c;
}

// Only a blank in the job hands the choice to the client, so a job cannot override a client's
// option with a blank. Both blank gives a blank, which ConvertOption turns into 'D'.
char Pick(const Record& job, Field jobField, const Record& client, Field clientField) {
  const char own = job.View(jobField)[0];
  return own != ' ' ? own : client.View(clientField)[0];
}

// Name, address and attention lines of one client, kept together so that a bill-to client replaces
// them as a whole and never line by line.
struct BillToLines {
  std::string name, address[3], attention, attention2;
};

BillToLines ClientLines(const ClientRecord& c) {
  return {c.GetTrimmed(client::name),
          {c.GetTrimmed(client::addressLine1), c.GetTrimmed(client::addressLine2),
           c.GetTrimmed(client::addressLine3)},
          c.GetTrimmed(client::attention),
          c.GetTrimmed(client::attention2)};
}

std::string Trimmed(const Record& r, Field f) {
  return TrimBlanks(r.View(f));
}

// Position of the first b in text, and of the first e after it.
bool FindPair(const std::string& text, unsigned char b, unsigned char e, size_t& first,
              size_t& second) {
  first = text.find(static_cast<char>(b));
  if (first == std::string::npos) return false;
  second = text.find(static_cast<char>(e), first + 1);
  return second != std::string::npos;
}

// A centred field between two marks: the marks become blanks, and a value that
// fits the field (when the field is as wide as it should be) is written from
// the first mark + half the width - half its length.
void FillMarkedField(std::string& text, unsigned char open, unsigned char close, int width,
                     const std::string& value) {
  size_t a = 0, b = 0;
  if (!FindPair(text, open, close, a, b)) return;
  // The marks go before the width and length tests, so a field that cannot be filled still loses
  // them.
  text[a] = text[b] = ' ';
  if (static_cast<int>(b - a + 1) != width) return;
  if (value.empty() || static_cast<int>(value.size()) > width) return;
  for (size_t i = a; i <= b; ++i) text[i] = ' ';
  // "FINAL BILLING" (13 characters) in a field of 16 starts at a + 8 - 6 = a + 2 and ends at a +
  // 14. A value as long as the field starts at a itself, so the text never grows.
  const size_t at = a + width / 2 - value.size() / 2;
  text.replace(at, value.size(), value);
}

}  // namespace

JobInvoiceOptions ResolveInvoiceOptions(const JobRecord& job, const ClientRecord& c) {
  JobInvoiceOptions o;
  o.option1 = ConvertOption(Pick(job, job::jobInvoiceOption1, c, client::invoiceOption1), '9', '0');
  o.option2 = ConvertOption(Pick(job, job::jobInvoiceOption2, c, client::invoiceOption2), '5', '1');
  o.option3 = ConvertOption(Pick(job, job::jobInvoiceOption3, c, client::invoiceOption3), '5', '1');
  return o;
}

FormatChoice SelectInvoiceFormat(InvoiceSource& source, const InvoiceDetailRecord& detail,
                                 const std::string& dataDirectory) {
  FormatChoice choice;
  const std::optional<JobRecord> job = source.ReadJob(detail.View(invoice_detail::clientCode),
                                                      detail.View(invoice_detail::jobNumber));
  // Without a job the choice stays empty: built-in layout and no billing title.
  if (!job) return choice;
  choice.formatName = Trimmed(*job, job::invoiceFormatName);
  const char message = job->View(job::invoiceMessage)[0];
  if (message == invoice_message::kPartialBilling) choice.billingTitle = "PARTIAL BILLING";
  if (message == invoice_message::kFinalBilling) choice.billingTitle = "FINAL BILLING";
  // A format whose file is not found falls back to the built-in layout; the billing title is kept.
  if (!choice.formatName.empty() && !FindFormatFile(dataDirectory, choice.formatName)) {
    choice.formatName.clear();
  }
  return choice;
}

void ReadInvoiceJob(InvoiceSource& source, const InvoiceDetailRecord& detail,
                    InvoiceHeader& header) {
  const std::optional<JobRecord> job = source.ReadJob(detail.View(invoice_detail::clientCode),
                                                      detail.View(invoice_detail::jobNumber));
  if (job) {
    header.job = *job;
  } else {
    header.job.Blank();
  }
  // The flag is only ever raised here, so one job that asks for a summary decides for the jobs
  // read after it into the same header. Clearing it for a new invoice is left to the caller.
  if (header.job.View(job::summaryInvoiceFlag) == "Y") header.jobSummary = true;
}

void GatherInvoiceHeader(InvoiceSource& source, const InvoiceDetailRecord& detail,
                         const InvoiceRunSettings& settings, const JobTextPolicy& policy,
                         InvoiceLayout& layout, InvoiceHeader& header, JobTextState& jobText) {
  ReadInvoiceJob(source, detail, header);
  const JobRecord& job = header.job;

  BillToLines lines;
  const std::string_view clientCode = detail.View(invoice_detail::clientCode);
  if (std::optional<ClientRecord> c = source.ReadClient(clientCode)) {
    lines = ClientLines(*c);
    // header.client stays the job's own client even when a bill-to client supplies the address, so
    // options, remark and no-charge switch come from the former. A bill-to client that cannot be
    // read leaves the own client's lines in place.
    header.client = *c;
    if (!job.IsBlank(job::billToClientCode)) {
      if (std::optional<ClientRecord> billTo = source.ReadClient(job.View(job::billToClientCode))) {
        lines = ClientLines(*billTo);
      }
    }
  } else {
    // The blank record keeps the previous invoice's client from showing through; the bill-to
    // client is not looked up in this case.
    header.client.Blank();
  }
  header.noChargeSwitch = header.client.View(client::noChargeSwitch) == "Y";

  // Moves the address up over an empty first line: "", "Suite 4", "Town" becomes "Suite 4",
  // "Town", "".
  if (lines.address[0].empty()) {
    lines.address[0] = lines.address[1];
    lines.address[1] = lines.address[2];
    lines.address[2].clear();
  }
  // Works on the result of the first shift, and also closes a gap in the middle: "A", "", "B"
  // becomes "A", "B", "".
  if (lines.address[1].empty()) {
    lines.address[1] = lines.address[2];
    lines.address[2].clear();
  }

  header.options = ResolveInvoiceOptions(job, header.client);
  // Must come before ApplyHeaderMarks, which blanks braced headings when this column is 0. Nothing
  // here restores the column, so a later job that wants it needs the layout's own value back
  // first.
  if (job.View(job::printJobToDate) != "Y") layout.secondAmountColumn = 0;

  std::string attention1 = job.GetTrimmed(job::attention);
  std::string attention2 = job.GetTrimmed(job::attention2);
  // The two attention lines fall back as a pair: when the job's first is empty, its second is
  // replaced as well.
  if (attention1.empty()) {
    attention1 = lines.attention;
    attention2 = lines.attention2;
  }
  header.orderNumber = job.GetTrimmed(job::orderNumber);
  auto& t = header.itemTexts;
  t[1] = lines.name;
  for (int i = 0; i < 3; ++i) t[2 + i] = lines.address[i];
  t[5] = attention1;
  t[6] = attention2;
  t[7] = detail.GetTrimmed(invoice_detail::invoiceNumber);
  t[8] = InvoiceDateText(layout.dateStyle, settings.invoiceMonth, settings.invoiceDay,
                         settings.invoiceYear);
  t[9] = detail.GetTrimmed(invoice_detail::clientCode) + "-" +
         detail.GetTrimmed(invoice_detail::jobNumber);
  t[10] = header.orderNumber;

  // Zero bytes are turned into blanks first, so that a remark field filled with them counts as
  // empty.
  std::string remark = header.client.Get(client::remark);
  for (char& ch : remark) {
    if (ch == '\0') ch = ' ';
  }
  header.remark = TrimBlanks(remark);
  header.remarkColumn = layout.remark.column;
  // The client's remark comes first, then the layout's, then the run's; only the last moves the
  // column to 1. The layout's and the run's texts lose trailing blanks only, to keep their indent,
  // so the test for emptiness trims a copy on both sides.
  if (header.remark.empty()) header.remark = TrimTrailingBlanks(layout.remarkText);
  if (TrimBlanks(header.remark).empty()) {
    header.remark = TrimTrailingBlanks(settings.sources.remarkText);
    header.remarkColumn = 1;
  }
  header.copyName = settings.copyName;
  SetHeaderItems(header, layout);

  UseJobText(source, layout, policy, header, jobText);
  // header.billingTitle is not set in this method, so it must be there before the call: the marks
  // are gone from the layout once they are resolved.
  ApplyHeaderMarks(header, layout);
}

void UseJobText(InvoiceSource& source, const InvoiceLayout& layout, const JobTextPolicy& policy,
                InvoiceHeader& header, JobTextState& jobText) {
  // Reset before the early returns, so a job without text does not inherit the slots and lines of
  // the job before it.
  jobText = JobTextState{};
  if (layout.jobTextColumn <= 0) return;
  const std::string_view clientCode = header.job.View(job::clientCode);
  const std::string_view jobNumber = header.job.View(job::jobNumber);
  const std::optional<JobTextRecord> text = source.ReadJobText(clientCode, jobNumber);
  if (!text) return;
  for (int n = 1; n <= kJobTextSlots; ++n) {
    const std::string line = text->GetTrimmed(job_text::TextLine(n));
    jobText.lines[n - 1] = line;
    // The slot leaves out the line's first character, which lines keeps: "XHELLO" gives the slot
    // "HELLO" padded to 15. A line of one character leaves the slot empty.
    if (line.size() > 1) {
      std::string slot = line.substr(1, kJobTextSlotWidth);
      slot.resize(kJobTextSlotWidth, ' ');
      jobText.slots[n - 1] = slot;
    }
  }
  jobText.on = true;
  const char current = header.job.View(job::jobTextState)[0];
  // After the first printing the current state is "printed" while the saved one is still "not
  // printed", so a plain reprint finds the text due again. A preview goes by the current state,
  // even when it is also a reprint.
  const char looked =
      policy.reprint && !policy.preview ? header.job.View(job::savedJobTextState)[0] : current;
  // Only the switch goes off; slots and lines stay loaded, and FillJobTextSlots does not look at
  // the switch.
  if (looked == kJobTextPrinted) jobText.on = false;

  // The job is written only on a real first printing. A state that is neither "printed" nor "not
  // printed" leaves the text on but JOB unchanged.
  if (policy.reprint || !jobText.on || current != kJobTextNotPrinted || policy.preview) return;
  JobRecord updated = header.job;
  updated.Set(job::savedJobTextState, std::string(1, current));
  updated.Set(job::jobTextState, std::string(1, kJobTextPrinted));
  source.RewriteJob(updated);
  // RewriteJob does not report whether it wrote, so the job is read back to hold what the file
  // holds; the local copy serves only when that read finds nothing.
  if (std::optional<JobRecord> again = source.ReadJob(clientCode, jobNumber)) {
    header.job = *again;
  } else {
    header.job = updated;
  }
}

void SetHeaderItems(const InvoiceHeader& header, InvoiceLayout& l) {
  // Indexed by item number, in the same order as itemTexts; the null entry holds place 0, which
  // the loop skips.
  const FieldSetting* settings[] = {nullptr,        &l.billTo[0],  &l.billTo[1],  &l.billTo[2],
                                    &l.billTo[3],   &l.attention1, &l.attention2, &l.invoiceNumber,
                                    &l.invoiceDate, &l.clientJob,  &l.orderNumber};
  for (int k = 1; k <= 10; ++k) {
    LayoutItem& item = l.items[k];
    item.text = header.itemTexts[k];
    item.row = settings[k]->row;
    item.column = settings[k]->column;
    item.code = settings[k]->code;
  }
  // Has to follow the loop, which has just given item 10 the row of its setting.
  if (header.orderNumber.empty()) l.items[10].row = 0;
  // The row is that of the amount due, and the column comes from the header, because the run's
  // remark may have moved it to 1. Of the layout's remark setting only the code is used here.
  l.items[12] = {header.remark, l.amountDueRow, header.remarkColumn, l.remark.code};
}

void ApplyHeaderMarks(const InvoiceHeader& header, InvoiceLayout& l) {
  // Starts after the reserved items, so a client name or remark that happens to hold a mark byte
  // is left as it is. For each kind of mark, one pair per text is resolved.
  for (int k = kReservedLayoutItems + 1; k <= l.itemCount; ++k) {
    std::string& text = l.items[k].text;
    size_t a = 0, b = 0;
    if (FindPair(text, kOrderMarkOpen, kOrderMarkClose, a, b)) {
      if (!header.orderNumber.empty()) {
        text[a] = text[b] = ' ';
      } else {
        // Without an order number the caption between the marks goes too, blank for blank, so the
        // text after it keeps its column.
        for (size_t i = a; i <= b; ++i) text[i] = ' ';
      }
    }
    FillMarkedField(text, kCopyMarkOpen, kCopyMarkClose, kCopyFieldWidth, header.copyName);
    FillMarkedField(text, kTitleMarkOpen, kTitleMarkClose, kTitleFieldWidth, header.billingTitle);
    if (FindPair(text, '{', '}', a, b)) {
      text[a] = text[b] = ' ';
      // A braced heading stays only while the layout has a second amount column.
      if (l.secondAmountColumn <= 0) {
        for (size_t i = a; i <= b; ++i) text[i] = ' ';
      }
      text = TrimTrailingBlanks(text);
    }
  }
}

void FillJobTextSlots(const JobTextState& jobText, std::string& row) {
  size_t at = 0;
  while ((at = row.find(static_cast<char>(kSlotMark), at)) != std::string::npos) {
    // Keeps the look at the closing byte inside the row; a mark further right could not fit
    // either.
    if (at + kJobTextSlotWidth > row.size()) return;
    // An opening byte at position 10 needs its partner at 10 + 15 - 1 = 24.
    if (row[at + kJobTextSlotWidth - 1] != static_cast<char>(kSlotMark)) {
      ++at;  // not closed as a slot mark: an ordinary byte 232 of the text
      continue;
    }
    const std::string digits = row.substr(at + 1, 2);
    if (!std::isdigit(static_cast<unsigned char>(digits[0])) ||
        !std::isdigit(static_cast<unsigned char>(digits[1]))) {
      // A closed mark without two digits ends the work on this row, and so does a number outside 1
      // to 15 below; slots already filled stay.
      return;
    }
    const int n = std::stoi(digits);
    if (n < 1 || n > kJobTextSlots) return;
    std::string slot = jobText.slots[n - 1];
    // An empty slot becomes 15 blanks, so the row keeps its length and later marks keep their
    // columns.
    slot.resize(kJobTextSlotWidth, ' ');
    row.replace(at, kJobTextSlotWidth, slot);
    // Steps over the inserted text, so a byte 232 inside it is not taken for a new mark.
    at += kJobTextSlotWidth;
  }
}

std::string InvoiceDateText(char style, std::string_view month, std::string_view day,
                            std::string_view year) {
  // A month outside 1 to 12 leaves the month text empty, and the other parts are still joined.
  const long m = RoundedValue(month);
  std::string monthText;
  if (m >= 1 && m <= 12) {
    if (style >= 'E' && style <= 'H') {
      monthText = (m < 10 ? "0" : "") + std::to_string(m);
    } else {
      // Month 9 gives "September" for A, "SEPTEMBER" for B, "Sep" for C and "SEP" for D; any other
      // style outside E to H prints like B.
      monthText = kMonthNames[m - 1];
      if (style == 'A' || style == 'C') {
        for (size_t i = 1; i < monthText.size(); ++i) {
          monthText[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(monthText[i])));
        }
      }
      if (style == 'C' || style == 'D') monthText.resize(3);
    }
  }
  // Two-digit years turn at 80: 79 becomes 2079 and 80 becomes 1980.
  const std::string century = RoundedValue(year) < 80 ? "20" : "19";
  return FormatInvoiceDate(style, monthText, day, century, year);
}

}  // namespace pb
