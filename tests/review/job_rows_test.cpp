// The merge of a job's charges with its estimates: key order, ties to the
// charge, estimates after the charge master has run out, and the estimate's
// charge-row layout.
#include "review/job_rows.h"

#include <gtest/gtest.h>

#include "data/data_context.h"
#include "data/data_file_table.h"
#include "data/records/charge_record.h"
#include "review/review_fixture.h"

namespace pb {
namespace {

// client, job, category, type and serial of every row of ACME 0001 and on.
std::vector<std::string> Rows(test::RecapFixture& f, int count) {
  f.Build();
  test::TestEnvironment te;
  te.block() = f.StartBlock("");
  ProgramContext ctx(*te.env);
  ctx.profile.operatorCode = "ABC";
  DataContext data(ctx);
  for (DataFileId id : {DataFileId::kCharge, DataFileId::kJobEstimate}) {
    data.call.operation = kOpen;
    CallDataFile(data, id);
  }
  JobRowMerge merge(data);
  merge.Start("ACME", "0001");
  std::vector<std::string> rows;
  while (count-- > 0 && merge.Next())
    rows.push_back(data.buffer(DataFileId::kCharge).Get(Field{"key", 1, 17}));
  return rows;
}

TEST(JobRows, EstimatesFollowTheChargesOfTheirCategory) {
  test::RecapFixture f;
  f.files["JEBILEST"] +=
      "clientCode=ACME jobNumber=0001 billingCategory=050 estimateAmount=1.00\n"
      "clientCode=ACME jobNumber=0001 billingCategory=700 estimateAmount=2.00\n"
      "clientCode=BETA jobNumber=0001 billingCategory=010 estimateAmount=3.00\n";
  const std::vector<std::string> rows = Rows(f, 20);
  const std::vector<std::string> expected = {
      "ACME0001050700000",  // estimate of a category without charges, in order
      "ACME0001110100001", "ACME0001110100002", "ACME0001110100003", "ACME0001110600004",
      "ACME0001110700000",  // after the category's charges
      "ACME0001310200005", "ACME0001510300006", "ACME0001510700007",
      "ACME0001510700000",  // the tie goes to the charge
      "ACME0001700700000",  // after the last charge of the job
      "ACME0002110100001",  // read on past the job
      "BETA0001010400001", "BETA0001010700000", "BETA0001900500002", "BETA0001997600003",
  };
  EXPECT_EQ(rows, expected);
}

TEST(JobRows, EstimateAsChargeRow) {
  std::string e(55, ' ');
  e.replace(0, 4, "ACME");
  e.replace(8, 3, "140");
  e.replace(18, 6, "  12.5");
  e.replace(24, 11, "12345678.90");
  e.replace(39, 4, "0007");
  const ChargeRecord row(EstimateAsChargeRow(e));
  EXPECT_EQ(row.size(), 185u);
  EXPECT_EQ(row.Get(charge::clientCode) + row.Get(charge::jobNumber), "ACME0007");
  EXPECT_EQ(row.Get(charge::billingCategory), "140");
  EXPECT_EQ(row.Get(charge::recordType), "7");
  EXPECT_EQ(row.Get(charge::serialNumber), "00000");
  EXPECT_EQ(row.Get(charge::estimate::estimateAmount), "12345678.");  // nine of eleven
  EXPECT_EQ(row.Get(charge::estimate::estimateQuantity), "  12.5");
  EXPECT_EQ(row.bytes().substr(51), std::string(134, ' '));
}

}  // namespace
}  // namespace pb
