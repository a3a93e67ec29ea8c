// The demo agency as plain values: its calendar, billing categories,
// employees, clients and jobs, from which every data file is written.
//
// BuildDemoWorld makes the same agency for a given size: the first ten
// clients and forty jobs are always the hand-picked demo company; larger
// sizes add generated clients (codes letter + three digits) with four jobs
// each, whose statuses repeat the demo's pattern. Amounts are whole cents.
//
// Rates: the suite's time entry prices time from fields this system does not
// read. The demo keeps them where the generator and its checks agree: a time
// category's rates 1 to 3 in PBRATES positions 16, 22 and 28, an employee's
// rates 1 to 3 and cost rate in EMPLOYEE positions 39, 45, 51 and 57.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/string_helpers.h"

namespace pb::demo {

// Today is 26 December 2026; the current accounting period is December 2026.
inline constexpr int kCurrentYear = 2026;
inline constexpr int kCurrentMonth = 12;
inline constexpr int kTodayDay = 26;
inline constexpr char kShorthandLeadIn = '@';
inline constexpr long long kFixedTimeRateCents = 10000;  // billTimeBy "F"

enum class CategoryKind { kRetainer, kTime, kFinishedService, kExpense, kPurchase, kAdvance, kTax };

struct DemoCategory {
  std::string code;
  std::string name;
  CategoryKind kind;
  long long rateCents[3] = {0, 0, 0};  // time categories: rates 1-3 per hour
  std::string profitCategory;
  std::string ledgerAccount;
  int accrualPercent = 100;
  std::string taxFlags;  // 18 letters Y/N
};

struct DemoEmployee {
  std::string code;
  std::string name;
  long long rateCents[3];
  long long costCents;
  std::vector<std::string> timeCategories;  // the categories the employee works in
};

struct DemoClient {
  std::string code;
  std::string name;
  std::string address[3];
  std::string attention;
  std::string markupPercent;  // e.g. "17.65"
  char billingMethod = 'S';   // 'C': markup billed within each purchase
  bool taxExempt = false;
  bool hasRetainer = false;
  std::string taxFlags;
};

struct DemoJob {
  int index = 0;        // 0-based over the whole agency
  int clientIndex = 0;  // into DemoWorld::clients
  std::string clientCode;
  std::string number;
  std::string title;
  char status = 'B';
  char billTimeBy = 'B';
  char invoiceMessage = 'N';
  std::string accountExecutive;
  std::string markupPercent;  // blank: the client's applies
  int openedYear = 26, openedMonth = 1, openedDay = 5;
  int completedYear = 0, completedMonth = 0, completedDay = 0;  // 0: not completed
  int lastUpdateYear = 26, lastUpdateMonth = 12;
  bool approved = false;        // approved by its own PBOKJOBS record
  bool clientApproved = false;  // approved by the blank-job record of its client
  bool hasJobText = false;
  char jobTextState = ' ';
  int weight = 0;  // share of the charges
  std::string timeCategories[3];
  std::string expenseCategories[2];
  std::string purchaseCategories[2];
};

struct DemoWorld {
  std::uint64_t seed = 0;
  std::vector<DemoCategory> categories;
  std::vector<DemoEmployee> employees;
  std::vector<DemoClient> clients;
  std::vector<DemoJob> jobs;

  const DemoCategory& Category(const std::string& code) const;
  const DemoEmployee& Employee(const std::string& code) const;
  // Markup in basis points of the job (its own percentage, else its client's).
  long MarkupBasisPoints(const DemoJob& job) const;
  // The hourly rate at which `employee`'s time in `category` is billed on `job`.
  long long TimeRateCents(const DemoJob& job, const DemoEmployee& employee,
                          const DemoCategory& category) const;
};

// The agency for `jobCount` jobs (at least the demo's forty).
DemoWorld BuildDemoWorld(std::uint64_t seed, long jobCount);

// Money and number texts as the demo writes them: "-12.34", "0.25".
std::string CentsText(long long cents);
// amount x basis points / 10000, rounded half away from zero to the cent.
long long ApplyBasisPoints(long long cents, long basisPoints);

}  // namespace pb::demo
