// The month-end company and its run.
#include "monthend/month_end_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/data_file_text.h"
#include "support/scratch_dir.h"

namespace pb::test {

namespace {

// Reads the whole file in one go. A path that can't be opened gives an empty string, not an error,
// so BuildWith relies on BuildDataDirectory to report a missing dictionary.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The range 100 to 299 decides which rows of kCategories are time categories: 100, 140 and 299
// fall inside it, 300 and 500 outside.
const char* kControl =
    "timeCategoryLow=100 timeCategoryHigh=299 currentMonth=12 currentYear=2026 "
    "cancelledExpenseAccount=5900100 retentionMonths=03 cancelledPurchaseAccount=5900200\n";

// Codes 100 and 299 sit exactly on the limits set in kControl and 300 lies just past them. Both 50
// and 100 percent accruals occur, and only 500 carries the markup accounts.
const char* kCategories =
    "categoryCode=100 description=LAYOUT ledgerAccount=4100100 accrualPercent=100 "
    "accrualOffsetAccount=1350100\n"
    "categoryCode=140 description=DESIGN ledgerAccount=4100140 accrualPercent=100 "
    "accrualOffsetAccount=1350140\n"
    "categoryCode=299 description=ARTWORK ledgerAccount=4100299 accrualPercent=50 "
    "accrualOffsetAccount=1350299\n"
    "categoryCode=300 description=EXPENSES ledgerAccount=4300300 accrualPercent=50 "
    "accrualOffsetAccount=1350300\n"
    "categoryCode=500 description=PURCHASES ledgerAccount=4500500 accrualPercent=100 "
    "accrualOffsetAccount=1350500 markupLedgerAccount=4510500 markupAccrualPercent=50 "
    "markupOffsetAccount=1350510\n";

}  // namespace

MonthEndFixture::MonthEndFixture() : dir(MakeDataDirectory()) {
  // A reference into the environment's own block, so later changes to t.block() by a test are what
  // Run works with.
  HandoverBlock& b = t.block();
  b.dataPath = dir;
  b.runMode = "EOMCOPY";
  b.reportOptions = "YYN";
  b.billingFilesInstalled = -1;
  b.ledgerInterfaceInstalled = -1;
  b.timeHistoryInstalled = -1;
  b.receivablesInstalled = 0;
  b.profile[159] = '1';
  // The name is padded to exactly 30 characters, filling positions 129 to 158. A shorter text
  // would shift the rest of the profile, starting with position 159 set just above.
  b.profile.replace(129, 30, "Harbour Lane Advertising      ");
  // tm_year counts from 1900 and tm_mon from 0. The date falls in the month after the control
  // record's period, 12-2026.
  t.clock->now.tm_year = 127;  // 5 January 2027
  t.clock->now.tm_mon = 0;
  t.clock->now.tm_mday = 5;
}

void MonthEndFixture::BuildWith(const std::string& dictionaryPath,
                                std::map<std::string, std::string> files) {
  // try_emplace leaves an entry that is already there, so the caller's text wins over the default.
  // The map is a by-value copy, so the additions don't reach the caller.
  files.try_emplace("PBCONTRL", kControl);
  files.try_emplace("BILLCAT", kCategories);
  for (const char* name : {"PBMASTER", "PBEOMJOB", "PBGLJRLN", "PB2GLNEW"}) {
    files.try_emplace(name, "");
  }
  std::vector<DataFileText> texts;
  for (const auto& [name, text] : files) texts.push_back({name, text});
  std::string why;
  // A failed ASSERT leaves only this function. The calling test carries on unless it checks for
  // the fatal failure itself.
  ASSERT_TRUE(BuildDataDirectory(dir, FileText(dictionaryPath), texts, why)) << why;
}

FrameResult MonthEndFixture::Run() {
  // Program and context are new for each call, while t and the directory stay, so a second Run
  // starts from what the first left there.
  Ktclose program;
  ProgramContext ctx(*t.env);
  return RunFrame(program, ctx);
}

std::vector<std::string> MonthEndFixture::Records(const std::string& name) {
  std::ostringstream out;
  std::string why;
  EXPECT_TRUE(DumpDataFile(dir, name, -1, RecordTextForm::kNamed, out, why)) << why;
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> MonthEndFixture::Lines(const std::string& fileName) {
  // The name is appended to dir without a separator, so dir has to end in one. A file that can't
  // be opened yields an empty vector.
  std::ifstream in(dir + fileName, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // The file is read as binary, so the CR of a CR LF ending is still there; one is dropped, and
    // lines ending in a bare LF come out the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool MonthEndFixture::Exists(const std::string& fileName) {
  return std::filesystem::exists(dir + fileName);
}

std::string JobText(const std::string& job, char status, const std::string& completed,
                    const std::string& lastUpdate, const std::string& opened) {
  // Periods are four digits, year first: "2601" becomes year 26 and month 01. Every field is
  // named, so the opening period can precede the last update here although the parameters run the
  // other way.
  std::string text = "clientCode=ALPN jobNumber=" + job + " title=JOB" + job +
                     " jobStatus=" + std::string(1, status) + " openedYear=" + opened.substr(0, 2) +
                     " openedMonth=" + opened.substr(2, 2) +
                     " lastUpdateYear=" + lastUpdate.substr(0, 2) +
                     " lastUpdateMonth=" + lastUpdate.substr(2, 2);
  // An open job gets no completion fields at all, rather than blank ones.
  if (!completed.empty()) {
    text +=
        " completedYear=" + completed.substr(0, 2) + " completedMonth=" + completed.substr(2, 2);
  }
  return text + "\n";
}

}  // namespace pb::test
