// The names of the employee time reports looked up with kept records leave
// the names, the four record buffers and the call variables as a ReadByKey of
// each file for every charge leaves them: for a key repeated, a key met again
// later, keys not on file (read again each time, with their not-found texts)
// and the employee code "000".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/report_work_records.h"
#include "frame/operator_profile.h"
#include "reports/staff_data.h"
#include "reports/staff_selection.h"

namespace pb {
namespace {

// The order is that in which ReadEveryFile reads the files. The employee file comes last, so its
// read is the one that leaves its results in the call variables.
constexpr DataFileId kNameFiles[] = {DataFileId::kJob, DataFileId::kBillingCategory,
                                     DataFileId::kClient, DataFileId::kEmployee};

struct Charge {
  std::string client, job, category, employee;
};

// Returns void because ASSERT_EQ leaves the function it fails in with a plain return.
void OpenNameFiles(DataContext& data) {
  for (DataFileId id : kNameFiles) ASSERT_EQ(CallDataFile(data, id, kOpen), kStatusDone);
}

// Puts the charge straight into the buffer, with no read of the charge file. The date is the same
// for every charge, so only the four keys decide which records are looked up.
void SetCharge(DataContext& data, const Charge& c) {
  Record& charge = data.buffer(DataFileId::kCharge);
  charge.Set(charge::clientCode, c.client);
  charge.Set(charge::jobNumber, c.job);
  charge.Set(charge::billingCategory, c.category);
  charge.Set(charge::time::employeeCode, c.employee);
  charge.Set(charge::time::workYear, "90");
  charge.Set(charge::time::workMonth, "03");
  charge.Set(charge::time::workDay, "07");
}

// A ReadByKey of each file, as the reports read them for every charge.
ChargeNames ReadEveryFile(DataContext& data, const std::string& outputName) {
  // This is the reference that LookUp is measured against. Each key is set in the file's own
  // buffer before the read, and the status is not looked at: for a key not on file, the names are
  // whatever text the file's routine left in the buffer.
  const Record& charge = data.buffer(DataFileId::kCharge);
  ChargeNames n;
  Record& job = data.buffer(DataFileId::kJob);
  job.Set(job::clientCode, charge.View(charge::clientCode));
  job.Set(job::jobNumber, charge.View(charge::jobNumber));
  CallDataFile(data, DataFileId::kJob, kReadByKey);
  n.jobTitle = job.Get(job::title);
  n.jobSecondTitle = job.Get(job::secondTitle);
  Record& category = data.buffer(DataFileId::kBillingCategory);
  category.Set(billing_category::categoryCode, charge.View(charge::billingCategory));
  CallDataFile(data, DataFileId::kBillingCategory, kReadByKey);
  n.categoryDescription = category.Get(billing_category::description);
  Record& client = data.buffer(DataFileId::kClient);
  client.Set(client::clientCode, charge.View(charge::clientCode));
  CallDataFile(data, DataFileId::kClient, kReadByKey);
  n.clientName = client.Get(client::name);
  Record& employee = data.buffer(DataFileId::kEmployee);
  employee.Set(employee::employeeCode, charge.View(charge::time::employeeCode));
  CallDataFile(data, DataFileId::kEmployee, kReadByKey);
  n.employeeName = employee.Get(employee::employeeName);
  // Month, day and year are those SetCharge stores. The leading 1 must be the same as the second
  // argument given to LookUp, or the date texts could not be compared.
  n.dateText = ShownDate(1, "03", "07", "90");
  // Set after the last read, so that the output name is what the caller finds there, whatever the
  // reads put in it.
  data.call.fileName = outputName;
  return n;
}

TEST(ChargeNameLookUp, KeptRecordsLeaveWhatAReadOfEveryFileLeaves) {
  test::ReportFixture f;
  test::LoadStaffCompany(f);
  // Two contexts work on the same files but have their own buffers and call variables. With one
  // shared context, the plain reads would fill the buffers that LookUp has to fill, and the
  // comparison would prove nothing.
  ProgramContext freshCtx(*f.t.env), keptCtx(*f.t.env);
  DataContext fresh(freshCtx), kept(keptCtx);
  OpenNameFiles(fresh);
  OpenNameFiles(kept);
  const std::string output = "LPT1:";

  // Charge 1 repeats charge 0 at once, while charge 5 returns to the same keys after others have
  // used the buffers. Charges 2 and 3 change only some of the keys, so kept and newly read records
  // are mixed within one charge.
  const std::vector<Charge> charges = {
      {"ACME", "0001", "100", "101"}, {"ACME", "0001", "100", "101"},
      {"ACME", "0001", "200", "102"}, {"ACME", "0002", "100", "101"},
      {"BETA", "0001", "200", "102"}, {"ACME", "0001", "100", "101"},  // met again
      {"XXXX", "0009", "999", "999"}, {"XXXX", "0009", "999", "999"},  // not on file
      {"ACME", "0009", "100", "000"}, {"ACME", "0009", "100", "000"},  // no job, "000"
      {"ACME", "0001", "999", "101"}, {"BETA", "0001", "200", "102"},
  };
  // One object serves the whole loop, since what it keeps from one charge to the next is what is
  // being tested.
  ChargeNameLookUp lookUp;
  for (size_t i = 0; i < charges.size(); ++i) {
    SCOPED_TRACE("charge " + std::to_string(i));
    SetCharge(fresh, charges[i]);
    SetCharge(kept, charges[i]);
    const ChargeNames expected = ReadEveryFile(fresh, output);
    const ChargeNames names = lookUp.LookUp(kept, 1, output);
    EXPECT_EQ(names.jobTitle, expected.jobTitle);
    EXPECT_EQ(names.jobSecondTitle, expected.jobSecondTitle);
    EXPECT_EQ(names.categoryDescription, expected.categoryDescription);
    EXPECT_EQ(names.clientName, expected.clientName);
    EXPECT_EQ(names.employeeName, expected.employeeName);
    EXPECT_EQ(names.dateText, expected.dateText);
    for (DataFileId id : kNameFiles) {
      // Equal names are not enough: code that runs later may use the buffers, so a kept record
      // must also be put back there byte for byte.
      EXPECT_EQ(kept.buffer(id).bytes(), fresh.buffer(id).bytes()) << static_cast<int>(id);
    }
    EXPECT_EQ(kept.call.fileName, fresh.call.fileName);
    EXPECT_EQ(kept.call.operation, fresh.call.operation);
    EXPECT_EQ(kept.call.keyNumber, fresh.call.keyNumber);
    EXPECT_EQ(kept.call.status, fresh.call.status);
    EXPECT_EQ(kept.call.errorCode, fresh.call.errorCode);
    EXPECT_EQ(kept.call.recordCount, fresh.call.recordCount);
    EXPECT_EQ(kept.call.fileSlot, fresh.call.fileSlot);
    EXPECT_EQ(kept.call.fileState, fresh.call.fileState);
    // The employee is the last file read for a charge, so the whole record must point to that
    // buffer of the kept context even when the record was not read again.
    EXPECT_EQ(kept.wholeRecord, &kept.buffer(DataFileId::kEmployee));
  }
  // The not-found texts came from the files' routines.
  SetCharge(kept, {"XXXX", "0009", "999", "000"});
  // The client and category were missed before in the loop, but here they meet employee "000" for
  // the first time in one charge.
  const ChargeNames missing = lookUp.LookUp(kept, 1, output);
  // The text is 19 characters long; comparing just that many leaves open what follows it in the
  // field.
  EXPECT_EQ(missing.clientName.substr(0, 19), "*** Not in file ***");
  EXPECT_EQ(missing.categoryDescription, "** Not a billing category");
  EXPECT_EQ(missing.employeeName.substr(0, kEmployeeNotAssignedText.size()),
            kEmployeeNotAssignedText);
}

}  // namespace
}  // namespace pb
