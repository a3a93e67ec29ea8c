// The body rows of an invoice: job heading lines, detail lines with their
// amount columns, description rows, class headings and sub-totals, and the
// category summary, total and net blocks, with the running totals behind them.
#include <cmath>

#include "data/numeric_text.h"
#include "data/shorthand_text.h"
#include "frame/money_text.h"
#include "invoicing/format_text.h"
#include "invoicing/invoice_page_engine.h"
#include "invoicing/line_buffer.h"

namespace pb {

namespace {

constexpr int kMostXLines = 18;
constexpr int kXLineTextWidth = 25;
constexpr int kMostWrapLines = 10;
constexpr int kLeastWrapWidth = 20;
constexpr int kHoursTextWidth = 25;
// Seven characters long; BlankHoursField replaces exactly that many, so the two must change
// together.
constexpr char kHoursPicture[] = "^&&&&&&";

bool OneOf(char c, const char* letters) {
  for (; *letters; ++letters) {
    if (c == *letters) return true;
  }
  return false;
}

// A leading '^' keeps a text from printing. A text of blanks counts as printable, so callers pass
// trimmed text.
bool Printable(const std::string& text) {
  return !text.empty() && text[0] != '^';
}

// Pads on the left up to width; a longer text comes back whole, never cut.
std::string RightAligned(const std::string& text, size_t width) {
  if (text.size() >= width) return text;
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

// --- record helpers -------------------------------------------------------

char InvoicePageEngine::Kind() const {
  return record_->View(invoice_detail::recordKind)[0];
}

char InvoicePageEngine::Group() const {
  return record_->View(invoice_detail::lineGroup)[0];
}

int InvoicePageEngine::Category() const {
  return static_cast<int>(RoundedValue(record_->View(invoice_detail::billingCategory)));
}

bool InvoicePageEngine::CategoryBlank() const {
  return record_->IsBlank(invoice_detail::billingCategory);
}

bool InvoicePageEngine::AdvanceLine() const {
  return record_->View(invoice_detail::advanceFlag) == "Y";
}

// Compares the category as text, so a blank category, which could also be read as a number, is not
// taken for "000".
bool InvoicePageEngine::IsTotalHoursLine() const {
  return record_->View(invoice_detail::billingCategory) == "000" && Group() == 'T' &&
         Kind() == invoice_record_kind::kSummable;
}

// Returns 1 to 6, or 0 for a record outside the classes. Callers use the result minus one as an
// index into layout_.classes, so they must rule out 0 first.
int InvoicePageEngine::ClassNumber(const InvoiceDetailRecord& r) const {
  const char c = r.View(invoice_detail::lineClass)[0];
  return c >= '1' && c <= '6' ? c - '0' : 0;
}

// Finds the place of a category in the layout's summary list, which is also its index in
// invoice_.slots. Returns -1 when the current record has a blank category, and category 0 never
// matches even if the list holds a 0.
int InvoicePageEngine::SummarySlotOf(int category) const {
  if (CategoryBlank()) return -1;
  for (int s = 0; s < layout_.summaryCategoryCount; ++s) {
    if (layout_.summaryCategories[s] == category && category != 0) return s;
  }
  return -1;
}

bool InvoicePageEngine::IsDeferredCategory(int category) const {
  const int c = ClassNumber(*record_);
  if (c == 0 || CategoryBlank()) return false;
  for (int d : layout_.classes[c - 1].deferred) {
    // A 0 in the list is an empty entry, so it must not match a record of category 0.
    if (d != 0 && d == category) return true;
  }
  return false;
}

std::string InvoicePageEngine::CategoryDescription() const {
  if (Kind() == invoice_record_kind::kMarkupCaption) {
    const std::string caption = TrimBlanks(settings_.markupCaption);
    return caption.empty() ? "AGENCY MARKUP" : caption;
  }
  const std::optional<InvoiceCategoryView> category =
      source_.ReadCategory(record_->View(invoice_detail::billingCategory));
  if (!category) return std::string(kCategoryNotFoundText);
  return TrimBlanks(category->View(invoice_category::description));
}

// For these option letters the first hours picture in the text becomes blanks of the same width,
// so whatever stands to its right keeps its column.
std::string InvoicePageEngine::BlankHoursField(const std::string& text) const {
  std::string out = text;
  if (!OneOf(header_.options.option1, "AEFGJKL")) return out;
  const size_t at = out.find(kHoursPicture);
  if (at != std::string::npos) out.replace(at, 7, std::string(7, ' '));
  return out;
}

// The row takes a copy of the running hours as they stand now. Rows queued before the hours are
// reset therefore keep the earlier figure.
BodyRow InvoicePageEngine::NewRow() const {
  BodyRow row;
  ClearLineBuffer(row.text);
  row.hours = invoice_.totals.hours;
  return row;
}

// --- job heading lines ----------------------------------------------------

bool InvoicePageEngine::PrintJobHeadingLine() {
  // Each call emits at most one row and returns true; false means that no heading row is left or
  // that it must wait. Queued blocks and a held advance row belong to what came before, so they go
  // out first. Each pending flag is cleared before its row is tested, so a part with nothing to
  // print falls through to the next one and is not tried again.
  if (jobSummaryMode_ || BlocksPending() || invoice_.heldAdvanceRow) return false;
  const InvoiceLayout& l = layout_;
  const int column = l.jobHeadingColumn;
  BodyRow row = NewRow();
  if (invoice_.separatorPending) {
    invoice_.separatorPending = false;
    int from = 2, length = 78;
    // The dashes start at the heading column and leave an equal margin on the right: column 5
    // gives 70 dashes, in columns 5 to 74. From column 40 on, the line keeps its default of 78
    // dashes from column 2.
    if (!l.builtInLayout && column < 40) {
      from = std::max(column, 1);
      length = 80 - 2 * from;
    }
    if (length > 0) PlaceText(row.text, from, std::string(length, '-'));
    EmitRow(row);
    return true;
  }
  if (invoice_.headingPending) {
    invoice_.headingPending = false;
    // A layout of its own that already shows the job in the page header does not repeat it here;
    // the built-in layout prints it in any case.
    const bool headerShowsJob = l.clientJob.row > 0 && l.clientJob.column > 0;
    if ((l.builtInLayout || !headerShowsJob) && column > 0) {
      std::string text = "JOB " + record_->GetTrimmed(invoice_detail::clientCode) + "-" +
                         record_->GetTrimmed(invoice_detail::jobNumber);
      const std::string order = header_.job.GetTrimmed(job::orderNumber);
      if (invoice_.multiJob && !order.empty()) text += "    YOUR ORDER NO. " + order;
      PlaceText(row.text, column, text);
      EmitRow(row);
      return true;
    }
  }
  if (invoice_.titlePending) {
    invoice_.titlePending = false;
    const std::string title = header_.job.GetTrimmed(job::title);
    if (column > 0 && Printable(title)) {
      PlaceText(row.text, column, title);
      EmitRow(row);
      return true;
    }
  }
  if (invoice_.secondTitlePending) {
    invoice_.secondTitlePending = false;
    const std::string second = header_.job.GetTrimmed(job::secondTitle);
    if (l.jobSecondDescriptionColumn > 0 && Printable(second)) {
      PlaceText(row.text, l.jobSecondDescriptionColumn, second);
      EmitRow(row);
      return true;
    }
  }
  while (jobText_.on) {
    if (jobText_.nextLine >= kJobTextSlots) {
      jobText_.on = false;
      break;
    }
    // The index moves on before the text is tested, so unprintable lines are skipped within this
    // call and the next call resumes behind the line just printed.
    const std::string& line = jobText_.lines[jobText_.nextLine++];
    if (Printable(line)) {
      PlaceText(row.text, l.jobTextColumn, line);
      EmitRow(row);
      return true;
    }
  }
  if (invoice_.blankAfterHeadingPending) {
    invoice_.blankAfterHeadingPending = false;
    EmitBlank();
    return true;
  }
  return false;
}

// --- detail lines -----------------------------------------------------------

void InvoicePageEngine::StartDetailWork() {
  DetailWork& w = work_;
  const InvoiceDetailRecord& r = *record_;
  const InvoiceLayout& l = layout_;
  // Runs once per record and takes what the later calls need. Amounts are kept both as text and as
  // numbers: the text may be blanked for printing while the number still counts in the totals.
  w.started = true;
  const int c = ClassNumber(r);
  // A class without a heading column is treated as plain lines, as is every class in the built-in
  // layout.
  w.classLine = c > 0 && l.classes[c - 1].heading.column > 0 && !l.builtInLayout;
  w.quantityText = r.Get(invoice_detail::lineQuantity);
  w.amountText = r.Get(invoice_detail::lineAmount);
  w.amount1 = NumericValue(r.View(invoice_detail::lineAmount));
  w.amount2 = NumericValue(r.View(invoice_detail::secondAmount));
  w.prior = NumericValue(r.View(invoice_detail::priorAmount));
  if (w.classLine) {
    w.descColumn = l.classDescription.column;
    w.lineCode = l.classDescription.code;
  } else {
    w.descColumn =
        l.plainDescription.column > 0 ? l.plainDescription.column : l.classDescription.column;
    w.lineCode = l.plainDescription.code;
    if (l.builtInLayout && Group() == 'T' && r.View(invoice_detail::billingCategory) != "000") {
      w.descColumn += 6;
    }
  }
}

// Does one step for the current record. True means a row was emitted; false means none was. Only
// w.done tells that the record is finished, so the caller has to come back with the same record
// until it is set. The tests run in order of priority: records that print nothing, then rows that
// must come before the line, then the line itself.
bool InvoicePageEngine::PrintDetailLine() {
  DetailWork& w = work_;
  if (!w.started) StartDetailWork();
  const char kind = Kind();
  const char group = Group();
  const bool advance = AdvanceLine();
  InvoiceDetailRecord& r = *record_;

  // Collected for the all-jobs part of a multi-job invoice.
  if (invoice_.multiJob && kind == invoice_record_kind::kAllJobs) {
    if (static_cast<int>(invoice_.xLines.size()) < kMostXLines) {
      // The lines wait here until QueueTotalBlock prints them and adds their amounts; no total
      // changes now.
      invoice_.xLines.push_back(
          {r.Get(invoice_detail::description).substr(0, kXLineTextWidth), w.amount1, w.amount2});
    }
    w.done = true;
    return false;
  }
  // Skipped before any total is touched, so a job summary record does not count on top of the
  // detail lines.
  if (kind == invoice_record_kind::kJobSummary && !advance && !jobSummaryMode_) {
    w.done = true;
    return false;
  }
  if (jobSummaryMode_ && kind != invoice_record_kind::kJobSummary &&
      kind != invoice_record_kind::kAllJobs && !advance) {
    w.done = true;
    return false;
  }
  // A discount only moves its own running total; it gets no row and leaves the job and invoice
  // totals alone.
  if (kind == invoice_record_kind::kDiscount) {
    invoice_.totals.discount += w.amount1;
    w.amountText.assign(w.amountText.size(), ' ');
    w.done = true;
    return false;
  }
  if (layout_.builtInLayout && (kind == 'H' || kind == 'M') && group != 'T' && !w.groupChecked) {
    // Set before the early return below, so the record asks for a blank line once and goes on to
    // print at the next call. A lastHeadingGroup of 0 means no group has been seen yet, and the
    // first group gets no blank line before it.
    w.groupChecked = true;
    const bool changed = invoice_.lastHeadingGroup != 0 && group != invoice_.lastHeadingGroup;
    invoice_.lastHeadingGroup = group;
    if (changed) {
      invoice_.blankRequested = true;
      return false;
    }
  }
  // Here the hours line prints no row of its own: its quantity is kept for the class heading
  // below, which shows it through row.hours, and its second amount goes straight to the invoice
  // total.
  if (IsTotalHoursLine() && (w.classLine || !layout_.builtInLayout)) {
    invoice_.totals.invoiceSecond += w.amount2;
    invoice_.totals.classHours = NumericValue(w.quantityText);
    w.done = true;
    return false;
  }
  // Outside the body only a blank row goes out; w.done stays unset, so the record itself waits for
  // a later call.
  if (!InBody()) {
    EmitBlank();
    return true;
  }
  const int c = ClassNumber(r);
  // The heading prints once per class, ahead of the first line that gets this far. The record is
  // left undone and prints at the next call. currentClass is a character, hence the subtraction.
  if (c > 0 && c == invoice_.currentClass - '0' && layout_.classes[c - 1].heading.column > 0 &&
      !layout_.builtInLayout && invoice_.classHeadingPending[c - 1]) {
    invoice_.classHeadingPending[c - 1] = false;
    const LayoutClass& cl = layout_.classes[c - 1];
    BodyRow row = NewRow();
    PlaceText(row.text, cl.heading.column, BlankHoursField(cl.headingText));
    InsertAtColumn(cl.heading.code, row.text, cl.heading.column);
    row.hours = invoice_.totals.classHours;
    EmitRow(row);
    return true;
  }
  // CheckLineSuppressed put the hours row aside. With a quantity or amount left on it, it goes out
  // just before the next record of group T. With both blank it goes out before any record, but
  // only if the layout has a second amount column, and a blank line follows. Otherwise it stays
  // held.
  if (invoice_.heldHours.held) {
    const bool hasValue =
        !IsBlank(invoice_.heldHours.quantityText) || !IsBlank(invoice_.heldHours.amountText);
    if (hasValue && group == 'T') {
      invoice_.heldHours.held = false;
      EmitLine(invoice_.heldHours.row, invoice_.totals.hours);
      return true;
    }
    if (!hasValue && layout_.secondAmountColumn > 0) {
      invoice_.heldHours.held = false;
      EmitLine(invoice_.heldHours.row, invoice_.totals.hours);
      invoice_.blankRequested = true;
      return true;
    }
  }
  // A text record of these groups prints as wrapped rows when it has a printable description.
  // Without one, group T is finished at once, while R and A go on to the single row.
  if (kind == invoice_record_kind::kText && OneOf(group, "TRA")) {
    const std::string description = r.GetTrimmed(invoice_detail::description);
    if (Printable(TrimBlanks(description))) {
      w.multiRow = true;
      invoice_.blankRequested = false;
    } else if (group == 'T') {
      w.done = true;
      return false;
    }
  }
  if (w.multiRow) return PrintDescriptionRow();
  if (invoice_.finalPart) {
    w.done = true;
    return false;
  }
  return PrintSingleRow();
}

// Blanks the printed texts but not the numbers, so a hidden amount still counts. On a T line other
// than the hours line, option1 'E' or 'J' hides the quantity, 'C' or 'H' the amount, and 'F', 'G',
// 'K' or 'L' both. The texts keep their width.
void InvoicePageEngine::ApplyOptionBlanking() {
  DetailWork& w = work_;
  const JobInvoiceOptions& o = header_.options;
  const char kind = Kind();
  const char group = Group();
  const bool hoursLine = IsTotalHoursLine();
  bool blankAmount = false, blankQuantity = false;
  if (kind == invoice_record_kind::kText && group == 'M' && o.option3 == 'C') blankAmount = true;
  if (kind == invoice_record_kind::kText && group == 'P' && o.option2 == 'C') blankAmount = true;
  if (hoursLine && OneOf(o.option1, "GL")) blankAmount = true;
  if (hoursLine && OneOf(o.option1, "AEJFKGL")) blankQuantity = true;
  if (group == 'T' && !hoursLine && OneOf(o.option1, "EFGJKL")) blankQuantity = true;
  if (group == 'T' && !hoursLine && OneOf(o.option1, "CHFKGL")) blankAmount = true;
  if (group == 'M' && OneOf(o.option3, "DE")) blankAmount = true;
  if (group == 'P' && OneOf(o.option2, "DE")) blankAmount = true;
  if (blankAmount) w.amountText.assign(w.amountText.size(), ' ');
  if (blankQuantity) w.quantityText.assign(w.quantityText.size(), ' ');
}

// Builds the row of a line and then sends it one of several ways: held until the class ends,
// summed into a summary slot, held as the advance, suppressed, or emitted. The first three return
// early because their amounts reach some or all of the totals later; adding them below as well
// would count them twice.
bool InvoicePageEngine::PrintSingleRow() {
  DetailWork& w = work_;
  InvoiceDetailRecord& r = *record_;
  const InvoiceLayout& l = layout_;
  const char kind = Kind();
  const char group = Group();
  const bool advance = AdvanceLine();
  const bool hoursLine = IsTotalHoursLine();
  const int category = Category();

  std::string text;
  if (kind != invoice_record_kind::kText) {
    if (hoursLine) {
      text = TrimTrailingBlanks(l.hoursTotalCaption);
    } else if (!(jobSummaryMode_ && kind != invoice_record_kind::kAllJobs)) {
      text = CategoryDescription();
    }
  } else if (group == 'T') {
    text = CategoryDescription();
  } else {
    // A text line of another group: the first line of its description.
    const int column = w.classLine ? l.classContinuation.column : l.plainContinuation.column;
    const int amountColumn = w.classLine ? l.classAmountColumn : l.plainAmountColumn;
    // The text may run up to the amount column but gets at least 20 characters: columns 10 and 60
    // give 50, columns 45 and 60 give 20.
    const int width = std::max(amountColumn - column, kLeastWrapWidth);
    const ExpandedDescription lines =
        ExpandShorthand(TrimBlanks(r.View(invoice_detail::description)), kMostWrapLines, width,
                        source_.ShorthandLeadIn(),
                        [this](std::string_view code) { return source_.ShorthandText(code); });
    const std::string& code = w.classLine ? l.classContinuation.code : l.plainContinuation.code;
    text = code + (lines.lines.empty() ? std::string() : lines.lines[0]);
    // Only the first wrapped line is used. The description is emptied and the numbers are zeroed,
    // so the text line leaves the totals as they are.
    r.Set(invoice_detail::description, "");
    w.amount1 = w.amount2 = w.prior = 0;
  }
  // A summary record without a category stands for the whole job: its text is the client code and
  // job number, left out for option1 'A', followed by the title.
  if (kind == invoice_record_kind::kJobSummary && CategoryBlank()) {
    text.clear();
    if (header_.options.option1 != 'A') {
      text = r.Get(invoice_detail::clientCode) + "-" + r.Get(invoice_detail::jobNumber) + " ";
    }
    const std::string title = header_.job.GetTrimmed(job::title);
    if (title.empty() || title[0] != '^') text += title;
  }
  // Must come before the hours are joined to the text, since a quantity blanked here also drops
  // its caption.
  ApplyOptionBlanking();

  // Kept without hours because PrintDescriptionRow may repeat it as a heading over later text
  // rows.
  const std::string textBeforeHours = text;
  if (!IsBlank(w.quantityText) && kind != invoice_record_kind::kJobSummary) {
    const std::string caption = TrimTrailingBlanks(l.hoursCaption);
    // With "Design", "  12.50" and "HRS", position 'I' gives "Design 12.50 HRS". Position 'R' cuts
    // or pads the description to 25 characters, so the quantities of all lines start at the same
    // place. Any other position puts the hours in front.
    if (l.hoursPosition == 'I') {
      const size_t lead = w.quantityText.find_first_not_of(' ');
      text = TrimTrailingBlanks(text) + " " + w.quantityText.substr(lead) + " " + caption;
    } else if (l.hoursPosition == 'R') {
      std::string cut = text.substr(0, std::min<size_t>(text.size(), kHoursTextWidth));
      cut.resize(kHoursTextWidth, ' ');
      text = cut + " " + w.quantityText + " " + caption;
    } else {
      text = w.quantityText + " " + caption + " " + text;
    }
  }

  bool secondPlaced = false;
  std::string row =
      PrintAmountColumns(text, w.amountText, w.amount1, r.Get(invoice_detail::priorAmount),
                         r.Get(invoice_detail::secondAmount), secondPlaced);
  // PrintAmountColumns may have moved w.descColumn, so the code can go in only after that call.
  InsertAtColumn(w.lineCode, row, w.descColumn);
  row = w.lineCode + row;
  invoice_.haveLastSingleRow = true;
  invoice_.lastSingleText = textBeforeHours;
  invoice_.lastSingleColumn = w.descColumn;
  invoice_.lastSingleCode = w.lineCode;

  // A deferred line counts in the invoice totals now; its class and job totals wait for
  // QueueClassSubtotal, which prints the row. When every slot is taken, the loop ends without a
  // return and the line carries on as an ordinary one.
  if (w.classLine && IsDeferredCategory(category)) {
    for (std::optional<HeldLine>& slot : invoice_.held) {
      if (slot) continue;
      slot = HeldLine{row, w.amount1, w.amount2, w.prior, secondPlaced};
      invoice_.totals.invoice += w.amount1;
      invoice_.totals.invoiceSecond += w.amount2;
      invoice_.totals.invoicePrior += w.prior;
      w.done = true;
      return false;
    }
  }
  const int s = SummarySlotOf(category);
  // The row is rebuilt with each line, so the slot holds the text of the latest one and the sums
  // so far: 100.00 and then 50.00 leave a row of 150.00. The sums enter the invoice totals only in
  // QueueSummaryBlock.
  if ((kind == invoice_record_kind::kSummable || kind == invoice_record_kind::kAllJobs) && s >= 0) {
    // Lines of one summary category print as one row with the summed amounts.
    SummarySlot& slot = invoice_.slots[s];
    slot.sum1 += w.amount1;
    slot.sum2 += w.amount2;
    slot.sumPrior += w.prior;
    const std::string sum1 = RightAligned(AmountText(slot.sum1), 11);
    const std::string priorText =
        r.IsBlank(invoice_detail::priorAmount) ? std::string() : AmountText(slot.sumPrior);
    bool placed = false;
    // An amount blanked by the options stays blank here instead of showing the sum.
    std::string summed = PrintAmountColumns(text, IsBlank(w.amountText) ? w.amountText : sum1,
                                            slot.sum1, priorText, AmountText(slot.sum2), placed);
    InsertAtColumn(w.lineCode, summed, w.descColumn);
    slot.row = w.lineCode + summed;
    slot.hasRow = true;
    w.done = true;
    return false;
  }
  // The row and its amount are kept apart from the job and invoice totals until QueueNetBlock uses
  // them. The held row also keeps PrintJobHeadingLine waiting.
  if (advance) {
    invoice_.heldAdvanceRow = row;
    invoice_.totals.advance += w.amount1;
    w.done = true;
    return false;
  }

  const bool suppressed = CheckLineSuppressed(row);
  if (!suppressed) {
    EmitLine(row, invoice_.totals.hours);
    // Marks the category as already shown, so text rows that follow in it do not repeat its
    // description.
    if (kind == invoice_record_kind::kSummable) invoice_.lastTextCategory = category;
    if (l.blankLineAfterDetail) invoice_.blankRequested = true;
    if ((group == 'M' && OneOf(header_.options.option3, "AD")) ||
        (group == 'P' && OneOf(header_.options.option2, "AD"))) {
      r.Set(invoice_detail::description, "");
    }
    const std::string description = TrimBlanks(r.View(invoice_detail::description));
    // The record turns itself into a text record, so the next calls print its description below
    // the amount row. The fields are emptied and multiRow keeps the record open; the numbers in w
    // are still there and are added once, below.
    if (OneOf(group, "RA") && kind == invoice_record_kind::kTextBelowAmount &&
        Printable(description)) {
      r.Set(invoice_detail::recordKind, "T");
      r.Set(invoice_detail::lineQuantity, "");
      r.Set(invoice_detail::lineAmount, "");
      r.Set(invoice_detail::reserved88, "");
      r.Set(invoice_detail::secondAmount, "");
      w.multiRow = true;
      invoice_.lastTextCategory = category;
    }
  }
  // Suppressed lines count too: hiding a line must not change the totals.
  invoice_.totals.classTotal += w.amount1;
  invoice_.totals.job += w.amount1;
  invoice_.totals.invoice += w.amount1;
  invoice_.totals.jobPrior += w.prior;
  invoice_.totals.invoicePrior += w.prior;
  invoice_.totals.invoiceSecond += w.amount2;
  // The second amount counts for the job only where it was printed, except in the built-in layout.
  // QueueClassSubtotal applies the same rule to held lines.
  if (l.builtInLayout || secondPlaced) invoice_.totals.jobSecond += w.amount2;
  invoice_.totals.hours += NumericValue(w.quantityText);
  if (!w.multiRow) w.done = true;
  return !suppressed;
}

// Tells whether the line stays off the page. It is more than a test: an hours line outside a class
// is stored in heldHours for PrintDetailLine to emit later, so call it once per line.
bool InvoicePageEngine::CheckLineSuppressed(const std::string& row) {
  const JobInvoiceOptions& o = header_.options;
  const char kind = Kind();
  const char group = Group();
  const bool hoursLine = IsTotalHoursLine();
  if (group == 'T' && !hoursLine) return OneOf(o.option1, "AB");
  if (kind == invoice_record_kind::kText && group == 'P' && OneOf(o.option2, "AD")) return true;
  // Options 'A' and 'D' hide a text line of group M unless its no-charge flag is set.
  if (kind == invoice_record_kind::kText && group == 'M' && OneOf(o.option3, "AD") &&
      record_->View(invoice_detail::noChargeFlag) != "Y") {
    return true;
  }
  if (hoursLine) {
    if (!work_.classLine) invoice_.heldHours = {true, row, work_.quantityText, work_.amountText};
    return true;
  }
  return (group == 'T' && o.option1 == 'Z') || (group == 'M' && o.option3 == 'Z') ||
         (group == 'P' && o.option2 == 'Z');
}

// Lays out one row: the text, the amount, the prior and to-date amounts and the second amount,
// each at its column. It also changes work_: text and advance lines get another descColumn, and an
// advance gives up its further rows. secondPlaced reports whether the second amount got on the
// row.
std::string InvoicePageEngine::PrintAmountColumns(std::string text, const std::string& amountText,
                                                  double amount1, const std::string& priorText,
                                                  const std::string& secondText,
                                                  bool& secondPlaced) {
  DetailWork& w = work_;
  const InvoiceLayout& l = layout_;
  const char kind = Kind();
  const char group = Group();
  const bool advance = AdvanceLine();
  const int category = Category();
  const int right = l.rightAmount.column;

  // The column is settled by a chain of tests in which a later match overrides an earlier one, so
  // their order is their priority. A summable class line, for example, goes from the right column
  // back to the class column, and returns to the right if its category has a summary slot.
  int amountColumn = w.classLine && !l.builtInLayout ? l.classAmountColumn : l.plainAmountColumn;
  if (kind == invoice_record_kind::kMarkupCaption)
    amountColumn = w.classLine ? l.classAmountColumn : right;
  if (kind == invoice_record_kind::kSummable && group != 'T') amountColumn = right;
  if (kind == invoice_record_kind::kSummable && group == 'T' &&
      (!l.builtInLayout || IsTotalHoursLine())) {
    amountColumn = right;
  }
  if (kind == invoice_record_kind::kText) {
    if (!w.classLine || l.builtInLayout) {
      amountColumn = l.plainAmountColumn;
      if (group != 'T') w.descColumn = l.plainContinuation.column;
    } else {
      amountColumn = l.classAmountColumn;
      w.descColumn = l.classContinuation.column;
    }
  }
  if (kind == invoice_record_kind::kSummable && w.classLine) amountColumn = l.classAmountColumn;
  // Applies only to lines outside the classes; both ends of the range, 980 and 997, belong to it.
  const bool allJobsCategory = kind == invoice_record_kind::kAllJobs && category >= 980 &&
                               category <= 997 && ClassNumber(*record_) == 0;
  if (allJobsCategory || SummarySlotOf(category) >= 0 || advance || OneOf(group, "RA") ||
      (kind == invoice_record_kind::kJobSummary && jobSummaryMode_)) {
    amountColumn = right;
  }
  // The caption replaces whatever text the caller built, and clearing multiRow lets the record end
  // with this one row.
  if (advance) {
    text = TrimTrailingBlanks(l.advanceCaption);
    w.descColumn = l.advanceCaptionColumn;
    w.multiRow = false;
  }

  std::string row;
  ClearLineBuffer(row);
  PlaceText(row, w.descColumn, text);

  const std::string& picture = pictures_.amountPicture;
  const bool priorColumns = l.priorAmountColumn > 0 && l.toDateAmountColumn > 0;
  const bool noCharge =
      record_->IsBlank(invoice_detail::lineAmount) && group == 'T' && header_.noChargeSwitch;
  std::string field;
  if (IsBlank(amountText)) {
    // The width is taken from a formatted amount, so "N/C" ends where an amount would end.
    if (noCharge) field = RightAligned("N/C", FormatAmountField("0.00", picture).size());
  } else {
    field = FormatAmountField(TrimBlanks(amountText), picture);
    // Anything below half a cent counts as zero, which also catches the small remainders of
    // floating-point sums.
    if (std::fabs(NumericValue(amountText)) < 0.005 && !IsBlank(l.zeroAmountText)) {
      field = l.zeroAmountText;
    }
    if (noCharge) field = RightAligned("N/C", field.size());
  }
  if (!field.empty()) {
    PlaceText(row, amountColumn, field);
    // Without a prior amount the to-date amount equals this line's own, so the same field is used
    // twice.
    if (priorColumns && IsBlank(priorText)) PlaceText(row, l.toDateAmountColumn, field);
  }
  if (priorColumns && !IsBlank(priorText)) {
    const double prior = NumericValue(priorText);
    std::string priorField = FormatAmountField(TrimBlanks(priorText), picture);
    if (std::fabs(prior) < 0.005 && !IsBlank(l.zeroAmountText)) priorField = l.zeroAmountText;
    PlaceText(row, l.priorAmountColumn, priorField);
    // The to-date amount is worked out from the numbers: 200.00 prior and 50.00 now show 250.00.
    PlaceText(row, l.toDateAmountColumn, FormatAmountField(AmountText(prior + amount1), picture));
  }
  secondPlaced = false;
  const bool secondAllowed = l.secondAmountColumn > 0 &&
                             !(kind == invoice_record_kind::kText && OneOf(group, "PM")) &&
                             !(l.builtInLayout && group == 'T' &&
                               record_->View(invoice_detail::billingCategory) != "000") &&
                             !advance;
  if (secondAllowed) {
    const std::string second = FormatAmountField(TrimBlanks(secondText), picture);
    if (!second.empty()) {
      PlaceText(row, l.secondAmountColumn, second);
      secondPlaced = true;
    }
    // Placed once more after the second amount, so that where the two fields overlap the first
    // amount is the one that stays.
    if (!field.empty()) PlaceText(row, amountColumn, field);
  }
  return row;
}

// Prints one wrapped row per call; w.wrap keeps the lines and w.wrapIndex the place between calls.
// The record is done with its last row, or at once if there is no column or no text.
bool InvoicePageEngine::PrintDescriptionRow() {
  DetailWork& w = work_;
  const InvoiceLayout& l = layout_;
  InvoiceDetailRecord& r = *record_;
  int column = w.classLine ? l.classContinuation.column : l.plainContinuation.column;
  if (l.builtInLayout && Group() == 'T') column += 7;
  if (column < 1) {
    w.multiRow = false;
    w.done = true;
    return false;
  }
  if (!w.wrapped) {
    w.wrapped = true;
    const int amountColumn = w.classLine ? l.classAmountColumn : l.plainAmountColumn;
    const int width = std::max(amountColumn - column, kLeastWrapWidth);
    ExpandedDescription text =
        ExpandShorthand(TrimBlanks(r.View(invoice_detail::description)), kMostWrapLines, width,
                        source_.ShorthandLeadIn(),
                        [this](std::string_view code) { return source_.ShorthandText(code); });
    // Text that needs more than ten lines has its last line cut to the width, so it cannot run
    // into the amount column.
    if (text.overflowed && !text.lines.empty()) {
      text.lines.back() = text.lines.back().substr(0, static_cast<size_t>(width));
    }
    w.wrap = std::move(text.lines);
  }
  if (!w.repeatChecked) {
    w.repeatChecked = true;
    const int category = Category();
    // When the category differs from the last one shown, the description of the latest single row
    // is printed again as a heading, without hours or amounts. repeatChecked makes this happen at
    // most once per record.
    if (Kind() == invoice_record_kind::kText && category != invoice_.lastTextCategory) {
      invoice_.lastTextCategory = category;
      if (invoice_.haveLastSingleRow) {
        BodyRow row = NewRow();
        if (invoice_.lastSingleColumn > 0) {
          PlaceText(row.text, invoice_.lastSingleColumn, invoice_.lastSingleText);
          InsertAtColumn(invoice_.lastSingleCode, row.text, invoice_.lastSingleColumn);
        }
        EmitRow(row);
        return true;
      }
    }
  }
  if (w.wrapIndex < w.wrap.size()) {
    // Rows after the first hang one column to the right: with column 10 they start at 11.
    const int at = column + (w.wrapIndex > 0 ? 1 : 0);
    BodyRow row = NewRow();
    PlaceText(row.text, at, w.wrap[w.wrapIndex]);
    InsertAtColumn(w.classLine ? l.classContinuation.code : l.plainContinuation.code, row.text, at);
    ++w.wrapIndex;
    EmitRow(row);
    if (w.wrapIndex == w.wrap.size()) {
      w.done = true;
      if (l.blankLineAfterDetail) invoice_.blankRequested = true;
    }
    return true;
  }
  // Reached when the wrapping gave no lines; the record ends without a row of its own.
  w.done = true;
  if (l.blankLineAfterDetail) invoice_.blankRequested = true;
  return false;
}

// --- class sub-totals and the blocks of the final part ---------------------

void InvoicePageEngine::QueueClassSubtotal() {
  // Closes the current class: releases the deferred lines, queues the sub-total and switches to
  // the class of the current record. It must therefore run while record_ is already the record
  // that follows the class.
  const InvoiceLayout& l = layout_;
  const int column = l.classAmountColumn;
  bool first = true;
  for (std::optional<HeldLine>& held : invoice_.held) {
    if (!held) continue;
    // The total so far is shown before any deferred amount is added: with 500.00 in the class and
    // a held line of 75.00, the rows read 500.00 and 75.00 and the sub-total 575.00.
    if (first) {
      first = false;
      BodyRow underline = NewRow();
      PlaceText(underline.text, column, l.underline);
      invoice_.blockRows.push_back(underline);
      BodyRow soFar = NewRow();
      PlaceText(soFar.text, column,
                FormatAmountField(AmountText(invoice_.totals.classTotal), pictures_.amountPicture));
      soFar.text = l.classDescription.code + soFar.text;
      invoice_.blockRows.push_back(soFar);
    }
    BodyRow row = NewRow();
    row.text = held->row;
    invoice_.blockRows.push_back(row);
    // The invoice totals are left alone, since PrintSingleRow added these amounts when it put the
    // line aside.
    invoice_.totals.classTotal += held->amount1;
    invoice_.totals.job += held->amount1;
    invoice_.totals.jobPrior += held->prior;  // a held line releases its own prior amount
    if (l.builtInLayout || held->secondPlaced) invoice_.totals.jobSecond += held->amount2;
    held.reset();
  }
  const int c = invoice_.currentClass >= '1' && invoice_.currentClass <= '6'
                    ? invoice_.currentClass - '0'
                    : 0;
  if (c > 0 && l.classes[c - 1].subtotal.column > 0) {
    const LayoutClass& cl = l.classes[c - 1];
    BodyRow underline = NewRow();
    // The row is queued either way; the layout only chooses between an underline and a blank row.
    if (!l.blankBeforeClassSubtotal) PlaceText(underline.text, column, l.underline);
    invoice_.blockRows.push_back(underline);
    BodyRow subtotal = NewRow();
    PlaceText(subtotal.text, cl.subtotal.column, BlankHoursField(cl.subtotalText));
    PlaceText(subtotal.text, l.rightAmount.column,
              FormatAmountField(AmountText(invoice_.totals.classTotal), pictures_.totalPicture));
    // The code further to the right goes in first, so that inserting it does not shift the column
    // of the other one.
    const bool amountFirst = l.rightAmount.column > cl.subtotal.column;
    if (amountFirst) InsertAtColumn(l.rightAmount.code, subtotal.text, l.rightAmount.column);
    InsertAtColumn(cl.subtotal.code, subtotal.text, cl.subtotal.column);
    if (!amountFirst) InsertAtColumn(l.rightAmount.code, subtotal.text, l.rightAmount.column);
    invoice_.blockRows.push_back(subtotal);
    invoice_.blockRows.push_back(NewRow());
  }
  invoice_.totals.classTotal = 0;
  // The rows queued above hold their own copy of the hours, so the reset affects only the next
  // class.
  invoice_.totals.hours = 0;
  invoice_.currentClass = record_->View(invoice_detail::lineClass)[0];
  invoice_.classLineSeen = ClassNumber(*record_) > 0;
  invoice_.classSubtotalRequested = false;
}

void InvoicePageEngine::QueueUnderlineRow(int oneBlankRowLimit) {
  const InvoiceLayout& l = layout_;
  // Near the bottom of the body a blank row goes ahead of the underline. With a last body row of
  // 50 and a limit of 3, this starts at row 48.
  if (invoice_.row + oneBlankRowLimit > l.lastBodyRow) invoice_.blockRows.push_back(NewRow());
  BodyRow row = NewRow();
  if (l.rightAmount.column > 0) PlaceText(row.text, l.rightAmount.column, l.underline);
  if (l.secondAmountColumn > 0) PlaceText(row.text, l.secondAmountColumn, l.underline);
  if (l.priorAmountColumn > 0 && l.toDateAmountColumn > 0) {
    PlaceText(row.text, l.priorAmountColumn, l.underline);
    PlaceText(row.text, l.toDateAmountColumn, l.underline);
  }
  invoice_.blockRows.push_back(row);
}

// Queues the row of one summary category. The first call also queues the underline and the invoice
// sub-total, which has to happen before the sums of any slot are added, so that the sub-total
// shows the amounts without them.
void InvoicePageEngine::QueueSummaryBlock(int s) {
  const InvoiceLayout& l = layout_;
  const std::string& picture = pictures_.totalPicture;
  if (!invoice_.summaryStarted) {
    invoice_.summaryStarted = true;
    QueueUnderlineRow(3);
    if (!IsBlank(l.subtotalCaption)) {
      BodyRow row = NewRow();
      std::string caption = TrimTrailingBlanks(l.subtotalCaption);
      const int column = l.builtInLayout ? l.plainDescription.column : l.subtotalCaptionColumn;
      if (l.builtInLayout && invoice_.multiJob) {
        // The suffix follows the case of the caption: a single lower-case letter in it is enough
        // for " all jobs".
        bool upper = true;
        for (char ch : caption) {
          if (ch >= 'a' && ch <= 'z') upper = false;
        }
        caption += upper ? " ALL JOBS" : " all jobs";
      }
      PlaceText(row.text, column, caption);
      PlaceText(row.text, l.rightAmount.column,
                FormatAmountField(AmountText(invoice_.totals.invoice), picture));
      if (l.secondAmountColumn > 0) {
        PlaceText(row.text, l.secondAmountColumn,
                  FormatAmountField(AmountText(invoice_.totals.invoiceSecond), picture));
      }
      if (l.priorAmountColumn > 0 && l.toDateAmountColumn > 0) {
        PlaceText(row.text, l.priorAmountColumn,
                  FormatAmountField(AmountText(invoice_.totals.invoicePrior), picture));
        PlaceText(row.text, l.toDateAmountColumn,
                  FormatAmountField(
                      AmountText(invoice_.totals.invoicePrior + invoice_.totals.invoice), picture));
      }
      invoice_.blockRows.push_back(row);
    }
  }
  BodyRow row = NewRow();
  row.text = invoice_.slots[s].row;
  invoice_.blockRows.push_back(row);
  // The slot's lines left the invoice totals untouched when they were summed, so they are counted
  // here. A second call for the same slot would count them twice.
  invoice_.totals.invoice += invoice_.slots[s].sum1;
  invoice_.totals.invoiceSecond += invoice_.slots[s].sum2;
  invoice_.totals.invoicePrior += invoice_.slots[s].sumPrior;
}

// Queues the total of a finished job, or of all jobs, and then clears the job amounts for the next
// one. QueueNetBlock relies on the lastJob value stored here, so it has to come after this method.
void InvoicePageEngine::QueueTotalBlock(const TotalRequest& request) {
  const InvoiceLayout& l = layout_;
  const std::string& picture = pictures_.totalPicture;
  const int right = l.rightAmount.column;
  const int second = l.secondAmountColumn;
  QueueUnderlineRow(2);

  // The X lines of a multi-job invoice belong to all jobs: they print and
  // count once, in the final total.
  if (invoice_.multiJob && request.finalTotal && !invoice_.xLines.empty()) {
    const int column = std::max(l.totalCaption.column - 14, 1);
    BodyRow subtotal = NewRow();
    PlaceText(subtotal.text, column, TrimTrailingBlanks(l.subtotalCaption));
    PlaceText(subtotal.text, right, FormatAmountField(AmountText(invoice_.totals.job), picture));
    if (second > 0) {
      PlaceText(subtotal.text, second,
                FormatAmountField(AmountText(invoice_.totals.jobSecond), picture));
    }
    invoice_.blockRows.push_back(subtotal);
    // Goes from the last collected line to the first. Each amount is added as its row is queued,
    // so the total below includes it: a job total of 1000.00 with lines of 50.00 and 25.00 ends at
    // 1075.00. Clearing the list keeps it from counting again.
    for (auto x = invoice_.xLines.rbegin(); x != invoice_.xLines.rend(); ++x) {
      BodyRow row = NewRow();
      PlaceText(row.text, column, TrimTrailingBlanks(x->text));
      PlaceText(row.text, right,
                FormatAmountField(AmountText(x->amount1), pictures_.amountPicture));
      if (second > 0) {
        PlaceText(row.text, second,
                  FormatAmountField(AmountText(x->amount2), pictures_.amountPicture));
      }
      invoice_.blockRows.push_back(row);
      invoice_.totals.job += x->amount1;
      invoice_.totals.invoice += x->amount1;
      invoice_.totals.jobSecond += x->amount2;
      invoice_.totals.invoiceSecond += x->amount2;
    }
    invoice_.xLines.clear();
    QueueUnderlineRow(0);
  }

  BodyRow total = NewRow();
  std::string caption = TrimTrailingBlanks(l.totalCaptionText);
  int column = l.totalCaption.column;
  // The longer caption starts 14 columns further left, so column 30 becomes 16. At column 14 or
  // less there is no room for that, and the plain caption stays.
  if (invoice_.multiJob && column > 14) {
    caption += " FOR " + (request.finalTotal ? std::string("ALL JOBS") : request.finishedJob);
    column -= 14;
  }
  PlaceText(total.text, column, caption);
  PlaceText(total.text, right, FormatAmountField(AmountText(invoice_.totals.job), picture));
  if (second > 0)
    PlaceText(total.text, second,
              FormatAmountField(AmountText(invoice_.totals.jobSecond), picture));
  if (l.priorAmountColumn > 0 && l.toDateAmountColumn > 0) {
    PlaceText(total.text, l.priorAmountColumn,
              FormatAmountField(AmountText(invoice_.totals.jobPrior), picture));
    PlaceText(
        total.text, l.toDateAmountColumn,
        FormatAmountField(AmountText(invoice_.totals.jobPrior + invoice_.totals.job), picture));
  }
  InsertAtColumn(l.totalCaption.code, total.text, column);
  invoice_.blockRows.push_back(total);
  invoice_.blockRows.push_back(NewRow());
  // Makes PrintJobHeadingLine start the next job with a line of dashes; after the final total no
  // job follows.
  if (invoice_.multiJob && !request.finalTotal) invoice_.separatorPending = true;
  // Saved before the reset, because the net amount is worked out from it.
  invoice_.totals.lastJob = invoice_.totals.job;
  invoice_.totals.job = 0;
  invoice_.totals.jobSecond = 0;
}

void InvoicePageEngine::QueueNetBlock() {
  const InvoiceLayout& l = layout_;
  BodyRow advance = NewRow();
  advance.text = invoice_.heldAdvanceRow.value_or(std::string());
  invoice_.blockRows.push_back(advance);
  // Releasing the held row also lets PrintJobHeadingLine go on.
  invoice_.heldAdvanceRow.reset();
  // The advance is added, not subtracted: a job total of 1000.00 and an advance of -200.00 give a
  // net of 800.00.
  const double net = invoice_.totals.lastJob + invoice_.totals.advance;
  // PrintSingleRow left the advance out of the invoice total, so it is added here, whether or not
  // a net caption lets the net row print.
  invoice_.totals.invoice += invoice_.totals.advance;
  BodyRow underline = NewRow();
  PlaceText(underline.text, l.rightAmount.column, l.underline);
  invoice_.blockRows.push_back(underline);
  if (!IsBlank(l.netCaption)) {
    BodyRow row = NewRow();
    PlaceText(row.text, l.netCaptionColumn, TrimTrailingBlanks(l.netCaption));
    PlaceText(row.text, l.rightAmount.column,
              FormatAmountField(AmountText(net), pictures_.totalPicture));
    invoice_.blockRows.push_back(row);
  }
  invoice_.totals.advance = 0;
}

}  // namespace pb
