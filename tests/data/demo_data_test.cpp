// The demo company's data files (demo/data/NAME.txt): every line reads back
// through its layout to the same line, the records refer to each other
// soundly, amounts agree to the cent, and each program finds work in them.
//
// The demo keeps the rates of time where the generator puts them: a time
// category's rates 1-3 at PBRATES positions 16, 22, 28; an employee's rates
// 1-3 and cost rate at EMPLOYEE positions 39, 45, 51, 57.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/layout_registry.h"
#include "data/record_text.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/conversion_records.h"
#include "data/records/entry_log_records.h"
#include "data/records/invoice_records.h"
#include "data/records/month_end_records.h"
#include "data/records/report_work_records.h"
#include "data/records/shared_records.h"

namespace pb {
namespace {

using Slot = std::optional<Record>;

// Holds the demo files in two forms that the tests share: the raw lines, and the records parsed
// from them. Demo() loads both once, and Records, Present and Keys hand out views of them to the
// tests. A slot without a record stands for a line reading "deleted" or for one that did not
// parse, so slot numbers match line numbers. The first test checks the text itself, the next two
// check references and amounts between files, and the last collects facts and compares them with a
// list.
struct DemoData {
  std::map<std::string, std::vector<std::string>> lines;
  std::map<std::string, std::vector<Slot>> records;
};

// The static is filled on first use and lives until the program ends, which is why the helpers can
// return references and pointers into it. Loading makes no test assertions: problems are left in
// the data for the round-trip test to report.
const DemoData& Demo() {
  static const DemoData data = [] {
    DemoData d;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(PB_SOURCE_DIR) + "/demo/data")) {
      if (entry.path().extension() != ".txt") continue;
      const std::string name = entry.path().stem().string();
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) d.lines[name].push_back(line);
      const RecordLayout* layout = LayoutForFile(name);
      if (layout == nullptr) continue;  // reported by the round-trip test
      // Indexing by name creates an entry even for a file without lines, so an empty file is still
      // seen, and rejected, by the round-trip test.
      for (const std::string& line : d.lines[name]) {
        if (line == "deleted") {
          d.records[name].push_back(std::nullopt);
        } else {
          try {
            d.records[name].push_back(ParseRecord(*layout, line));
          } catch (const RecordTextError&) {
            d.records[name].push_back(std::nullopt);  // reported by the round-trip test
          }
        }
      }
    }
    return d;
  }();
  return data;
}

// An unknown file name gives an empty list and not an error, so a loop over a missing file passes
// without checking anything. Tests that need a file to be there must say so separately. The static
// empty vector gives the returned reference something lasting to point to.
const std::vector<Slot>& Records(const std::string& file) {
  static const std::vector<Slot> none;
  auto it = Demo().records.find(file);
  return it == Demo().records.end() ? none : it->second;
}

// Leaves out the empty slots but keeps the order of the lines. The pointers stay valid after the
// returned vector is gone, because they point into Demo().
std::vector<const Record*> Present(const std::string& file) {
  std::vector<const Record*> out;
  for (const Slot& s : Records(file)) {
    if (s) out.push_back(&*s);
  }
  return out;
}

long long Cents(const Record& r, Field f) {
  return std::llround(r.GetNumber(f) * 100);
}

// Empty when the record type is not a known one. Comparing the empty result with a ChargeType is
// simply false, so such a record passes by the checks for particular types.
std::optional<ChargeType> TypeOf(const Record& charge) {
  return ChargeTypeFromText(charge.Get(charge::recordType));
}

char StatusOf(const Record& charge) {
  return charge.Get(charge::billingStatus)[0];
}

// Joins two fields without a separator, which stays unambiguous because fields have a fixed width:
// "C001" and "0001" give "C0010001". Lookups must join the same fields in the same order. Repeated
// keys collapse into one, and the set is sorted, which the range checks in the last test rely on.
std::set<std::string> Keys(const std::string& file, Field a, std::optional<Field> b = {}) {
  std::set<std::string> keys;
  for (const Record* r : Present(file)) keys.insert(r->Get(a) + (b ? r->Get(*b) : ""));
  return keys;
}

