// The demo agency's tables and the rules that grow it to a larger size.
#include "demo_world.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "demo_random.h"

namespace pb::demo {

namespace {

// Builds the demo agency in memory from fixed tables and one seeded random sequence.
// BuildDemoWorld copies the category and employee tables, then adds the clients and last the jobs,
// because MakeJob reads the client each job belongs to. Statuses, dates, titles and approvals
// follow from a client's or job's index by remainders; only the street numbers of generated
// clients and the jobs' categories are drawn. One DemoRandom goes by reference through all of
// these calls, so an added or moved draw changes every value drawn after it. The lookups and money
// helpers below then work on the finished world.
constexpr const char* kNoTax = "NNNNNNNNNNNNNNNNNN";
constexpr const char* kTaxA = "YNNNNNNNNNNNNNNNNN";
constexpr const char* kTaxAB = "YYNNNNNNNNNNNNNNNN";
constexpr const char* kTaxABC = "YYYNNNNNNNNNNNNNNN";

// The codes are referred to by text from Employees and from the lists in MakeJob, and
// DemoWorld::Category throws for a code that is not in this table. An empty {} in the rate place
// leaves all three rates zero.
std::vector<DemoCategory> Categories() {
  using K = CategoryKind;
  return {
      {"010", "RETAINER FEES", K::kRetainer, {}, "900", "4010100", 100, kTaxA},
      {"100", "CREATIVE DIRECTION", K::kTime, {17500, 16000, 15000}, "100", "4100100", 80, kNoTax},
      {"110", "COPYWRITING", K::kTime, {14000, 13000, 12000}, "100", "4100110", 80, kNoTax},
      {"120", "ART DIRECTION", K::kTime, {15000, 14000, 13000}, "100", "4100120", 80, kNoTax},
      {"130", "DESIGN AND LAYOUT", K::kTime, {12500, 11500, 10500}, "200", "4100130", 80, kTaxA},
      {"140", "PRODUCTION ARTIST", K::kTime, {9500, 9000, 8500}, "200", "4100140", 80, kNoTax},
      {"150", "ACCOUNT SERVICE", K::kTime, {11000, 10000, 9500}, "100", "4100150", 75, kNoTax},
      {"160", "MEDIA PLANNING", K::kTime, {12000, 11000, 10000}, "300", "4100160", 75, kNoTax},
      {"250",
       "FINISHED ART",
       K::kFinishedService,
       {8500, 8000, 7500},
       "200",
       "4200250",
       100,
       kTaxA},
      {"260",
       "PHOTO RETOUCHING",
       K::kFinishedService,
       {9000, 8500, 8000},
       "200",
       "4200260",
       100,
       kTaxA},
      {"300", "TRAVEL", K::kExpense, {}, "400", "4300300", 100, kNoTax},
      {"310", "COURIER AND POSTAGE", K::kExpense, {}, "400", "4300310", 100, kTaxA},
      {"320", "PHOTOCOPIES AND PRINTS", K::kExpense, {}, "400", "4300320", 100, kTaxA},
      {"330", "TELEPHONE AND FAX", K::kExpense, {}, "400", "4300330", 100, kNoTax},
      {"500", "PRINTING", K::kPurchase, {}, "500", "4500500", 100, kTaxABC},
      {"510", "PHOTOGRAPHY", K::kPurchase, {}, "500", "4500510", 100, kTaxAB},
      {"520", "TYPESETTING", K::kPurchase, {}, "500", "4500520", 100, kTaxAB},
      {"530", "BROADCAST PRODUCTION", K::kPurchase, {}, "500", "4500530", 90, kTaxA},
      {"540", "ILLUSTRATION", K::kPurchase, {}, "500", "4500540", 100, kTaxAB},
      {"900", "ADVANCE BILLING", K::kAdvance, {}, "900", "2400900", 0, kNoTax},
      {"995", "CITY LUXURY TAX", K::kTax, {}, "", "2300995", 0, kNoTax},
      {"996", "COUNTY SALES TAX", K::kTax, {}, "", "2300996", 0, kNoTax},
      {"997", "STATE SALES TAX", K::kTax, {}, "", "2300997", 0, kNoTax},
  };
}

// Each time and finished service category that MakeJob can pick has at least one employee here,
// for example 160 only through employee 109. Keep that so when changing the lists. Codes 101 to
// 103 also serve as the jobs' account executives.
std::vector<DemoEmployee> Employees() {
  return {
      {"101", "MARGARET OKAFOR", {18000, 16500, 15000}, 7000, {"100"}},
      {"102", "DANIEL FERREIRA", {15000, 14000, 13000}, 6200, {"150"}},
      {"103", "PRIYA RAMANATHAN", {13000, 12000, 11000}, 4800, {"150"}},
      {"104", "TOMAS LINDQVIST", {13500, 12500, 11500}, 4500, {"110"}},
      {"105", "HANNAH BECKER", {14500, 13500, 12500}, 5200, {"120"}},
      {"106", "SAMUEL ADEYEMI", {12000, 11000, 10000}, 4000, {"130"}},
      {"107", "LUCIA MORETTI", {11500, 10500, 9500}, 3800, {"130"}},
      {"108", "OWEN FITZGERALD", {9500, 9000, 8500}, 3200, {"140", "250"}},
      {"109", "AMARA NWOSU", {12000, 11000, 10000}, 4200, {"160"}},
      {"110", "KENJI WATANABE", {10000, 9500, 9000}, 3600, {"260"}},
      {"111", "ROSA DELGADO", {9000, 8500, 8000}, 3400, {"250"}},
      {"112", "VICTOR HALE", {8500, 8000, 7500}, 3000, {"140"}},
  };
}

// Holds plain pointers to literals so that the table can be constexpr; MakeClient copies them into
// strings.
struct ClientSeed {
  const char* code;
  const char* name;
  const char* street;
  const char* city;
  const char* attention;
};

// MakeClient indexes this table with i or a remainder of 10, so it needs at least ten entries, and
// their order decides which client gets which traits.
constexpr ClientSeed kDemoClients[] = {
    {"ALPN", "Alpine Ridge Outfitters", "1400 Summit Avenue", "Boulder Creek, CO 80302",
     "Ms. Ingrid Sorensen"},
    {"BAYV", "Bayview Community Bank", "22 Harbor Square", "Port Alder, WA 98368",
     "Mr. Marcus Bell"},
    {"CEDR", "Cedar & Stone Interiors", "718 Millwork Lane, Suite 4", "Ashford, NC 27601",
     "Ms. Celia Dunmore"},
    {"DLTA", "Delta Freight Lines", "9 Terminal Road", "Riverton, LA 70118",
     "Mr. Joseph Arceneaux"},
    {"ELMW", "Elmwood Veterinary Group", "305 Elmwood Drive", "Maple Falls, OH 43215",
     "Dr. Anita Shah"},
    {"FERN", "Fernhill Organic Dairy", "Rural Route 2", "Fernhill, VT 05401", "Mr. Caleb Whitcomb"},
    {"GLDN", "Golden Crust Bakeries", "48 Commerce Park", "Westbrook, IL 60601",
     "Ms. Rosa Castellano"},
    {"HRBR", "Harborlight Theatre Company", "12 Wharf Street", "Newhaven, ME 04101",
     "Mr. Elliot Crane"},
    {"IRIS", "Iris Optical Centres", "560 Lens Boulevard", "Clearwater, FL 33755",
     "Ms. Naomi Fischer"},
    {"JUNO", "Juno Software Ltd", "3 Innovation Way, Floor 7", "Palo Verde, CA 94301",
     "Mr. Arjun Mehta"},
};

// MakeJob picks with a remainder of 16, the number of titles here.
constexpr const char* kJobTitles[] = {
    "SPRING CATALOGUE",         "BRAND IDENTITY REFRESH", "NEWSPAPER CAMPAIGN",
    "TRADE SHOW BOOTH",         "ANNUAL REPORT",          "RADIO SPOTS",
    "DIRECT MAIL PROGRAM",      "WEBSITE LAUNCH ADS",     "PACKAGING REDESIGN",
    "POINT OF SALE DISPLAYS",   "TELEVISION COMMERCIAL",  "OUTDOOR BILLBOARDS",
    "EMPLOYEE RECRUITMENT ADS", "HOLIDAY PROMOTION",      "PRODUCT BROCHURE",
    "MAGAZINE INSERTS",
};

// Job statuses of the demo's forty jobs, four per client; larger agencies
// repeat the pattern.
constexpr const char kStatusPattern[] = "BBHFBSBCBBFCBBIHBHSCBBFISBHCBBFCBSHBBFCI";
// One letter for each remainder of index by 10, read by TimeRateCents: job 5 has 'D' and bills the
// category's third rate, job 8 has 'F' and bills the fixed rate.
constexpr const char kBillTimeByPattern[] = "BB1CBD2BF3";

// Years are two-digit here, as in the other job dates, while kCurrentYear has four digits.
void SetCompletion(DemoJob& job, int year, int month, int day, int updateYear, int updateMonth) {
  job.completedYear = year;
  job.completedMonth = month;
  job.completedDay = day;
  job.lastUpdateYear = updateYear;
  job.lastUpdateMonth = updateMonth;
}

// Completion and update dates that give month end each of its job decisions
// (retention three months: closing cutoff 09-2026, deletion cutoff 09-2026).
void SetJobDates(DemoJob& job) {
  // Needs job.index and job.status already set. k is the job's place in kStatusPattern, so the
  // special cases below hold for each group of forty jobs.
  const int k = job.index % 40;
  // Months run from 1 to 9 and days from 3 to 22, so every date exists. Job 13 opens on day 16 of
  // month 5.
  job.openedMonth = 1 + job.index % 9;
  job.openedDay = 3 + job.index % 20;
  if (k == 9) {  // opened in the next period: month end keeps it open
    job.openedYear = 27;
    job.openedMonth = 1;
    job.openedDay = 4;
  }
  switch (job.status) {
    case 'F':
      // Days run from 10 to 24, so a finished job is completed before the demo's today. Job 37 has
      // an odd k and gets 17 December, job 10 gets 20 November.
      SetCompletion(job, 26, k % 2 == 0 ? 11 : 12, 10 + k % 15, 26, 12);
      break;
    case 'C':
      // These cases are the places of 'C' in kStatusPattern; place 38 is the one that takes the
      // default. Moving a 'C' in the pattern means changing the cases too.
      switch (k) {
        case 7:
          SetCompletion(job, 26, 5, 29, 26, 6);
          break;  // deleted
        case 11:
          SetCompletion(job, 26, 8, 14, 26, 11);
          break;  // recently updated: stays
        case 19:
          SetCompletion(job, 26, 11, 20, 26, 11);
          break;  // after the closing cutoff
        case 27:
          SetCompletion(job, 26, 3, 31, 26, 4);
          break;  // deleted
        case 31:
          SetCompletion(job, 26, 9, 30, 26, 9);
          break;  // updated at the cutoff: stays
        default:
          SetCompletion(job, 26, 6, 15, 26, 7);
          break;  // deleted
      }
      break;
    // Other statuses keep the zero completion date, which means not completed, and December 2026
    // as last update.
    default:
      break;
  }
}

// The first ten clients come straight from the table and draw nothing; each later one takes one
// draw, for its street number.
DemoClient MakeClient(long i, DemoRandom& random) {
  DemoClient c;
  if (i < 10) {
    const ClientSeed& s = kDemoClients[i];
    c.code = s.code;
    c.name = s.name;
    c.address[0] = s.street;
    c.address[1] = s.city;
    c.attention = s.attention;
  } else {
    char code[8];
    // Client 10 becomes A010 and client 1234 becomes B234. The letter repeats after 26000 clients,
    // which is why BuildDemoWorld stops there. The digits keep these codes apart from the
    // all-letter codes of the table.
    std::snprintf(code, sizeof code, "%c%03ld", static_cast<char>('A' + (i / 1000) % 26), i % 1000);
    c.code = code;
    // The cut keeps a name to 29 characters with its code: client 17 is "Harborlight Theatre Comp
    // A017".
    c.name = std::string(kDemoClients[i % 10].name).substr(0, 24) + " " + code;
    c.address[0] = std::to_string(100 + random.Below(9000)) + " Market Street";
    // The offsets 3 and 7 take city and contact from other table rows than the name.
    c.address[1] = kDemoClients[(i + 3) % 10].city;
    c.attention = kDemoClients[(i + 7) % 10].attention;
  }
  if (i % 10 == 2) {  // an address of three lines
    // The city must move down before its line is overwritten.
    c.address[2] = c.address[1];
    c.address[1] = "Attn: Accounts Payable";
  }
  c.markupPercent = i % 3 == 0 ? "17.65" : (i % 3 == 1 ? "20.00" : "15.00");
  c.billingMethod = (i % 10 == 1 || i % 10 == 3 || i % 10 == 6) ? 'C' : 'S';
  // An exempt client still gets the full tax flags below, so the flags alone do not show the
  // exemption.
  c.taxExempt = i % 10 == 5;
  c.hasRetainer = i % 10 == 0 || i % 10 == 2 || i % 10 == 4 || i % 10 == 8;
  c.taxFlags = i % 10 == 2 ? kTaxA : kTaxABC;
  return c;
}

// world.clients must already hold the client at index / 4. Each job takes exactly seven draws, in
// a fixed order.
DemoJob MakeJob(const DemoWorld& world, long index, DemoRandom& random) {
  DemoJob job;
  job.index = static_cast<int>(index);
  job.clientIndex = static_cast<int>(index / 4);
  job.clientCode = world.clients[job.clientIndex].code;
  // Numbers repeat from client to client, so a job is known only by client code and number
  // together: job 13 is DLTA 2602.
  job.number = std::to_string(2601 + index % 4);
  const int k = static_cast<int>(index % 40);
  job.status = kStatusPattern[k];
  // The factor 7 gives a client's four jobs different titles, and index / 4 shifts the choice from
  // client to client. Job 13 gives 94 % 16 = 14, "PRODUCT BROCHURE".
  job.title = kJobTitles[(index * 7 + index / 4) % 16];
  job.billTimeBy = kBillTimeByPattern[index % 10];
  job.invoiceMessage = job.status == 'F' ? 'F' : (k % 6 == 1 ? 'P' : 'N');
  job.accountExecutive = k % 3 == 0 ? "101" : (k % 3 == 1 ? "102" : "103");
  if (index % 5 == 3) job.markupPercent = "15.00";
  SetJobDates(job);
  // These places all have status 'B', and none lies in 12 to 15, the jobs of the client approved
  // as a whole, so no job is approved both ways.
  job.approved = k == 0 || k == 4 || k == 8 || k == 21 || k == 28;
  job.clientApproved = job.clientIndex % 10 == 3;
  // Places 5 and 25 have text without approval.
  job.hasJobText = job.approved || job.clientApproved || k == 5 || k == 25;
  if (job.hasJobText) job.jobTextState = k == 25 ? 'D' : 'N';
  switch (job.status) {
    case 'B':
      job.weight = 6;
      break;
    case 'H':
      job.weight = 4;
      break;
    case 'S':
      job.weight = 4;
      break;
    case 'F':
      job.weight = 1;
      break;
    case 'C':
      job.weight = 1;
      break;
    default:
      // Only 'I' from the pattern comes here, and its weight of zero gives it no share of the
      // charges.
      job.weight = 0;
      break;
  }
  static const char* kTime[] = {"100", "110", "120", "130", "140", "150", "160"};
  static const char* kExpense[] = {"300", "310", "320", "330"};
  static const char* kPurchase[] = {"500", "510", "520", "530", "540"};
  const long t = random.Below(7);
  job.timeCategories[0] = kTime[t];
  // The added 1 to 5 is never a multiple of 7, so the two categories differ: t = 5 with a draw of
  // 3 gives 150 and then 120. The expense and purchase pairs below work the same way.
  job.timeCategories[1] = kTime[(t + 1 + random.Below(5)) % 7];
  job.timeCategories[2] = random.Chance(50) ? "250" : "260";  // a finished service
  const long e = random.Below(4);
  job.expenseCategories[0] = kExpense[e];
  job.expenseCategories[1] = kExpense[(e + 1 + random.Below(3)) % 4];
  const long p = random.Below(5);
  job.purchaseCategories[0] = kPurchase[p];
  job.purchaseCategories[1] = kPurchase[(p + 1 + random.Below(4)) % 5];
  return job;
}

}  // namespace

const DemoCategory& DemoWorld::Category(const std::string& code) const {
  // The result refers into the world's own vector, so it holds only as long as that vector is not
  // changed.
  for (const DemoCategory& c : categories) {
    if (c.code == code) return c;
  }
  throw std::out_of_range("no demo category " + code);
}

const DemoEmployee& DemoWorld::Employee(const std::string& code) const {
  for (const DemoEmployee& e : employees) {
    if (e.code == code) return e;
  }
  throw std::out_of_range("no demo employee " + code);
}

long DemoWorld::MarkupBasisPoints(const DemoJob& job) const {
  const std::string& text =
      job.markupPercent.empty() ? clients[job.clientIndex].markupPercent : job.markupPercent;
  // A decimal text such as "17.65" has no exact binary value, so the product is rounded, not cut,
  // to reach 1765.
  return std::lround(std::strtod(text.c_str(), nullptr) * 100);
}

long long DemoWorld::TimeRateCents(const DemoJob& job, const DemoEmployee& employee,
                                   const DemoCategory& category) const {
  switch (job.billTimeBy) {
    case 'B':
      return category.rateCents[0];
    case 'C':
      return category.rateCents[1];
    case 'D':
      return category.rateCents[2];
    case '1':
      return employee.rateCents[0];
    case '2':
      return employee.rateCents[1];
    case '3':
      return employee.rateCents[2];
    default:
      // 'F' comes here, and so would any letter not listed above.
      return kFixedTimeRateCents;
  }
}

DemoWorld BuildDemoWorld(std::uint64_t seed, long jobCount) {
  if (jobCount < 40) jobCount = 40;
  // Rounds up to whole clients of four jobs: 41 becomes 44.
  jobCount = (jobCount + 3) / 4 * 4;
  if (jobCount / 4 > 26000)
    throw std::invalid_argument("too many clients for four-character codes");
  DemoWorld world;
  world.seed = seed;
  world.categories = Categories();
  world.employees = Employees();
  // The second argument gives these draws a sequence apart from that of the bare seed.
  DemoRandom random(seed, 0xC11E47);
  for (long i = 0; i < jobCount / 4; ++i) world.clients.push_back(MakeClient(i, random));
  for (long j = 0; j < jobCount; ++j) world.jobs.push_back(MakeJob(world, j, random));
  return world;
}

std::string CentsText(long long cents) {
  const bool negative = cents < 0;
  // Negating after the change to unsigned is defined even for the smallest long long. The
  // remainder is padded to two digits, so -5 gives "-0.05".
  const unsigned long long a = negative ? -static_cast<unsigned long long>(cents) : cents;
  char text[32];
  std::snprintf(text, sizeof text, "%s%llu.%02llu", negative ? "-" : "", a / 100, a % 100);
  return text;
}

long long ApplyBasisPoints(long long cents, long basisPoints) {
  const long long product = cents * basisPoints;
  // Division cuts toward zero, so a negative product is turned positive, rounded and turned back:
  // 50 cents at 1500 gives 7.5 and becomes 8, and -50 becomes -8. The product must fit a long
  // long.
  return product >= 0 ? (product + 5000) / 10000 : -((-product + 5000) / 10000);
}

}  // namespace pb::demo
