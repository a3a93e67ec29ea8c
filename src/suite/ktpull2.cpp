// The extract: the jobs to bill, their charges summed into detail lines, the
// checks of the invoice numbers, and the writes of PBINVDET, CVPARM and the
// control record.
#include "suite/ktpull2.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "data/billing_options.h"
#include "data/data_context.h"
#include "data/data_file_table.h"
#include "data/index_definition.h"
#include "data/numeric_text.h"
#include "data/record_number_write.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/invoice_records.h"
#include "data/records/shared_records.h"
#include "frame/dos_services.h"
#include "frame/money_text.h"
#include "frame/option_string.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "suite/option_layouts.h"
#include "suite/suite_screen.h"

namespace pb {

namespace {

// Turns the unbilled charges of the selected jobs into invoice detail records and passes the range
// of invoice numbers on for printing. Extract::Run reads the starting number and the current
// period, selects the jobs and builds the lines of all invoices in memory. No line is written
// until the number range is known and checked; then old preview lines go, the new lines are added,
// and a run that is not a preview stores the next number. The steps share one buffer per file and
// one call status in data_, so each call replaces what the last one left there.
inline const std::string kInvoiceProgram = "KTBILLS";
inline const std::string kOptionsProgramName = "KVOROPTS";
// The largest number that fits the five digits of InvoiceNumberText; the range checks compare
// those texts and rely on the equal length.
constexpr long kLastInvoiceNumber = 99999;

using JobKey = std::pair<std::string, std::string>;  // client, job

// Empty text counts as blank too.
bool IsBlankText(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

std::string InvoiceNumberText(long number) {
  // Pads to five digits, so 42 becomes 00042. The min keeps the unsigned subtraction from wrapping
  // when a number is longer, which is then left whole.
  std::string s = std::to_string(number);
  return std::string(5 - std::min<size_t>(5, s.size()), '0') + s;
}

// What one category of time, expenses or purchases adds up to.
struct CategorySum {
  // Filled for time charges and left at zero for expenses and purchases.
  double hours = 0;
  double amount = 0;
  // Filled for purchases; BuildInvoice decides whether it is added to the amount or gets a line of
  // its own.
  double markup = 0;
  // One text for each charge that has a description, in reading order, with repeats kept.
  std::vector<std::string> descriptions;
};

struct InvoiceCharges {
  // Retainers and advances are kept as whole records because each one becomes its own invoice
  // line, where the maps below are summed to one amount per category. The maps also put the lines
  // in category order.
  std::vector<std::pair<std::string, Record>> retainers;  // category, charge
  std::map<std::string, CategorySum> time, expenses, purchases;
  std::vector<std::pair<std::string, Record>> advances;
  std::map<std::string, double> prior;  // category -> amount billed before
  double discount = 0;
  // Prior billing and discount do not count, so a job with nothing but history gets no invoice and
  // uses no number.
  bool Empty() const {
    return retainers.empty() && time.empty() && expenses.empty() && purchases.empty() &&
           advances.empty();
  }
};

class Extract {
 public:
  explicit Extract(ProgramContext& ctx) : ctx_(ctx), block_(ctx.block), data_(ctx) {}
  void Run();

 private:
  // Tells about the latest call of any file, so it must be asked before the next CallDataFile, a
  // close included.
  bool Done() const { return data_.call.status == kStatusDone; }
  [[noreturn]] void Refuse(const std::string& message);

  std::set<JobKey> SelectJobs();
  bool IsBillable(const Record& job) const;
  InvoiceCharges ReadCharges(const JobKey& key);
  void AddCharge(const Record& charge, InvoiceCharges& out);
  bool DatedByCutoff(std::string_view year, std::string_view month, std::string_view day) const;
  std::vector<InvoiceDetailRecord> BuildInvoice(const JobKey& key, const InvoiceCharges& charges,
                                                bool markupWithin, const std::string& number);
  void CheckNumbersAreFree(const std::string& first, const std::string& last);
  void RemovePreviewLines();
  void WriteDetails(const std::vector<std::string>& lines);
  void StoreRun(long nextNumber, const std::string& first, const std::string& last);
  [[noreturn]] void StartInvoicePrint(const std::string& first, const std::string& last);

  ProgramContext& ctx_;
  HandoverBlock& block_;
  DataContext data_;
  BillingRunOptions options_;
  std::string cutoff_;         // YYMMDD, blank for none
  std::string currentPeriod_;  // YYYYMM of the control record
  // Holds all result lines so far, since ShowResultLines is given the whole list each time.
  std::vector<std::string> shown_;
};

// Shows the message, waits for a key and chains to the return program. Control must not come back:
// the callers go straight on as if the condition they refused had been met.
void Extract::Refuse(const std::string& message) {
  shown_.push_back(message);
  ShowResultLines(ctx_, shown_);
  ctx_.messageText = message;
  ClearAndShowMessage(ctx_);
  ctx_.env.sound->Beep();
  FlushKeyboard(ctx_);
  WaitForAnyKey(ctx_);
  block_.nextProgram = ReturnProgram(block_);
  ctx_.ChainToProgram(ReturnProgram(block_));
}

void Extract::Run() {
  block_.programName = kExtractProgram;
  block_.programTitle = kExtractTitle;
  DrawProgramScreen(ctx_);
  SetNormalColours(ctx_);
  ShowRow(ctx_, 4, " Extracting the charges to bill");
  options_ = ReadBillingRunOptions(block_.reportOptions, block_.menuChoice);
  cutoff_ = options_.billThruDate.SortText();
  // Six blanks sort below every digit, so as a cutoff they would shut out all dated charges; the
  // empty string makes DatedByCutoff accept everything instead.
  if (IsBlankText(cutoff_)) cutoff_.clear();

  Record& parameter = data_.buffer(DataFileId::kParameter);
  CallDataFile(data_, DataFileId::kParameter, kOpen);
  CallDataFile(data_, DataFileId::kParameter, kReadFirst);
  // Saved here because the close that follows sets the status anew. The record itself is still
  // read from the buffer after the close.
  const bool haveNumber = Done();
  CallDataFile(data_, DataFileId::kParameter, kClose);
  if (!haveNumber || !IsUsableInvoiceNumber(parameter.View(parameter::startingInvoiceNumber))) {
    Refuse("CVPARM holds no starting invoice number.  Press any key to return.");
  }
  long number = parameter.GetRounded(parameter::startingInvoiceNumber);

  Record& control = data_.buffer(DataFileId::kControl);
  CallDataFile(data_, DataFileId::kControl, kOpen);
  CallDataFile(data_, DataFileId::kControl, kReadFirst);
  const bool haveControl = Done();
  CallDataFile(data_, DataFileId::kControl, kClose);
  if (!haveControl) Refuse("There is no control record.  Press any key to return.");
  // Year before month, so that periods compare correctly as text: 202312 comes before 202401.
  currentPeriod_ = control.Get(control::currentYear) + control.Get(control::currentMonth);

  const std::set<JobKey> jobs = SelectJobs();
  std::vector<std::string> lines;  // the records of every invoice, in order
  std::string first, last;
  CallDataFile(data_, DataFileId::kClient, kOpen);
  CallDataFile(data_, DataFileId::kCharge, kOpen);
  for (const JobKey& key : jobs) {
    const InvoiceCharges charges = ReadCharges(key);
    // Skipped before a number is drawn, so the invoices of a run are numbered without gaps.
    if (charges.Empty()) continue;
    // Tested before use, so 99999 itself can still be given out.
    if (number > kLastInvoiceNumber) {
      Refuse("The invoice numbers would pass 99999.  Press any key to return.");
    }
    Record& client = data_.buffer(DataFileId::kClient);
    client.Set(client::clientCode, key.first);
    CallDataFile(data_, DataFileId::kClient, kReadByKey);
    // A client that is not found counts as not having method C, so its purchase markup is shown
    // separately.
    const bool markupWithin = Done() && client.Get(client::billingMethod) == "C";
    // The increment leaves number at the first unused one when the loop ends, and that is what
    // StoreRun receives.
    const std::string text = InvoiceNumberText(number++);
    const auto invoice = BuildInvoice(key, charges, markupWithin, text);
    for (const InvoiceDetailRecord& line : invoice) lines.push_back(line.bytes());
    if (first.empty()) first = text;
    last = text;
    shown_.push_back("Invoice " + text + "  " + key.first + "-" + key.second + "  " +
                     std::to_string(invoice.size()) + " lines");
    ShowResultLines(ctx_, shown_);
  }
  CallDataFile(data_, DataFileId::kCharge, kClose);
  CallDataFile(data_, DataFileId::kClient, kClose);
  // Past this point at least one invoice exists, so first and last are both filled.
  if (lines.empty()) Refuse(kNothingToBillMessage);

  // The check comes before any change to the detail lines, so a refused run leaves them as they
  // were. Preview lines must go before the new ones are written, or a preview run would delete its
  // own lines.
  CheckNumbersAreFree(first, last);
  RemovePreviewLines();
  WriteDetails(lines);
  // A preview leaves the starting number and the control record alone, so the next run begins at
  // the same number.
  if (!options_.previewRun) StoreRun(number, first, last);
  StartInvoicePrint(first, last);
}

std::set<JobKey> Extract::SelectJobs() {
  // The set bills a job once even if it is approved twice, by its own number and by a blank one
  // for instance. Its order, client and then job, is also the order in which invoice numbers are
  // given out.
  std::set<JobKey> jobs;
  Record& job = data_.buffer(DataFileId::kJob);
  // Works on the shared job buffer, so it judges whichever record was read last and must follow a
  // read that succeeded.
  auto take = [&] {
    if (IsBillable(job)) jobs.insert({job.Get(job::clientCode), job.Get(job::jobNumber)});
  };
  CallDataFile(data_, DataFileId::kJob, kOpen);
  if (options_.billAllJobs) {
    for (CallDataFile(data_, DataFileId::kJob, kReadFirst); Done();
         CallDataFile(data_, DataFileId::kJob, kReadNext))
      take();
  } else {
    std::vector<JobKey> approved;
    Record& ok = data_.buffer(DataFileId::kApprovedJob);
    CallDataFile(data_, DataFileId::kApprovedJob, kOpen);
    for (CallDataFile(data_, DataFileId::kApprovedJob, kReadFirst); Done();
         CallDataFile(data_, DataFileId::kApprovedJob, kReadNext)) {
      approved.emplace_back(ok.Get(approved_job::clientCode), ok.Get(approved_job::jobNumber));
    }
    CallDataFile(data_, DataFileId::kApprovedJob, kClose);
    for (const auto& [client, number] : approved) {
      // Clears what the previous read left, so that no old bytes remain in the key. With a blank
      // job number the key sorts ahead of the client's numbered jobs, and reading from it starts
      // at the first of them.
      job.Blank();
      job.Set(job::clientCode, client);
      job.Set(job::jobNumber, number);
      if (!IsBlankText(number)) {
        CallDataFile(data_, DataFileId::kJob, kReadByKey);
        // An approved job that is no longer in the job file is passed over without a message.
        if (Done()) take();
        continue;
      }
      // A blank job approves every job of the client.
      for (CallDataFile(data_, DataFileId::kJob, kReadFromKey);
           Done() && job.Get(job::clientCode) == client;
           CallDataFile(data_, DataFileId::kJob, kReadNext)) {
        take();
      }
    }
  }
  CallDataFile(data_, DataFileId::kJob, kClose);
  return jobs;
}

// Applied to approved jobs as well as to a run over all jobs, so approval does not override these
// statuses.
bool Extract::IsBillable(const Record& job) const {
  const std::string status = job.Get(job::jobStatus);
  return status != "C" && status != "I" && status != "H" && job.Get(job::invoiceStatus) != "I";
}

bool Extract::DatedByCutoff(std::string_view year, std::string_view month,
                            std::string_view day) const {
  // Compares YYMMDD texts, the cutoff day included: with cutoff 960331 a charge of 960331 is taken
  // and one of 960401 is not.
  return cutoff_.empty() || std::string(year) + std::string(month) + std::string(day) <= cutoff_;
}

InvoiceCharges Extract::ReadCharges(const JobKey& key) {
  InvoiceCharges out;
  Record& charge = data_.buffer(DataFileId::kCharge);
  // The rest of the key stays blank, so reading starts at the job's first charge. The loop ends at
  // the first record of another client or job, or when a read fails.
  charge.Blank();
  charge.Set(charge::clientCode, key.first);
  charge.Set(charge::jobNumber, key.second);
  for (CallDataFile(data_, DataFileId::kCharge, kReadFromKey);
       Done() && charge.Get(charge::clientCode) == key.first &&
       charge.Get(charge::jobNumber) == key.second;
       CallDataFile(data_, DataFileId::kCharge, kReadNext)) {
    AddCharge(charge, out);
  }
  return out;
}

void Extract::AddCharge(const Record& c, InvoiceCharges& out) {
  // Quote records and records with an unknown type are left out before any sum is touched.
  if (IsQuoteRecord(c.bytes())) return;
  const auto type = ChargeTypeFromText(c.View(charge::recordType));
  if (!type) return;
  const std::string category = c.Get(charge::billingCategory);
  // Governs time, expenses and purchases. Retainers and advances go by their own billed flags, and
  // history is taken whatever its status.
  const bool billable = c.Get(charge::billingStatus) == "B";
  auto describe = [](CategorySum& sum, const Record& r, Field description) {
    if (!r.IsBlank(description)) sum.descriptions.push_back(r.GetTrimmed(description));
  };
  switch (*type) {
    case ChargeType::kTime:
      if (billable && DatedByCutoff(c.View(charge::time::workYear), c.View(charge::time::workMonth),
                                    c.View(charge::time::workDay))) {
        // The map entry is made only once a charge has passed the tests; made earlier, it would
        // give the category a zero line and stop Empty from being true.
        CategorySum& sum = out.time[category];
        sum.hours += c.GetNumber(charge::time::hours);
        sum.amount += c.GetNumber(charge::time::billingAmount);
        describe(sum, c, charge::time::description);
      }
      break;
    case ChargeType::kMiscellaneousExpense:
      if (billable &&
          DatedByCutoff(c.View(charge::expense::expenseYear), c.View(charge::expense::expenseMonth),
                        c.View(charge::expense::expenseDay))) {
        CategorySum& sum = out.expenses[category];
        sum.amount += c.GetNumber(charge::expense::amount);
        describe(sum, c, charge::expense::description);
      }
      break;
    case ChargeType::kOutsidePurchase:
      if (billable && DatedByCutoff(c.View(charge::purchase::purchaseYear),
                                    c.View(charge::purchase::purchaseMonth),
                                    c.View(charge::purchase::purchaseDay))) {
        CategorySum& sum = out.purchases[category];
        const double amount = c.GetNumber(charge::purchase::amount);
        sum.amount += amount;
        sum.markup += c.GetNumber(charge::purchase::markupAmount);
        describe(sum, c, charge::purchase::description);
        const std::string until = c.Get(charge::purchase::discountYear) +
                                  c.Get(charge::purchase::discountMonth) +
                                  c.Get(charge::purchase::discountDay);
        const double percent = c.GetNumber(charge::purchase::discountPercent);
        // The discount counts while its last day is not before the billing date, both compared as
        // year, month, day text.
        if (percent > 0 && !IsBlankText(until) && until >= options_.billingDate.SortText()) {
          // The percentage is a whole number of hundredths, so the product is already in cents and
          // is rounded there: 33.33 at 2 percent gives 66.66, then 67, then 0.67.
          out.discount += std::round(amount * percent) / 100;
        }
      }
      break;
    case ChargeType::kRetainer: {
      const std::string start =
          c.Get(charge::retainer::startYear) + c.Get(charge::retainer::startMonth);
      const std::string end = c.Get(charge::retainer::endYear) + c.Get(charge::retainer::endMonth);
      // The current month must lie between start and end, both included: a retainer from 202401 to
      // 202403 is still taken in 202403. The cutoff date plays no part.
      if (c.Get(charge::retainer::retainerBilledFlag) == "N" && start <= currentPeriod_ &&
          currentPeriod_ <= end) {
        out.retainers.emplace_back(category, c);
      }
      break;
    }
    case ChargeType::kAdvanceBilling:
      if (c.Get(charge::advance::advanceBilledFlag) == "N" &&
          DatedByCutoff(c.View(charge::advance::billedYear), c.View(charge::advance::billedMonth),
                        c.View(charge::advance::billedDay))) {
        out.advances.emplace_back(category, c);
      }
      break;
    case ChargeType::kHistory:
      // Summed over all dates; BuildInvoice shows it as the amount billed before in the category.
      out.prior[category] += c.GetNumber(charge::history::historyAmount);
      break;
    case ChargeType::kEstimate:
      break;
  }
}

std::vector<InvoiceDetailRecord> Extract::BuildInvoice(const JobKey& key,
                                                       const InvoiceCharges& charges,
                                                       bool markupWithin,
                                                       const std::string& number) {
  using namespace invoice_detail;
  std::vector<InvoiceDetailRecord> lines;
  // Appends a line with the fields common to all kinds and returns its index. A reference would
  // not do, because the next push_back may move the elements.
  auto line = [&](char kind, const std::string& category, const std::string& group) {
    InvoiceDetailRecord r;
    r.Set(clientCode, key.first);
    r.Set(jobNumber, key.second);
    r.Set(billingCategory, category);
    r.Set(recordKind, std::string(1, kind));
    r.Set(lineGroup, group);
    r.Set(invoiceNumber, number);
    if (options_.previewRun) r.Set(previewFlag, "Y");
    lines.push_back(r);
    return lines.size() - 1;
  };
  // Fills the three amounts of a line: with 100.00 billed before and 50.00 now they are 50.00,
  // 100.00 and 150.00. A category without history has a prior amount of zero.
  auto amounts = [&](size_t at, const std::string& category, double amount) {
    const auto found = charges.prior.find(category);
    const double prior = found == charges.prior.end() ? 0 : found->second;
    lines[at].SetRightAligned(lineAmount, MoneyText(amount));
    lines[at].SetRightAligned(priorAmount, MoneyText(prior));
    lines[at].SetRightAligned(secondAmount, MoneyText(prior + amount));
  };
  double total = 0;
  double hours = 0;

  // The summary must be the first line but needs the total, so its place is taken now and its
  // amount filled in at the end.
  const size_t jobLine = line(invoice_record_kind::kJobSummary, "", "");
  for (const auto& [category, retainer] : charges.retainers) {
    const size_t at = line(invoice_record_kind::kTextBelowAmount, category, "R");
    const double amount = retainer.GetNumber(charge::retainer::amount);
    lines[at].Set(description, retainer.GetTrimmed(charge::retainer::description));
    amounts(at, category, amount);
    total += amount;
  }
  auto categories = [&](const std::map<std::string, CategorySum>& sums, const std::string& group,
                        const std::string& lineClassText, bool purchases) {
    for (const auto& [category, sum] : sums) {
      // Markup under half a cent would print as 0.00, so it gets no line and stays in the amount.
      // For a purchase of 100.00 with 15.00 markup the result is one line of 115.00 when
      // markupWithin is set, or lines of 100.00 and 15.00 otherwise; the total grows by 115.00
      // either way.
      const bool separateMarkup = purchases && !markupWithin && std::fabs(sum.markup) >= 0.005;
      const double amount = sum.amount + (purchases && !separateMarkup ? sum.markup : 0);
      const size_t at = line(invoice_record_kind::kSummable, category, group);
      lines[at].Set(lineClass, lineClassText);
      if (group == "T") lines[at].SetRightAligned(lineQuantity, MoneyText(sum.hours));
      amounts(at, category, amount);
      total += amount;
      hours += sum.hours;
      for (const std::string& text : sum.descriptions) {
        const size_t t = line(invoice_record_kind::kText, category, group);
        lines[t].Set(lineClass, lineClassText);
        lines[t].Set(description, text);
      }
      if (separateMarkup) {
        const size_t u = line(invoice_record_kind::kMarkupCaption, category, group);
        lines[u].Set(lineClass, lineClassText);
        lines[u].SetRightAligned(lineAmount, MoneyText(sum.markup));
        // The category's prior billing already stands on its main line, so zero here keeps it from
        // being shown twice.
        lines[u].SetRightAligned(priorAmount, MoneyText(0));
        lines[u].SetRightAligned(secondAmount, MoneyText(sum.markup));
        total += sum.markup;
      }
    }
  };
  // The order of these calls is the order of the groups on the invoice, each with its own group
  // letter and line class.
  categories(charges.time, "T", "1", false);
  categories(charges.expenses, "M", "2", false);
  categories(charges.purchases, "P", "3", true);
  if (!charges.time.empty()) {
    // Carries a quantity but no amount, so it adds nothing to the total.
    const size_t at = line(invoice_record_kind::kSummable, "000", "T");
    lines[at].Set(description, "TOTAL HOURS");
    lines[at].SetRightAligned(lineQuantity, MoneyText(hours));
  }
  for (const auto& [category, advance] : charges.advances) {
    const size_t at = line(' ', category, "A");
    lines[at].Set(description, advance.GetTrimmed(charge::advance::description));
    lines[at].Set(advanceFlag, "Y");
    // The amount is shown on the advance's own line and is not added to total, unlike a
    // retainer's.
    amounts(at, category, advance.GetNumber(charge::advance::amount));
  }
  // Under half a cent the line would read 0.00 and is left out. The discount is shown as a
  // positive amount and the total is not reduced by it.
  if (charges.discount >= 0.005) {
    const size_t at = line(invoice_record_kind::kDiscount, "", "");
    lines[at].Set(description, "PURCHASE DISCOUNTS");
    lines[at].SetRightAligned(lineAmount, MoneyText(charges.discount));
  }
  lines[jobLine].SetRightAligned(lineAmount, MoneyText(total));
  return lines;
}

void Extract::CheckNumbersAreFree(const std::string& first, const std::string& last) {
  if (FileExists(block_.dataPath + "PBINVDET.DAT") != kDosOk) {
    // A first run: PBINVDET is made from its dictionary entry.
    CallDataFile(data_, DataFileId::kIndexDictionary, kOpen);
    // The dictionary has to be open for this step, and the definition has to be built before the
    // create call that follows.
    BuildIndexDefinition(data_, "PBINVDET");
    CallDataFile(data_, DataFileId::kIndexDictionary, kClose);
    CallDataFile(data_, DataFileId::kInvoiceDetail, kCreateFile);
    CallDataFile(data_, DataFileId::kInvoiceDetail, kClose);
  }
  Record& detail = data_.buffer(DataFileId::kInvoiceDetail);
  CallDataFile(data_, DataFileId::kInvoiceDetail, kOpen);
  bool taken = false;
  // Reads the whole file from the start until a clash is found.
  for (CallDataFile(data_, DataFileId::kInvoiceDetail, kReadFirst); Done() && !taken;
       CallDataFile(data_, DataFileId::kInvoiceDetail, kReadNext)) {
    const std::string n = detail.Get(invoice_detail::invoiceNumber);
    // Preview lines may hold numbers of this range, since RemovePreviewLines deletes them next.
    // Comparing as text works because the numbers are padded: 00999 sorts before 01000.
    taken = detail.Get(invoice_detail::previewFlag) != "Y" && n >= first && n <= last;
  }
  CallDataFile(data_, DataFileId::kInvoiceDetail, kClose);
  if (taken) {
    Refuse("PBINVDET already holds invoices " + first + " to " + last +
           ".  Press any key to return.");
  }
}

// Every preview line goes in one operation of the file manager: what one
// delete each would leave, with one index commit.
void Extract::RemovePreviewLines() {
  const Field flag = invoice_detail::previewFlag;
  CallDataFile(data_, DataFileId::kInvoiceDetail, kOpen);
  DeleteDataFileRecords(data_, DataFileId::kInvoiceDetail, [&flag](std::string_view record) {
    // Looks at the raw record bytes, so it depends on the field's offset and on the flag being one
    // character wide.
    return record.substr(flag.offset(), flag.width) == "Y";
  });
  CallDataFile(data_, DataFileId::kInvoiceDetail, kClose);
}

// The run's lines go in as one add of the file manager: the same records
// under the same numbers as one add each, but all or none of them.
void Extract::WriteDetails(const std::vector<std::string>& lines) {
  CallDataFile(data_, DataFileId::kInvoiceDetail, kOpen);
  AddDataFileRecords(data_, DataFileId::kInvoiceDetail, lines);
  CallDataFile(data_, DataFileId::kInvoiceDetail, kClose);
}

void Extract::StoreRun(long nextNumber, const std::string& first, const std::string& last) {
  Record& parameter = data_.buffer(DataFileId::kParameter);
  CallDataFile(data_, DataFileId::kParameter, kOpen);
  // The file was closed after Run read it, so the record is read again to give the rewrite a
  // current record and to keep its other fields.
  CallDataFile(data_, DataFileId::kParameter, kReadFirst);
  parameter.Set(parameter::startingInvoiceNumber, std::to_string(nextNumber));
  CallDataFile(data_, DataFileId::kParameter, kRewriteRecord);
  CallDataFile(data_, DataFileId::kParameter, kClose);

  const OptionDate& date = options_.billingDate;
  Record& control = data_.buffer(DataFileId::kControl);
  CallDataFile(data_, DataFileId::kControl, kOpen);
  CallDataFile(data_, DataFileId::kControl, kReadFirst);
  // Stored as, for example, 00120 TO 00134 OF 03/31/96.
  control.Set(control::pendingInvoiceRun,
              first + " TO " + last + " OF " + date.month + "/" + date.day + "/" + date.year);
  control.Set(control::invoiceRunYear, date.year);
  control.Set(control::invoiceRunMonth, date.month);
  control.Set(control::invoiceRunDay, date.day);
  CallDataFile(data_, DataFileId::kControl, kRewriteRecord);
  CallDataFile(data_, DataFileId::kControl, kClose);
}

void Extract::StartInvoicePrint(const std::string& first, const std::string& last) {
  std::string options = first + last;
  if (const OptionLayout* layout = FindOptionLayout(kInvoiceProgram)) {
    const StartDate& d = ctx_.startDate;
    options = DefaultOptions(*layout, d.month + d.day + d.year);
    // The first ten characters of the option string are the two invoice numbers, such as
    // 0012000134; the rest keeps the layout's defaults. Without a layout the ten characters are
    // the whole string.
    options.replace(0, 10, first + last);
  }
  block_.reportOptions = std::string(1, kOptionsHandedBack) + options;
  // Control goes to the options program first; the invoice program is named here and in the suite
  // slot for it to find.
  block_.nextProgram = kInvoiceProgram;
  block_.suite[kSlotOptionsProgram] = kInvoiceProgram;
  block_.programName = kInvoiceProgram;
  block_.programTitle = "Print Production Billing Invoices";
  ctx_.ChainToProgram(kOptionsProgramName);
}

}  // namespace

void Ktpull2::ProgramMain(ProgramContext& ctx) {
  Extract extract(ctx);
  extract.Run();
}

void Ktpull2::LeaveByOwnExit(ProgramContext& ctx) {
  // Returns to the caller named by the block without storing anything of the run.
  ctx.ChainToProgram(ReturnProgram(ctx.block));
}

}  // namespace pb