TEST(DemoData, EveryLineReadsBackToTheSameLine) {
  // A lower limit on the number of files, so that an empty or partly filled demo directory does
  // not pass.
  ASSERT_GE(Demo().lines.size(), 19u);
  for (const auto& [name, lines] : Demo().lines) {
    const RecordLayout* layout = LayoutForFile(name);
    ASSERT_NE(layout, nullptr) << name;
    ASSERT_FALSE(lines.empty()) << name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string where = name + " line " + std::to_string(i + 1);
      if (lines[i] == "deleted") {
        EXPECT_EQ(name, "PBMASTER") << where;  // only the charge master has deleted records
        continue;
      }
      try {
        // Comparing with the original line demands more than a successful parse: the file must be
        // written exactly as DumpRecord would write it.
        EXPECT_EQ(DumpRecord(ParseRecord(*layout, lines[i])), lines[i]) << where;
      } catch (const RecordTextError& e) {
        ADD_FAILURE() << where << ": " << e.what();
      }
    }
  }
}

TEST(DemoData, RecordsReferToRecordsThatExist) {
  const auto clients = Keys("CLIENT", client::clientCode);
  const auto jobs = Keys("JOB", job::clientCode, job::jobNumber);
  const auto categories = Keys("BILLCAT", billing_category::categoryCode);
  const auto employees = Keys("EMPLOYEE", employee::employeeCode);
  const auto profit = Keys("PRCAT", profit_category::profitCategoryCode);
  const auto shorthand = Keys("PBSHAND", shorthand::shorthandCode);

  std::set<std::string> chargeKeys;
  for (const Record* c : Present("PBMASTER")) {
    const std::string key = c->Get(charge::clientCode) + c->Get(charge::jobNumber);
    EXPECT_TRUE(clients.count(c->Get(charge::clientCode))) << key;
    EXPECT_TRUE(jobs.count(key)) << key;
    EXPECT_TRUE(categories.count(c->Get(charge::billingCategory))) << key;
    // The first 17 bytes must differ between any two charges; insert reports false when they were
    // there already.
    EXPECT_TRUE(chargeKeys.insert(c->bytes().substr(0, 17)).second) << "repeated key " << key;
    EXPECT_NE(c->Get(charge::serialNumber), kEstimateSerial);
    // The fields below belong to the time layout, so other charge types are kept out. Quote
    // records are kept out as well, even when their type is time.
    if (TypeOf(*c) == ChargeType::kTime && !IsQuoteRecord(c->bytes())) {
      EXPECT_TRUE(employees.count(c->Get(charge::time::employeeCode))) << key;
      EXPECT_TRUE(profit.count(c->Get(charge::time::profitCategory))) << key;
      // A cancel code is optional, but when present it must be one of the codes in PBSHAND.
      if (!c->IsBlank(charge::time::cancelCode)) {
        EXPECT_TRUE(shorthand.count(c->Get(charge::time::cancelCode))) << key;
      }
      // Time that names a job it came from must name one that exists; a blank client code means
      // there is none to check.
      if (!c->IsBlank(charge::time::fromClientCode)) {
        EXPECT_TRUE(
            jobs.count(c->Get(charge::time::fromClientCode) + c->Get(charge::time::fromJobNumber)))
            << key;
      }
    }
  }
  for (const Record* j : Present("JOB")) {
    EXPECT_TRUE(clients.count(j->Get(job::clientCode)));
    EXPECT_TRUE(employees.count(j->Get(job::accountExecutiveCode)));
    if (!j->IsBlank(job::billToClientCode)) {
      EXPECT_TRUE(clients.count(j->Get(job::billToClientCode)));
    }
  }
  for (const Record* a : Present("PBOKJOBS")) {
    if (a->IsBlank(approved_job::jobNumber)) {
      EXPECT_TRUE(clients.count(a->Get(approved_job::clientCode)));  // the whole client
    } else {
      EXPECT_TRUE(jobs.count(a->Get(approved_job::clientCode) + a->Get(approved_job::jobNumber)));
    }
  }
  for (const Record* e : Present("JEBILEST")) {
    EXPECT_TRUE(jobs.count(e->Get(job_estimate::clientCode) + e->Get(job_estimate::jobNumber)));
    EXPECT_TRUE(categories.count(e->Get(job_estimate::billingCategory)));
  }
  for (const Record* t : Present("JOBTEXT"))
    EXPECT_TRUE(jobs.count(t->Get(job_text::clientCode) + t->Get(job_text::jobNumber)));
  for (const Record* l : Present("PBINVDET")) {
    EXPECT_TRUE(jobs.count(l->Get(invoice_detail::clientCode) + l->Get(invoice_detail::jobNumber)));
    const std::string category = l->Get(invoice_detail::billingCategory);
    // These two values are not looked up as categories. Lines with "000" carry an invoice's hours
    // for a job, which the next test adds up.
    if (category != "000" && category != "   ") {
      EXPECT_TRUE(categories.count(category)) << category;
    }
  }
  for (const std::string log : {"PBLOGADM", "PBLOGJCL"}) {
    for (const Record* e : Present(log))
      EXPECT_TRUE(jobs.count(e->Get(entry_log::ChargeField(charge::clientCode)) +
                             e->Get(entry_log::ChargeField(charge::jobNumber))));
  }
  for (const Record* c : Present("BILLCAT")) {
    if (!c->IsBlank(billing_category::defaultProfitCategory)) {
      EXPECT_TRUE(profit.count(c->Get(billing_category::defaultProfitCategory)));
    }
  }
  // at(0) throws if the file has no record, which fails the test. The reference outlives the
  // temporary vector because the record itself belongs to Demo().
  const Record& control = *Present("PBCONTRL").at(0);
  // Of the ranges, only the low ends are looked up; the high ends need not exist as categories.
  for (Field f :
       {control::retainerCategory, control::timeCategoryLow, control::finishedServiceCategoryLow,
        control::expenseCategoryLow, control::purchaseCategoryLow, control::advanceBillingCategory})
    EXPECT_TRUE(categories.count(control.Get(f))) << f.name;
  EXPECT_TRUE(profit.count(control.Get(control::defaultProfitCategory1)));
  EXPECT_TRUE(profit.count(control.Get(control::defaultProfitCategory2)));
}

