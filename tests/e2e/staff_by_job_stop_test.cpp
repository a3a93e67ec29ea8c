// KTSTAFFJ killed at any write to its work file PBTBJ? (its creation, the
// job totals added, their commit): the file it leaves opens with none of the
// totals or all of them (what a killed add appended is cut away), and the
// next run prints the report and leaves the work file exactly as a run that
// was never stopped.
#include <gtest/gtest.h>

#include "data/data_context.h"
#include "data/data_file_table.h"
#include "data/data_file_text.h"
#include "data/data_test_support.h"
#include "e2e/headless_chain.h"
#include "frame/program_context.h"

namespace pb {
namespace {

using test::HeadlessChain;

void MakeStaffData(const HeadlessChain& chain) {
  size_t added = 0;
  std::string why;
  const std::string& dir = chain.dataPath();
  ASSERT_TRUE(CreateDictionary(dir, test::DemoDictionaryText(), added, why)) << why;
  const std::pair<const char*, std::string> files[] = {
      {"CLIENT",
       "clientCode=ACME name=\"ACME CORPORATION\"\nclientCode=BETA name=\"BETA BAKERY\"\n"},
      {"JOB",
       "clientCode=ACME jobNumber=0001 title=\"SPRING CAMPAIGN\"\n"
       "clientCode=ACME jobNumber=0002 title=\"WEBSITE REFRESH\"\n"
       "clientCode=BETA jobNumber=0001 title=PACKAGING\n"},
      {"EMPLOYEE",
       "employeeCode=101 employeeName=\"ANNA SMITH\"\n"
       "employeeCode=102 employeeName=\"BOB JONES\"\n"},
      {"BILLCAT", "categoryCode=100 description=DESIGN\n"},
      {"PBSHAND", ""},
      {"PBCONTRL", ""},
      {"PBMASTER",
       "clientCode=ACME jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00001 "
       "workYear=24 workMonth=03 workDay=01 employeeCode=101 hours=2.50\n"
       "clientCode=ACME jobNumber=0002 billingCategory=100 recordType=1 serialNumber=00002 "
       "workYear=24 workMonth=03 workDay=02 employeeCode=101 hours=3.00\n"
       "clientCode=ACME jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00003 "
       "workYear=24 workMonth=03 workDay=03 employeeCode=102 hours=1.25\n"
       "clientCode=BETA jobNumber=0001 billingCategory=100 recordType=1 serialNumber=00004 "
       "workYear=24 workMonth=03 workDay=04 employeeCode=102 hours=4.75\n"},
  };
  for (const auto& [name, lines] : files) {
    ASSERT_TRUE(CreateDataFile(dir, name, why)) << why;
    ASSERT_TRUE(LoadDataFile(dir, name, lines, RecordTextForm::kNamed, added, why)) << why;
  }
}

int RunStaffByJob(HeadlessChain& chain, const char* stopAt = nullptr) {
  chain.Pass("KTSTAFFJ");
  chain.Stop("CRVMENU");
  chain.Stop("KVOROPTS");
  chain.block.runMode = "2";
  chain.block.billingFilesInstalled = 1;
  chain.block.reportOptions = "N      010124033124                P";
  chain.block.nextProgram = "KTSTAFFJ";
  return chain.Run("KTSTAFFJ", stopAt);
}

// The records of the work file as the file manager gives them in key order.
std::vector<std::string> WorkRecords(const HeadlessChain& chain) {
  Environment env;
  env.block = chain.block;
  ProgramContext ctx(env);
  ctx.profile.operatorCode = "ABC";
  DataContext data(ctx);
  std::vector<std::string> out;
  EXPECT_EQ(CallDataFile(data, DataFileId::kTimeByJobWork, kOpen), kStatusDone);
  Record& work = data.buffer(DataFileId::kTimeByJobWork);
  work.Assign(std::string(work.size(), ' '));
  for (CallDataFile(data, DataFileId::kTimeByJobWork, kReadFromKey);
       data.call.status == kStatusDone; CallDataFile(data, DataFileId::kTimeByJobWork, kReadNext)) {
    out.push_back(work.bytes());
  }
  CallDataFile(data, DataFileId::kTimeByJobWork, kClose);
  return out;
}

TEST(StaffByJobStop, KilledAtAnyWriteOfTheWorkFileLeavesNoneOrAllTotalsAndTheNextRunIsComplete) {
  HeadlessChain clean(PB_BIN_DIR, "");
  MakeStaffData(clean);
  ASSERT_EQ(RunStaffByJob(clean), 0);
  const std::string printed = clean.DataFile("LPT1.PRN");
  const std::string work = clean.DataFile("PBTBJABC.DAT");
  const std::vector<std::string> totals = WorkRecords(clean);
  ASSERT_NE(printed.find("Total  All Employees"), std::string::npos) << printed;
  ASSERT_EQ(totals.size(), 3u);  // ACME 0001 once, for both employees

  // Every write to the work file's data part or index part in turn, from
  // its creation to the totals' commit, until the run gets past them all.
  int stops = 0;
  for (int n = 1; n < 200; ++n) {
    SCOPED_TRACE("stopped at write " + std::to_string(n));
    HeadlessChain stopped(PB_BIN_DIR, "");
    MakeStaffData(stopped);
    const std::string at = "KTSTAFFJ:write:PBTBJABC:" + std::to_string(n);
    if (RunStaffByJob(stopped, at.c_str()) == 0) break;
    ++stops;
    const std::vector<std::string> left = WorkRecords(stopped);
    EXPECT_TRUE(left.empty() || left == totals) << left.size() << " records";

    ASSERT_EQ(RunStaffByJob(stopped), 0);
    const std::string again = stopped.DataFile("LPT1.PRN");
    ASSERT_GE(again.size(), printed.size());
    EXPECT_EQ(again.substr(again.size() - printed.size()), printed);
    EXPECT_EQ(stopped.DataFile("PBTBJABC.DAT"), work);
    EXPECT_EQ(WorkRecords(stopped), totals);
  }
  EXPECT_GT(stops, 2);
}

}  // namespace
}  // namespace pb
