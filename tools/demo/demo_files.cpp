// Builds the records of every demo file except the charge master.
#include "demo_files.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "data/layout_registry.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/conversion_records.h"
#include "data/records/entry_log_records.h"
#include "data/records/invoice_records.h"
#include "data/records/month_end_records.h"
#include "data/records/report_work_records.h"
#include "data/records/shared_records.h"
#include "frame/string_helpers.h"

namespace pb::demo {

namespace {

// Turns the demo world into lists of records in memory, one DemoFile for each file with its name
// and layout. MasterFiles needs the world alone, while ActivityFiles also reads the finished
// charge slots, held by job index, so the charges must be made first. Each builder opens a file
// with File, appends blank records with Add and fills their fields. InvoiceGroups settles the
// pending invoice run for the control record, the parameter record and the invoice lines, so the
// three agree on its numbers.
DemoFile File(const std::string& name, const RecordLayout& layout) {
  return DemoFile{name, &layout, {}};
}

// Appends a blank record and returns a reference into the list. The next Add to the same file may
// move the records, so finish one before starting another. The file holds only the address of its
// layout, which must therefore live longer than the file.
Record& Add(DemoFile& file) {
  file.records.emplace_back(Record(*file.layout));
  return *file.records.back();
}

std::string Letter(char c) {
  return std::string(1, c);
}

// The jobs of each invoice of the pending run: the first forty jobs approved
// by their own record, one invoice each, and the jobs of the client approved
// as a whole, together on one multi-job invoice.
std::vector<std::vector<const DemoJob*>> InvoiceGroups(const DemoWorld& world) {
  // The position of a group sets its invoice number: single jobs come first in job order, the
  // joint invoice last. The pointers refer to the world's own jobs.
  std::vector<std::vector<const DemoJob*>> groups;
  std::vector<const DemoJob*> multi;
  // The world must have at least forty jobs.
  for (int i = 0; i < 40; ++i) {
    const DemoJob& job = world.jobs[i];
    if (job.approved) groups.push_back({&job});
    if (job.clientApproved && job.status == 'B') multi.push_back(&job);
  }
  // An empty group would use up an invoice number without any lines, and the size of the list
  // would no longer be the number of invoices.
  if (!multi.empty()) groups.push_back(multi);
  return groups;
}

// Makes a file of one record that holds the settings of the whole installation.
DemoFile Control(const DemoWorld& world) {
  DemoFile f = File("PBCONTRL", ControlLayout());
  Record& r = Add(f);
  r.Set(control::retainerCategory, "010");
  r.Set(control::timeCategoryLow, "100");
  // The range for finished services, 250 to 299, lies inside the one for time. The expense and
  // purchase ranges follow without overlap, and the retainer and advance categories 010 and 900
  // lie outside them all.
  r.Set(control::timeCategoryHigh, "299");
  r.Set(control::finishedServiceCategoryLow, "250");
  r.Set(control::finishedServiceCategoryHigh, "299");
  r.Set(control::expenseCategoryLow, "300");
  r.Set(control::expenseCategoryHigh, "499");
  r.Set(control::purchaseCategoryLow, "500");
  r.Set(control::purchaseCategoryHigh, "799");
  r.Set(control::advanceBillingCategory, "900");
  r.Set(control::hoursTotalCaption, "TOTAL HOURS THIS INVOICE ^&&&&&&");
  r.Set(control::remarkText, "PAYABLE WITHIN 30 DAYS OF THE INVOICE DATE");
  r.Set(control::discountText, "LESS 2% DISCOUNT IF PAID WITHIN 10 DAYS          ###.##");
  r.Set(control::invoiceTitle, "I N V O I C E");
  r.Set(control::currentMonth, TwoDigits(kCurrentMonth));
  r.Set(control::currentYear, std::to_string(kCurrentYear));
  r.Set(control::cancelledExpenseAccount, "5900100");
  const std::size_t invoices = InvoiceGroups(world).size();
  // The last number is the first plus the count less one: three invoices end two above the first.
  // The date in this text is the same as in the three run date fields below, so change them
  // together.
  r.Set(control::pendingInvoiceRun, std::to_string(kFirstPendingInvoice) + " TO " +
                                        std::to_string(kFirstPendingInvoice + invoices - 1) +
                                        " OF 12/24/26");
  r.Set(control::markupCaption, "PRODUCTION MARKUP");
  r.Set(control::retentionMonths, "03");
  r.Set(control::CopyName(1), "CLIENT COPY");
  r.Set(control::CopyName(2), "FILE COPY");
  r.Set(control::CopyName(3), "ACCOUNTING COPY");
  r.Set(control::cancelledPurchaseAccount, "5900200");
  // ProfitCategories must have records for 910 and 920; they are the written-off expenses and
  // purchases.
  r.Set(control::defaultProfitCategory1, "910");
  r.Set(control::defaultProfitCategory2, "920");
  r.Set(control::invoiceRunYear, "26");
  r.Set(control::invoiceRunMonth, "12");
  r.Set(control::invoiceRunDay, "24");
  return f;
}

DemoFile Categories(const DemoWorld& world) {
  DemoFile f = File("BILLCAT", BillingCategoryLayout());
  for (const DemoCategory& c : world.categories) {
    Record& r = Add(f);
    r.Set(billing_category::categoryCode, c.code);
    r.Set(billing_category::description, c.name);
    r.Set(billing_category::defaultProfitCategory, c.profitCategory);
    r.Set(billing_category::ledgerAccount, c.ledgerAccount);
    r.Set(billing_category::accrualPercent, std::to_string(c.accrualPercent));
    // Taxes are offset against an account of their own; all other kinds share 1350100, which
    // Journal also uses for its accruals.
    r.Set(billing_category::accrualOffsetAccount,
          c.kind == CategoryKind::kTax ? "2300000" : "1350100");
    r.Set(billing_category::taxFlags, c.taxFlags);
    // Only purchases carry a markup, so the five markup fields stay unset for the other kinds.
    if (c.kind == CategoryKind::kPurchase) {
      r.Set(billing_category::markupProfitCategory, "510");
      // The category code completes the account: category 520 gives 4600520, seven characters like
      // the other accounts.
      r.Set(billing_category::markupLedgerAccount, "4600" + c.code);
      r.Set(billing_category::markupAccrualPercent, "100");
      r.Set(billing_category::markupOffsetAccount, "1350510");
      r.Set(billing_category::markupTaxFlags, "YNNNNNNNNNNNNNNNNN");
    }
  }
  return f;
}

DemoFile Taxes() {
  DemoFile f = File("PBTAX", TaxLayout());
  struct Tax {
    const char *code, *name, *rate, *compound;
  };
  // Each tax names only codes that stand before it as its compound codes: B names A, and C names
  // both A and B. A new tax should keep to that order.
  for (const Tax& t :
       {Tax{"A", "STATE SALES TAX", "6.000", ""}, Tax{"B", "COUNTY SALES TAX", "1.500", "A"},
        Tax{"C", "CITY LUXURY TAX", "2.000", "AB"}}) {
    Record& r = Add(f);
    r.Set(tax::taxCode, t.code);
    r.Set(tax::taxName, t.name);
    r.Set(tax::taxRate, t.rate);
    r.Set(tax::compoundCodes, t.compound);
  }
  return f;
}

// Holds the codes that the charge texts use after @ and those used as cancel codes in
// demo_charges.cpp. Taking a record out here leaves such a code without its text.
DemoFile Shorthand() {
  DemoFile f = File("PBSHAND", ShorthandLayout());
  // The first record (lowest code) carries the lead-in character.
  const std::pair<const char*, std::string> texts[] = {
      {"00", std::string(1, kShorthandLeadIn) + " SHORTHAND LEAD-IN"},
      {"AA", "AUTHOR'S ALTERATIONS"},
      {"CE", "CLIENT ERROR - NOT BILLED"},
      {"CP", "COPY"},
      {"DU", "DUPLICATE ENTRY"},
      {"LA", "LAYOUT AND"},
      {"ME", "MEETING WITH CLIENT RE"},
      {"PH", "PHOTOGRAPHY"},
      {"PR", "PROOFREADING OF"},
      {"RV", "REVISIONS PER CLIENT"},
      {"RW", "REWORK - AGENCY ERROR"},
      {"TR", "TRAVEL TO"},
      {"WO", "WRITTEN OFF BY ACCT EXEC"},
  };
  // Records are added in the order of the table, so the table itself has to stay sorted by code,
  // with 00 in front.
  for (const auto& [code, text] : texts) {
    Record& r = Add(f);
    r.Set(shorthand::shorthandCode, code);
    r.Set(shorthand::shorthandText, text);
  }
  return f;
}

// Other builders name these codes directly: 510 for purchase markup and 910 and 920 as defaults in
// the control record.
DemoFile ProfitCategories() {
  DemoFile f = File("PRCAT", ProfitCategoryLayout());
  const std::pair<const char*, const char*> names[] = {
      {"100", "CREATIVE SERVICES"},      {"200", "PRODUCTION SERVICES"},
      {"300", "MEDIA SERVICES"},         {"400", "EXPENSE RECOVERIES"},
      {"500", "OUTSIDE PURCHASES"},      {"510", "PURCHASE MARKUP"},
      {"900", "RETAINERS AND ADVANCES"}, {"910", "WRITTEN-OFF EXPENSES"},
      {"920", "WRITTEN-OFF PURCHASES"},
  };
  for (const auto& [code, name] : names) {
    Record& r = Add(f);
    r.Set(profit_category::profitCategoryCode, code);
    r.Set(profit_category::profitCategoryName, name);
  }
  return f;
}

DemoFile Employees(const DemoWorld& world) {
  DemoFile f = File("EMPLOYEE", EmployeeLayout());
  for (const DemoEmployee& e : world.employees) {
    Record& r = Add(f);
    r.Set(employee::employeeCode, e.code);
    r.Set(employee::employeeName, e.name);
    // The three billing rates and then the cost rate, all kept in cents and written as decimal
    // amounts. Time charges are costed by the hour from this same cost rate.
    r.Set(employee::reserved39, CentsText(e.rateCents[0]));
    r.Set(employee::reserved45, CentsText(e.rateCents[1]));
    r.Set(employee::reserved51, CentsText(e.rateCents[2]));
    r.Set(employee::reserved57, CentsText(e.costCents));
  }
  return f;
}

DemoFile Rates(const DemoWorld& world) {
  DemoFile f = File("PBRATES", RateLayout());
  for (const DemoCategory& c : world.categories) {
    // Only categories charged by the hour have rates; expenses, purchases and taxes get no record.
    if (c.kind != CategoryKind::kTime && c.kind != CategoryKind::kFinishedService) continue;
    Record& r = Add(f);
    r.Set(rate::reserved1, "C");
    r.Set(rate::billingCategory, c.code);
    r.Set(rate::reserved16, CentsText(c.rateCents[0]));
    r.Set(rate::reserved22, CentsText(c.rateCents[1]));
    r.Set(rate::reserved28, CentsText(c.rateCents[2]));
  }
  return f;
}

DemoFile Clients(const DemoWorld& world) {
  DemoFile f = File("CLIENT", ClientLayout());
  // The position in the list picks the special cases, once in every ten clients: 4 has invoice
  // options, 6 no remark and 7 the no-charge switch. Client 14 is like client 4.
  for (std::size_t i = 0; i < world.clients.size(); ++i) {
    const DemoClient& c = world.clients[i];
    Record& r = Add(f);
    r.Set(client::clientCode, c.code);
    r.Set(client::name, c.name);
    r.Set(client::addressLine1, c.address[0]);
    r.Set(client::addressLine2, c.address[1]);
    r.Set(client::addressLine3, c.address[2]);
    r.Set(client::attention, c.attention);
    r.Set(client::markupPercent, c.markupPercent);
    if (i % 10 == 7) r.Set(client::noChargeSwitch, "Y");
    r.Set(client::taxExempt, c.taxExempt ? "Y" : "N");
    r.Set(client::billingMethod, Letter(c.billingMethod));
    if (i % 10 == 4) {
      r.Set(client::invoiceOption1, "B");
      r.Set(client::invoiceOption2, "1");
    }
    r.Set(client::remark, i % 10 == 6 ? "" : "NET 30 DAYS - THANK YOU");
    r.Set(client::taxFlags, c.taxFlags);
    r.Set(client::attention2, "ACCOUNTS PAYABLE");
  }
  return f;
}

// A month of zero means that there is no date, and all three fields stay unset instead of holding
// zeros. Jobs that are not completed depend on this.
void SetDateParts(Record& r, Field month, Field day, Field year, int m, int d, int y) {
  if (m == 0) return;
  r.Set(month, TwoDigits(m));
  r.Set(day, TwoDigits(d));
  r.Set(year, TwoDigits(y));
}

DemoFile Jobs(const DemoWorld& world) {
  DemoFile f = File("JOB", JobLayout());
  for (const DemoJob& j : world.jobs) {
    const DemoClient& c = world.clients[j.clientIndex];
    // The same remainder as ChargeMaker::Kind, so a job's settings here and its special charges go
    // by one number. Job 57 has k = 17 and is tax exempt.
    const int k = j.index % 40;
    Record& r = Add(f);
    r.Set(job::clientCode, j.clientCode);
    r.Set(job::jobNumber, j.number);
    r.Set(job::accountExecutiveCode, j.accountExecutive);
    if (k % 4 == 1) r.Set(job::statementDescription, "PROFESSIONAL SERVICES - " + j.title);
    r.Set(job::title, j.title);
    // At most 32 characters of the name are taken, to leave room for the words after it; a shorter
    // name is used whole.
    r.Set(job::secondTitle, c.name.substr(0, 32) + " 2026 PROGRAM");
    // The remainder holds the number between 5100 and 9999, always four digits.
    if (k % 3 != 2) r.Set(job::orderNumber, "PO-" + std::to_string(5100 + j.index % 4900));
    if (k % 8 == 6) {
      r.Set(job::attention, "Mr. Theo Lindgren, Marketing");
      r.Set(job::attention2, "Brand Manager");
    }
    // Bills the job to the client two places further on, so a job of this kind needs two more
    // clients after its own in the list.
    if (k == 28) r.Set(job::billToClientCode, world.clients[j.clientIndex + 2].code);
    r.Set(job::printJobToDate, k % 2 == 0 ? "Y" : "N");
    r.Set(job::invoiceMessage, Letter(j.invoiceMessage));
    r.Set(job::markupPercent, j.markupPercent);
    r.Set(job::billTimeBy, Letter(j.billTimeBy));
    SetDateParts(r, job::openedMonth, job::openedDay, job::openedYear, j.openedMonth, j.openedDay,
                 j.openedYear);
    SetDateParts(r, job::completedMonth, job::completedDay, job::completedYear, j.completedMonth,
                 j.completedDay, j.completedYear);
    r.Set(job::jobStatus, Letter(j.status));
    r.Set(job::lastUpdateMonth, TwoDigits(j.lastUpdateMonth));
    r.Set(job::reserved230, "15");
    r.Set(job::lastUpdateYear, TwoDigits(j.lastUpdateYear));
    r.Set(job::taxExempt, k == 17 ? "Y" : "N");
    if (j.status == 'I') r.Set(job::invoiceStatus, "I");
    // The state is written only for jobs that also get a record from JobTexts, so the two files
    // agree on which jobs have a text.
    if (j.hasJobText) r.Set(job::jobTextState, Letter(j.jobTextState));
    if (j.jobTextState == 'D') r.Set(job::savedJobTextState, "N");
    r.Set(job::taxFlags, "YYYNNNNNNNNNNNNNNN");
    if (k == 21) r.Set(job::summaryInvoiceFlag, "Y");
  }
  return f;
}

DemoFile Approvals(const DemoWorld& world) {
  DemoFile f = File("PBOKJOBS", ApprovedJobLayout());
  auto approve = [&](const std::string& client, const std::string& number, const char* op,
                     int day) {
    Record& r = Add(f);
    r.Set(approved_job::clientCode, client);
    r.Set(approved_job::jobNumber, number);
    r.Set(approved_job::operatorCode, op);
    r.Set(approved_job::approvedYear, "26");
    r.Set(approved_job::approvedMonth, "12");
    r.Set(approved_job::approvedDay, TwoDigits(day));
  };
  for (const DemoJob& j : world.jobs) {
    // A whole client is approved by one record with an empty job number. Clients have four jobs in
    // a row, so testing the first of each four writes that record once and not four times.
    if (j.index % 4 == 0 && j.clientApproved) approve(j.clientCode, "", "JCL", 22);
    // Even jobs are approved by ADM and odd ones by JCL, on day 21, 22 or 23. Job 5 gives JCL and
    // day 21 + 2 = 23.
    if (j.approved)
      approve(j.clientCode, j.number, j.index % 2 == 0 ? "ADM" : "JCL", 21 + j.index % 3);
  }
  return f;
}

DemoFile Estimates(const DemoWorld& world) {
  DemoFile f = File("JEBILEST", JobEstimateLayout());
  for (const DemoJob& j : world.jobs) {
    if (j.status == 'I' || j.index % 3 == 1) continue;
    auto add = [&](const std::string& category, long long amount, long hours) {
      Record& r = Add(f);
      r.Set(job_estimate::clientCode, j.clientCode);
      r.Set(job_estimate::billingCategory, category);
      // Zero hours mark an estimate by amount alone.
      if (hours > 0) r.Set(job_estimate::estimateQuantity, std::to_string(hours) + ".00");
      r.Set(job_estimate::estimateAmount, CentsText(amount));
      r.Set(job_estimate::jobNumber, j.number);
    };
    const DemoCategory& time = world.Category(j.timeCategories[0]);
    const long hours = 30 + j.index % 50;
    // Hours times a rate in cents gives cents. Job 8 has 30 + 8 = 38 hours, an expense estimate of
    // 300.00 and a purchase estimate of 5000.00.
    add(time.code, hours * time.rateCents[0], hours);
    add(j.expenseCategories[0], 25000 + (j.index % 7) * 5000, 0);
    add(j.purchaseCategories[1], 300000 + (j.index % 11) * 25000, 0);
    // This is 6 percent of the purchase estimate above: 18000 of 300000, and 1500 of each step of
    // 25000. Change the two lines together.
    if (j.index % 6 == 0) add("997", 18000 + (j.index % 11) * 1500, 0);
  }
  return f;
}

DemoFile Parameter(const DemoWorld& world) {
  DemoFile f = File("CVPARM", ParameterLayout());
  Record& r = Add(f);
  r.Set(parameter::reserved1, "PB");
  r.Set(parameter::reserved3, "2026");
  r.Set(parameter::reserved7, "V01");
  // The first number after the pending run. With three invoices it is three above the first
  // pending number, one past the last that the control record names.
  r.Set(parameter::startingInvoiceNumber,
        std::to_string(kFirstPendingInvoice + InvoiceGroups(world).size()));
  return f;
}

DemoFile JobTexts(const DemoWorld& world) {
  DemoFile f = File("JOBTEXT", JobTextLayout());
  for (const DemoJob& j : world.jobs) {
    // Jobs without a text get no record at all, not an empty one.
    if (!j.hasJobText) continue;
    Record& r = Add(f);
    r.Set(job_text::clientCode, j.clientCode);
    r.Set(job_text::jobNumber, j.number);
    r.Set(job_text::TextLine(1), " PROJECT: " + j.title);
    r.Set(job_text::TextLine(2),
          "^INTERNAL: ARTWORK FILES ON SERVER VOLUME 4, FOLDER " + j.clientCode);
    r.Set(job_text::TextLine(3), " CAMPAIGN PERIOD JANUARY THROUGH MARCH 2027");
    r.Set(job_text::TextLine(4), " ESTIMATE APPROVED BY CLIENT 11/18/26");
    r.Set(job_text::TextLine(5), "X");
    r.Set(job_text::TextLine(6), " QUESTIONS ON THIS INVOICE: CALL 555-0142");
  }
  return f;
}

// --- Activity --------------------------------------------------------------

struct CategoryTotal {
  long long quantity = 0;  // hundredths
  // In cents. For purchases this is the amount before markup.
  long long amount = 0;
  // Kept apart because the client's billing method decides only later whether it joins the amount
  // or gets its own line.
  long long markup = 0;
};

// Rounds because decimal amounts are not exact in floating point: 1.15 * 100 comes out just below
// 115, and cutting it off would lose a cent. Used on hours it gives hundredths of an hour.
long long Cents(const Record& r, Field f) {
  return std::llround(r.GetNumber(f) * 100);
}

DemoFile InvoiceDetails(const DemoWorld& world,
                        const std::vector<std::vector<RecordSlot>>& charges) {
  DemoFile f = File("PBINVDET", InvoiceDetailLayout());
  int number = kFirstPendingInvoice;
  // Set outside both loops, so one discount line is written for the whole run and not one for each
  // invoice.
  bool discountGiven = false;
  for (const auto& group : InvoiceGroups(world)) {
    // Drawn once for each group, so all jobs of a joint invoice share the number. The groups come
    // in the same order as in the control record.
    const std::string invoice = std::to_string(number++);
    const bool multi = group.size() > 1;
    for (const DemoJob* j : group) {
      const DemoClient& client = world.clients[j->clientIndex];
      // The map keeps categories in order of their codes, and the invoice lines below come out in
      // that order.
      std::map<std::string, CategoryTotal> totals;
      std::map<std::string, long long> prior;
      long long retainer = 0, advance = 0;
      // The charges are looked up by the job's index, so the outer list must have an entry for
      // every job, in the order of the world.
      for (const RecordSlot& slot : charges[j->index]) {
        if (!slot) continue;
        const Record& r = *slot;
        const std::string category = r.Get(charge::billingCategory);
        const auto type = ChargeTypeFromText(r.Get(charge::recordType));
        const char status = r.Get(charge::billingStatus)[0];
        // Earlier billings, retainers and advances are taken before the status test below. Their
        // records carry no billing status, so that test would drop them.
        if (type == ChargeType::kHistory)
          prior[category] += Cents(r, charge::history::historyAmount);
        // Year and month joined as six digits sort as text in the order of time, and both ends
        // count. A term from 202607 to 202706 holds 202612; one that starts at 202707 does not.
        if (type == ChargeType::kRetainer && r.Get(charge::retainer::retainerBilledFlag) == "N" &&
            r.Get(charge::retainer::startYear) + r.Get(charge::retainer::startMonth) <= "202612" &&
            r.Get(charge::retainer::endYear) + r.Get(charge::retainer::endMonth) >= "202612") {
          retainer += Cents(r, charge::retainer::amount);
        }
        if (type == ChargeType::kAdvanceBilling && r.Get(charge::advance::advanceBilledFlag) == "N")
          advance += Cents(r, charge::advance::amount);
        // Only charges to be billed go on, and never quotes, whose amounts are no work done. Held,
        // cancelled and applied charges end here too.
        if (status != 'B' || IsQuoteRecord(r.bytes())) continue;
        CategoryTotal& t = totals[category];
        if (type == ChargeType::kTime) {
          t.quantity += Cents(r, charge::time::hours);
          t.amount += Cents(r, charge::time::billingAmount);
        } else if (type == ChargeType::kMiscellaneousExpense) {
          t.amount += Cents(r, charge::expense::amount);
        } else if (type == ChargeType::kOutsidePurchase) {
          t.amount += Cents(r, charge::purchase::amount);
          t.markup += Cents(r, charge::purchase::markupAmount);
        }
      }
      // Adds one invoice line with the fields common to all lines. A space for class, group or
      // kind leaves that field unset. The reference returned holds only until the next line is
      // added, so amounts are filled in at once.
      auto line = [&](const std::string& category, const std::string& text, char group, char kind,
                      char lineClass) -> Record& {
        Record& r = Add(f);
        r.Set(invoice_detail::clientCode, j->clientCode);
        r.Set(invoice_detail::jobNumber, j->number);
        r.Set(invoice_detail::billingCategory, category);
        r.Set(invoice_detail::description, text);
        if (lineClass != ' ') r.Set(invoice_detail::lineClass, Letter(lineClass));
        if (group != ' ') r.Set(invoice_detail::lineGroup, Letter(group));
        if (kind != ' ') r.Set(invoice_detail::recordKind, Letter(kind));
        r.Set(invoice_detail::invoiceNumber, invoice);
        if (multi) r.Set(invoice_detail::multiJobFlag, "Y");
        return r;
      };
      // The third amount is the total to date: 2500.00 now after 27500.00 before gives 30000.00.
      auto amounts = [&](Record& r, long long amount, long long before) {
        r.SetRightAligned(invoice_detail::lineAmount, CentsText(amount));
        r.SetRightAligned(invoice_detail::priorAmount, CentsText(before));
        r.SetRightAligned(invoice_detail::secondAmount, CentsText(before + amount));
      };
      // On a joint invoice each job opens with this line, before its own categories.
      if (multi) line("   ", "", ' ', invoice_record_kind::kJobSummary, ' ');
      if (retainer != 0) {
        Record& r = line("010", "MONTHLY RETAINER - DECEMBER 2026", 'R',
                         invoice_record_kind::kTextBelowAmount, ' ');
        // A category without history is not in the map, and looking it up gives zero.
        amounts(r, retainer, prior["010"]);
      }
      long long hours = 0, markup = 0;
      for (const auto& [category, t] : totals) {
        const DemoCategory& cat = world.Category(category);
        const bool time =
            cat.kind == CategoryKind::kTime || cat.kind == CategoryKind::kFinishedService;
        const bool purchase = cat.kind == CategoryKind::kPurchase;
        // With method C the client sees one marked-up figure: 1000.00 with 176.50 markup is billed
        // as 1176.50. With any other method the line shows 1000.00 and the markup is gathered
        // below.
        const long long billed =
            t.amount + (purchase && client.billingMethod == 'C' ? t.markup : 0);
        Record& r = line(category, cat.name, time ? 'T' : (purchase ? 'P' : 'M'),
                         multi ? invoice_record_kind::kAllJobs : invoice_record_kind::kSummable,
                         time ? '1' : (purchase ? '3' : '2'));
        if (time) r.SetRightAligned(invoice_detail::lineQuantity, CentsText(t.quantity));
        amounts(r, billed, prior[category]);
        // Needs no test for time, because the quantity stays zero for expenses and purchases.
        hours += t.quantity;
        if (purchase && client.billingMethod != 'C') markup += t.markup;
      }
      // The markup of all purchase categories of the job goes on one line, under its first
      // purchase category. Nothing is written for method C, where the sum stays zero.
      if (markup != 0)
        amounts(line(j->purchaseCategories[0], "", 'P', invoice_record_kind::kMarkupCaption, '3'),
                markup, 0);
      if (hours != 0) {
        Record& r = line("000", "TOTAL HOURS", 'T', invoice_record_kind::kSummable, ' ');
        r.SetRightAligned(invoice_detail::lineQuantity, CentsText(hours));
      }
      if (advance != 0) {
        Record& r = line("900", "ADVANCE BILLING ON ESTIMATE", 'A', ' ', ' ');
        amounts(r, advance, 0);
      }
      // Every job gets this line, even one with nothing to bill.
      line("   ", "@ME FINAL APPROVAL OF THE MATERIALS INVOICED", ' ', invoice_record_kind::kText,
           ' ');
      if (!discountGiven) {
        discountGiven = true;
        Record& r =
            line("   ", "PROMPT PAYMENT DISCOUNT", ' ', invoice_record_kind::kDiscount, ' ');
        r.SetRightAligned(invoice_detail::lineAmount, "25.00");
      }
    }
  }
  return f;
}

// The log keeps the charge's full bytes, so it still shows the charge as it was when the master
// record has changed or gone.
Record LogEntry(char action, const Record& charge) {
  Record r(EntryLogLayout());
  r.Set(entry_log::entryAction, Letter(action));
  r.Set(entry_log::chargeImage, charge.bytes());
  return r;
}

// The charge as it was before a status change: the old status, no stamp and
// no cancel code.
Record Before(const Record& after, char oldStatus) {
  // Works on a copy, so the charge passed in keeps its new state.
  Record before = after;
  before.Set(charge::billingStatus, Letter(oldStatus));
  for (Field f : {charge::changedYear, charge::changedMonth, charge::changedDay,
                  charge::changedHour, charge::changedMinute})
    before.Set(f, "");
  // Each charge type has a cancel code field of its own, so the type decides which one is cleared.
  // The type is read from the record itself and does not change with the status.
  const auto type = ChargeTypeFromText(after.Get(charge::recordType));
  if (type == ChargeType::kTime) before.Set(charge::time::cancelCode, "");
  if (type == ChargeType::kMiscellaneousExpense) before.Set(charge::expense::cancelCode, "");
  if (type == ChargeType::kOutsidePurchase) before.Set(charge::purchase::cancelCode, "");
  return before;
}

// Returns pointers into the slots, in their order, so the slots must stay in place while the
// result is used. Without a type it takes time, expenses and purchases alike.
std::vector<const Record*> ChargesOf(const std::vector<RecordSlot>& slots, char status,
                                     std::optional<ChargeType> type = std::nullopt) {
  std::vector<const Record*> found;
  for (const RecordSlot& s : slots) {
    if (!s || IsQuoteRecord(s->bytes()) || s->Get(charge::billingStatus)[0] != status) continue;
    const auto t = ChargeTypeFromText(s->Get(charge::recordType));
    // Depends on the order of the enumeration, in which the ordinary charge types come no later
    // than kOutsidePurchase. A record whose type cannot be read is left out.
    if (!t || *t > ChargeType::kOutsidePurchase || (type && t != type)) continue;
    found.push_back(&*s);
  }
  return found;
}

DemoFile EntryLog(const std::string& operatorCode, const std::vector<RecordSlot>& slots) {
  DemoFile f = File("PBLOG" + operatorCode, EntryLogLayout());
  const auto added = ChargesOf(slots, 'B');
  // Logs at most five new charges, fewer if the job has fewer.
  for (std::size_t i = 0; i < added.size() && i < 5; ++i)
    f.records.emplace_back(LogEntry('A', *added[i]));
  // A change takes two entries, F with the charge before it and T with the charge after it, in
  // that order. The loop stops after the first cancelled charge and writes nothing if there is
  // none.
  for (const Record* c : ChargesOf(slots, 'C')) {
    f.records.emplace_back(LogEntry('F', Before(*c, 'B')));
    f.records.emplace_back(LogEntry('T', *c));
    break;
  }
  const auto removed = ChargesOf(slots, 'N');
  if (!removed.empty()) {
    // A copy, because the new serial number must not reach the charge itself, which stays in the
    // master.
    Record gone = *removed.front();
    gone.Set(charge::serialNumber, "99990");  // no longer in the charge master
    f.records.emplace_back(LogEntry('D', gone));
  }
  return f;
}

DemoFile TimeAdjustments(const std::vector<std::vector<RecordSlot>>& charges) {
  DemoFile f = File("PBTIMADJ", TimeAdjustmentLayout());
  for (const auto& slots : charges) {
    for (const Record* c : ChargesOf(slots, 'C', ChargeType::kTime)) {
      // Each charge adds two records, so the limit of 12 is reached after six charges and no pair
      // is split. Later charges are still looked at but add nothing.
      if (c->Get(charge::time::timeHistoryFlag) != "Y" || f.records.size() >= 12) continue;
      // The images stand in the same order as the actions: F goes with the charge before the
      // change, T with the one after it.
      const Record images[] = {Before(*c, 'B'), *c};
      const char* actions[] = {"F", "T"};
      for (int k = 0; k < 2; ++k) {
        Record& r = Add(f);
        r.Set(time_adjustment::entryAction, actions[k]);
        // The charge's bytes are split in two: the first 30 are the header, and the 107 from
        // offset 30 on are the time fields. These numbers must follow the charge layout if it
        // changes.
        r.Set(time_adjustment::chargeHeader, images[k].bytes().substr(0, 30));
        r.Set(time_adjustment::timeFields, images[k].bytes().substr(30, 107));
      }
    }
  }
  return f;
}

DemoFile Journal(const DemoWorld& world) {
  DemoFile f = File("PBGLJRL", JournalLineLayout());
  // Five bytes of FF take the place of a journal number on accrual lines. Strings compare bytes as
  // unsigned, so these sort after any reference in plain text.
  const std::string accrual(5, '\xFF');
  auto add = [&](const std::string& account, const std::string& period, const DemoJob& j,
                 const std::string& reference, const std::string& first, const std::string& accrued,
                 const std::string& reversal) {
    Record& r = Add(f);
    r.Set(journal_line::ledgerAccount, account);
    // The period comes as one text of four digits: 2612 is stored as year 26 and month 12.
    r.Set(journal_line::periodYear, period.substr(0, 2));
    r.Set(journal_line::periodMonth, period.substr(2, 2));
    r.Set(journal_line::clientCode, j.clientCode);
    r.Set(journal_line::jobNumber, j.number);
    r.Set(journal_line::reference, reference);
    r.Set(journal_line::firstAmount, first);
    r.Set(journal_line::accruedAmount, accrued);
    r.Set(journal_line::reversalAmount, reversal);
  };
  const std::string zero(kNewJournalFirstAmount);
  // November's month end: the accruals to reverse in December.
  for (int i = 0; i < 40; i += 5) {
    const DemoJob& j = world.jobs[i];
    const DemoCategory& cat = world.Category(j.timeCategories[0]);
    // Every job gets a different amount, so its lines can be told apart: job 5 has 42000 + 5 *
    // 1375 = 48875 cents, or 488.75.
    const long long amount = 42000 + i * 1375;
    // The two lines of a pair cancel out, minus on the category's account and plus on 1350100, so
    // the journal stays in balance. Keep them together when adding accruals.
    add(cat.ledgerAccount, "2612", j, accrual, zero, "0.00", CentsText(-amount));
    add("1350100", "2612", j, accrual, zero, "0.00", CentsText(amount));
  }
  // A mid-month accrual of December, and lines posted elsewhere in the suite.
  add("4100110", "2612", world.jobs[1], accrual, zero, "125.00", "0.00");
  add("1350100", "2612", world.jobs[1], accrual, zero, "-125.00", "0.00");
  add("4300310", "2612", world.jobs[2], "JE114", "1500.00", "0.00", "0.00");
  add("4300320", "2612", world.jobs[6], "JE000", zero, "0.00", "0.00");
  // Falls in the period after the others, which gives the file a line that December's work should
  // leave out.
  add("4100100", "2701", world.jobs[0], "JE201", "980.00", "0.00", "0.00");
  // The lines were added case by case, so they are put in key order here: the four bytes from
  // offset 7, then the first seven, then the thirteen from offset 11. The comparison reads each
  // slot directly, so every slot must hold a record.
  std::sort(f.records.begin(), f.records.end(), [](const RecordSlot& a, const RecordSlot& b) {
    const std::string& x = a->bytes();
    const std::string& y = b->bytes();
    return x.substr(7, 4) + x.substr(0, 7) + x.substr(11, 13) <
           y.substr(7, 4) + y.substr(0, 7) + y.substr(11, 13);
  });
  return f;
}

DemoFile LedgerInterface() {
  DemoFile f = File("PB2GL", LedgerInterfaceLayout());
  struct Line {
    const char *account, *period, *first, *second;
  };
  // The lines balance: 3841.25 in the first amount equals 2211.50 plus 1629.75 in the second.
  for (const Line& l :
       {Line{"1350100", "2611", "3841.25", "0.00"}, Line{"4100100", "2611", "0.00", "2211.50"},
        Line{"4100110", "2611", "0.00", "1629.75"}}) {
    Record& r = Add(f);
    r.Set(ledger_interface::ledgerAccount, l.account);
    r.Set(ledger_interface::periodYear, std::string(l.period).substr(0, 2));
    r.Set(ledger_interface::periodMonth, std::string(l.period).substr(2, 2));
    r.SetRightAligned(ledger_interface::firstAmount, l.first);
    r.SetRightAligned(ledger_interface::secondAmount, l.second);
  }
  return f;
}

}  // namespace

// Each builder reads only the world and changes nothing in it, so the order here affects just the
// order of the result.
std::vector<DemoFile> MasterFiles(const DemoWorld& world) {
  std::vector<DemoFile> files;
  files.push_back(Control(world));
  files.push_back(Categories(world));
  files.push_back(Taxes());
  files.push_back(Shorthand());
  files.push_back(ProfitCategories());
  files.push_back(Employees(world));
  files.push_back(Rates(world));
  files.push_back(Clients(world));
  files.push_back(Jobs(world));
  files.push_back(Approvals(world));
  files.push_back(Estimates(world));
  files.push_back(Parameter(world));
  files.push_back(JobTexts(world));
  return files;
}

std::vector<DemoFile> ActivityFiles(const DemoWorld& world,
                                    const std::vector<std::vector<RecordSlot>>& charges) {
  std::vector<DemoFile> files;
  files.push_back(InvoiceDetails(world, charges));
  // The two operators get the charges of jobs 0 and 4, so the list needs at least five jobs. Their
  // codes become part of the file names, PBLOGADM and PBLOGJCL.
  files.push_back(EntryLog("ADM", charges[0]));
  files.push_back(EntryLog("JCL", charges[4]));
  files.push_back(TimeAdjustments(charges));
  files.push_back(Journal(world));
  files.push_back(LedgerInterface());
  return files;
}

}  // namespace pb::demo