TEST(DemoData, AmountsAgreeToTheCent) {
  std::map<std::string, const Record*> rates, employees, jobs, clients;
  // These indexes are read with at() below, so a charge whose job, employee or rate is missing
  // ends the test with an exception instead of being skipped.
  for (const Record* r : Present("PBRATES")) rates[r->Get(rate::billingCategory)] = r;
  for (const Record* e : Present("EMPLOYEE")) employees[e->Get(employee::employeeCode)] = e;
  for (const Record* j : Present("JOB")) jobs[j->Get(job::clientCode) + j->Get(job::jobNumber)] = j;
  for (const Record* c : Present("CLIENT")) clients[c->Get(client::clientCode)] = c;

  // Billed time charges of each job and category, for the invoice lines.
  std::map<std::string, std::pair<long long, long long>> billedTime;  // hours, amount
  for (const Record* c : Present("PBMASTER")) {
    const std::string key = c->Get(charge::clientCode) + c->Get(charge::jobNumber);
    const Record& j = *jobs.at(key);
    if (TypeOf(*c) == ChargeType::kTime && !IsQuoteRecord(c->bytes())) {
      const Record& e = *employees.at(c->Get(charge::time::employeeCode));
      const Record& r = *rates.at(c->Get(charge::billingCategory));
      // The job's billTimeBy picks the rate: B, C or D takes one of the category's three rates, 1
      // to 3 one of the employee's. Any other value leaves the fixed rate of 10000 cents, which is
      // 100.00.
      const std::map<char, Field> rateField = {
          {'B', rate::reserved16},     {'C', rate::reserved22},     {'D', rate::reserved28},
          {'1', employee::reserved39}, {'2', employee::reserved45}, {'3', employee::reserved51}};
      const char by = j.Get(job::billTimeBy)[0];
      long long rateCents = 10000;  // fixed rate
      if (by == 'B' || by == 'C' || by == 'D') rateCents = Cents(r, rateField.at(by));
      if (by >= '1' && by <= '3') rateCents = Cents(e, rateField.at(by));
      const long long hours = Cents(*c, charge::time::hours);
      // Hours in hundredths times a rate in cents is 100 times the amount in cents, so the amount
      // is scaled up and nothing is divided. With 1.50 hours at 80.00, 150 * 8000 = 1,200,000
      // matches 12,000 cents * 100. Hours and rate must therefore give whole cents: 1.25 hours at
      // 33.33 could not pass with any amount.
      EXPECT_EQ(Cents(*c, charge::time::billingAmount) * 100, hours * rateCents) << key;
      EXPECT_EQ(Cents(*c, charge::time::costAmount) * 100, hours * Cents(e, employee::reserved57))
          << key;
      // Only billed time goes into the sums, because the invoice lines below are compared with
      // exactly these.
      if (StatusOf(*c) == 'B') {
        auto& sum = billedTime[key + c->Get(charge::billingCategory)];
        sum.first += hours;
        sum.second += Cents(*c, charge::time::billingAmount);
      }
    }
    if (TypeOf(*c) == ChargeType::kOutsidePurchase) {
      // The job's own percentage goes before the client's. The client's must be filled in when the
      // job's is blank, since stod throws on a blank text.
      const std::string markup =
          j.IsBlank(job::markupPercent)
              ? clients.at(c->Get(charge::clientCode))->Get(client::markupPercent)
              : j.Get(job::markupPercent);
      const long long product =
          Cents(*c, charge::purchase::amount) * std::llround(std::stod(markup) * 100);
      // Cents times hundredths of a percent is 10000 times the markup in cents, and adding 5000
      // first rounds halves up. For 12.34 at 17.65 percent, 1234 * 1765 = 2,178,010, and with 5000
      // added the division gives 218, or 2.18.
      EXPECT_EQ(Cents(*c, charge::purchase::markupAmount), (product + 5000) / 10000) << key;
    }
  }

  // Both are keyed by invoice, client and job. One takes the hours stated on the "000" lines, the
  // other adds up the billed charges behind the "T" lines.
  std::map<std::string, long long> invoiceHours, lineHours;
  for (const Record* l : Present("PBINVDET")) {
    const std::string key = l->Get(invoice_detail::clientCode) + l->Get(invoice_detail::jobNumber);
    const std::string invoice = l->Get(invoice_detail::invoiceNumber);
    const std::string category = l->Get(invoice_detail::billingCategory);
    if (category == "000") {
      invoiceHours[invoice + key] += Cents(*l, invoice_detail::lineQuantity);
    } else if (l->Get(invoice_detail::lineGroup) == "T") {
      // A job and category without billed time gives a pair of zeros here, so an invoice line that
      // has hours or an amount but no charges behind it fails.
      const auto& sum = billedTime[key + category];
      EXPECT_EQ(Cents(*l, invoice_detail::lineQuantity), sum.first) << key << category;
      EXPECT_EQ(Cents(*l, invoice_detail::lineAmount), sum.second) << key << category;
      lineHours[invoice + key] += sum.first;
    }
    // Where a second amount is given, it must be the line amount plus the prior amount.
    if (!l->IsBlank(invoice_detail::secondAmount)) {
      EXPECT_EQ(Cents(*l, invoice_detail::secondAmount),
                Cents(*l, invoice_detail::lineAmount) + Cents(*l, invoice_detail::priorAmount));
    }
  }
  // Two empty maps would be equal, so the comparison below proves something only if there are
  // hours lines. It also requires the same invoices and jobs on both sides, not just equal totals.
  EXPECT_FALSE(invoiceHours.empty());
  EXPECT_EQ(invoiceHours, lineHours);

  // The next invoice number follows the pending run.
  std::set<std::string> invoices;
  for (const Record* l : Present("PBINVDET"))
    invoices.insert(l->Get(invoice_detail::invoiceNumber));
  const Record& parameter = *Present("CVPARM").at(0);
  // The set is sorted as text, which for numbers of equal width is also numeric order, so its last
  // element is the highest invoice number.
  EXPECT_EQ(parameter.GetRounded(parameter::startingInvoiceNumber),
            std::stol(*invoices.rbegin()) + 1);
}

// Whole days since a fixed day, for the aging of held charges.
long DayNumber(int year, int month, int day) {
  // Days before each month in a year of 365 days; `month` must be 1 to 12. For 26 December 2026
  // the result is 365 * 2026 + 334 + 26 = 739,850. Only the difference between two results has a
  // meaning.
  static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return 365L * year + before[month - 1] + day;
}

TEST(DemoData, EveryProgramFindsWork) {
  const Record& control = *Present("PBCONTRL").at(0);
  // Month and then year: the demo stands in December 2026, and the dates written into the checks
  // below depend on it. Moving the demo to another period means changing them too.
  EXPECT_EQ(control.Get(control::currentMonth) + control.Get(control::currentYear), "122026");
  EXPECT_FALSE(control.IsBlank(control::pendingInvoiceRun));

  // The loop only records what it meets; the long list after it says what must have been met. A
  // new requirement needs an entry in both places with the same spelling.
  std::set<std::string> seen;  // "type status", "quote n", and named facts
  std::set<int> heldAges;
  for (const Slot& s : Records("PBMASTER")) {
    if (!s) {
      seen.insert("deleted record");
      continue;
    }
    const Record& c = *s;
    const auto type = TypeOf(c);
    ASSERT_TRUE(type.has_value());
    const char status = StatusOf(c);
    const int t = static_cast<int>(*type);
    seen.insert(std::to_string(t) + " " + std::string(1, status));
    if (IsQuoteRecord(c.bytes())) seen.insert("quote " + std::to_string(t));
    if (c.Get(charge::quoteFlag) == "Q" && !IsQuoteRecord(c.bytes())) seen.insert("quoted charge");
    if (c.Get(charge::chargeOrigin)[0] == kSummaryOrigin)
      seen.insert("summary " + std::to_string(t));
    if (status == 'D' && !c.IsBlank(charge::deletedStatus)) seen.insert("deleted status");
    const std::string category = c.Get(charge::billingCategory);
    // Categories are compared as text, which works because they are three digits wide.
    if (type == ChargeType::kHistory && category >= "980" && category <= "997")
      seen.insert("tax history");
    if (type == ChargeType::kRetainer)
      seen.insert("retainer " + c.Get(charge::retainer::retainerBilledFlag));
    if (type == ChargeType::kAdvanceBilling)
      seen.insert("advance " + c.Get(charge::advance::advanceBilledFlag));
    if (t <= 3 && !IsQuoteRecord(c.bytes())) {  // the charge's date: positions 31-36 in every type
      // Records hold a two-digit year, so the century is added here.
      const int year = 2000 + c.GetRounded(charge::time::workYear);
      const int month = static_cast<int>(c.GetRounded(charge::time::workMonth));
      const int day = static_cast<int>(c.GetRounded(charge::time::workDay));
      // Year and month in one number compare in date order: January 2027 gives 202701, which is
      // above 202612.
      if (year * 100 + month > 202612) seen.insert("dated after the period");
      if (status == 'C' && year * 100 + month == 202612) seen.insert("cancelled this period");
      // Puts held charges into columns of 30 days, counted back from 26 December 2026, with
      // everything from 91 days on in column 3. A charge of 26 November is 30 days old and gives
      // 29 / 30 = 0; one of 25 November is 31 days old and gives 30 / 30 = 1.
      if (status == 'H')
        heldAges.insert(
            std::min(3L, (DayNumber(2026, 12, 26) - DayNumber(year, month, day) - 1) / 30));
      if (type == ChargeType::kTime && status == 'B' &&
          category >= control.Get(control::finishedServiceCategoryLow) &&
          category <= control.Get(control::finishedServiceCategoryHigh))
        seen.insert("finished service billed");
      if (type == ChargeType::kTime && !c.IsBlank(charge::time::fromClientCode))
        seen.insert("transferred");
    }
  }
  // Case matters in the status letters: "3 D" and "3 d" are separate facts, and each needs a
  // charge of its own.
  for (const char* fact : {"1 B",
                           "1 H",
                           "1 N",
                           "1 S",
                           "1 C",
                           "1 A",
                           "1 D",
                           "2 B",
                           "2 H",
                           "2 N",
                           "2 C",
                           "2 O",
                           "2 A",
                           "2 D",
                           "3 B",
                           "3 H",
                           "3 N",
                           "3 C",
                           "3 O",
                           "3 A",
                           "3 D",
                           "3 d",
                           "3 b",
                           "2 h",
                           "quote 1",
                           "quote 2",
                           "quote 3",
                           "quoted charge",
                           "summary 6",
                           "summary 7",
                           "deleted status",
                           "tax history",
                           "retainer N",
                           "retainer Y",
                           "advance N",
                           "advance Y",
                           "deleted record",
                           "dated after the period",
                           "cancelled this period",
                           "finished service billed",
                           "transferred"})
    EXPECT_TRUE(seen.count(fact)) << fact;
  // These two types must occur with a blank status, so the text looked for is the number followed
  // by two blanks.
  for (const char* type : {"4 ", "5 "}) EXPECT_TRUE(seen.count(std::string(type) + " ")) << type;
  EXPECT_EQ(heldAges, (std::set<int>{0, 1, 2, 3}));  // every aging column of held billing

  std::set<char> jobStatuses;
  for (const Record* j : Present("JOB")) jobStatuses.insert(j->Get(job::jobStatus)[0]);
  // Equality works both ways: each of the six statuses must occur, and no job may have another
  // one.
  EXPECT_EQ(jobStatuses, (std::set<char>{'B', 'H', 'S', 'F', 'C', 'I'}));

  // Categories in every range of the control record, and tax categories.
  const std::pair<Field, Field> ranges[] = {
      {control::timeCategoryLow, control::timeCategoryHigh},
      {control::finishedServiceCategoryLow, control::finishedServiceCategoryHigh},
      {control::expenseCategoryLow, control::expenseCategoryHigh},
      {control::purchaseCategoryLow, control::purchaseCategoryHigh}};
  const auto categories = Keys("BILLCAT", billing_category::categoryCode);
  for (const auto& [low, high] : ranges) {
    // The two positions are equal exactly when no category lies within the range. With categories
    // 100 and 200 and a range of 110 to 190, both searches stop at 200. The ends themselves need
    // not be in the set.
    EXPECT_NE(categories.lower_bound(control.Get(low)), categories.upper_bound(control.Get(high)))
        << low.name;
  }
  EXPECT_TRUE(categories.count("997"));

  const auto shorthand = Present("PBSHAND");
  ASSERT_FALSE(shorthand.empty());
  // front() is the file's first record in line order, so moving this record down in PBSHAND would
  // fail the test.
  EXPECT_EQ(shorthand.front()->Get(shorthand::shorthandText)[0], '@');
  bool wholeClient = false;
  for (const Record* a : Present("PBOKJOBS")) wholeClient |= a->IsBlank(approved_job::jobNumber);
  EXPECT_TRUE(wholeClient);
  bool compound = false;
  for (const Record* t : Present("PBTAX")) compound |= !t->IsBlank(tax::compoundCodes);
  EXPECT_TRUE(compound);
  bool currentAccruals = false;
  // One journal line must have both the accrual reference and the period, year before month, so
  // "2612" is December 2026.
  for (const Record* l : Present("PBGLJRL"))
    currentAccruals |=
        l->Get(journal_line::reference) == kAccrualReference &&
        l->Get(journal_line::periodYear) + l->Get(journal_line::periodMonth) == "2612";
  EXPECT_TRUE(currentAccruals);
  // A missing file also gives an empty list, so this covers both files that are absent and files
  // without records.
  for (const char* file : {"PBLOGADM", "PBLOGJCL", "PBTIMADJ", "JOBTEXT", "JEBILEST", "PBRATES"})
    EXPECT_FALSE(Present(file).empty()) << file;
}

}  // namespace
}  // namespace pb
