// The invoice program's options and its reads and one write over real data
// files: detail lines in key order, the job-text write-back that keeps what
// another workstation changed meanwhile, a job gone before the write-back.
#include "invoicing/invoice_data_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/data_file_table.h"
#include "data/data_file_text.h"
#include "invoicing/invoice_options.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

// The options are read by column: 1-5 the first number, 6-10 the last, 12 the copy, 13 the output
// (S for screen) and 14-15 the duplicates. A blank last number takes the first one's value, or
// \xFF, a byte above every digit, when both are blank. Blank or absent copy and duplicate columns
// read as 0.
TEST(InvoiceOptions, ReadsTheRangeCopyOutputAndDuplicates) {
  const struct {
    const char* options;
    const char* menuChoice;
    const char* from;
    const char* thru;
    int copy;
    bool screen, plain, reprint;
    int duplicates;
  } cases[] = {
      {"          N1P1  ", "", "", "\xFF", 1, false, false, false, 1},
      {"10421     N P   ", "", "10421", "10421", 0, false, false, false, 0},
      {"1042110424Y3P 2 ", "\xFB", "10421", "10424", 3, false, true, true, 2},
      {"     10424N6S12 ", "5", "", "10424", 0, true, true, false, 12},
      {"", "", "", "\xFF", 0, false, false, false, 0},  // shorter than every position
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const InvoiceOptions o = ReadInvoiceOptions(c.options, c.menuChoice);
    EXPECT_EQ(o.fromText, c.from);
    EXPECT_EQ(o.thruText, c.thru);
    EXPECT_EQ(o.copyNumber, c.copy);
    EXPECT_EQ(o.screen, c.screen);
    EXPECT_EQ(o.plain, c.plain);
    EXPECT_EQ(o.reprint, c.reprint);
    EXPECT_EQ(o.duplicates, c.duplicates);
  }
  EXPECT_EQ(OptionsForCopy("10421     N1P1  ", 2), "10421     N2P1  ");
  // A string too short to reach column 12 is first padded with blanks, so "1" gains ten of them
  // before the 3.
  EXPECT_EQ(OptionsForCopy("1", 3), "1          3");
}

// Returns the whole dictionary text from the source tree, which BuildDataDirectory needs to lay
// out the files. If the file can't be opened the result is an empty string.
std::string DemoDictionary() {
  std::ifstream in(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One workstation's program over the data directory, with JOB and PBINVDET open.
struct Workstation {
  // The environment is filled in before the program context is built from it, and the data context
  // comes last because it is built on the program context.
  explicit Workstation(const std::string& dir) {
    env.block.dataPath = dir;
    env.block.profile = std::string(301, ' ');
    ctx = std::make_unique<ProgramContext>(env);
    ctx->profile.operatorCode = "ABC";
    data = std::make_unique<DataContext>(*ctx);
    for (DataFileId id : {DataFileId::kJob, DataFileId::kInvoiceDetail}) {
      data->call.operation = kOpen;
      CallDataFile(*data, id);
    }
  }
  // Members are destroyed in reverse order, so data goes before the ctx it was built on, and env
  // goes last.
  Environment env;
  std::unique_ptr<ProgramContext> ctx;
  std::unique_ptr<DataContext> data;
};

class InvoiceDataSourceTest : public ::testing::Test {
 protected:
  // Each test gets newly built files, so one test's rewrites and deletes can't reach another. The
  // detail lines are listed in the reverse of their key order, so reading them back as they were
  // entered would give CBA.
  void SetUp() override {
    dir = test::MakeDataDirectory();
    std::string why;
    ASSERT_TRUE(BuildDataDirectory(
        dir, DemoDictionary(),
        {{"JOB",
          "clientCode=ACME jobNumber=0001 title=\"SPRING CATALOGUE\" jobTextState=N\n"
          "clientCode=ACME jobNumber=0002 title=\"AUTUMN CATALOGUE\" jobTextState=N\n"},
         {"PBINVDET",
          "clientCode=ZETA jobNumber=0001 description=C invoiceNumber=10002\n"
          "clientCode=ACME jobNumber=0002 description=B invoiceNumber=10002\n"
          "clientCode=ACME jobNumber=0001 description=A invoiceNumber=10001\n"}},
        why))
        << why;
  }
  std::string dir;
};

TEST_F(InvoiceDataSourceTest, DetailLinesComeInInvoiceClientJobOrder) {
  Workstation w(dir);
  InvoiceDataSource source(*w.data);
  std::string order;
  while (auto r = source.ReadDetail()) order += r->GetTrimmed(invoice_detail::description);
  // A has the lowest invoice number, 10001; B and C share 10002, where client ACME sorts before
  // ZETA.
  EXPECT_EQ(order, "ABC");
  EXPECT_FALSE(source.ReadDetail().has_value());
}

TEST_F(InvoiceDataSourceTest, JobTextWriteBackKeepsWhatAnotherWorkstationChanged) {
  // Two contexts over one directory stand for two workstations, each with its own record buffer.
  Workstation mine(dir), theirs(dir);
  InvoiceDataSource source(*mine.data);
  std::optional<JobRecord> job = source.ReadJob("ACME", "0001");
  ASSERT_TRUE(job.has_value());
  // This failed read comes between reading job 0001 and writing it back, so the write-back can't
  // rely on 0001 being the last record read.
  ASSERT_FALSE(source.ReadJob("ACME", "0009").has_value());

  // Meanwhile the other workstation retitles the job.
  InvoiceDataSource other(*theirs.data);
  // The read brings the job into the other workstation's buffer, where the title is then changed
  // and rewritten directly.
  ASSERT_TRUE(other.ReadJob("ACME", "0001").has_value());
  theirs.data->buffer(DataFileId::kJob).Set(job::title, "SUMMER CATALOGUE");
  theirs.data->call.operation = kRewriteRecord;
  CallDataFile(*theirs.data, DataFileId::kJob);
  ASSERT_EQ(theirs.data->call.status, kStatusDone);

  // The old state N has to be saved before D replaces it; in the other order both fields would
  // hold D.
  job->Set(job::savedJobTextState, job->View(job::jobTextState));
  job->Set(job::jobTextState, "D");
  // The job passed in still carries the title SPRING CATALOGUE from the first read. SUMMER
  // CATALOGUE must survive, so the stale copy may not replace the whole record.
  source.RewriteJob(*job);
  const std::optional<JobRecord> now = other.ReadJob("ACME", "0001");
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(now->GetTrimmed(job::title), "SUMMER CATALOGUE");
  EXPECT_EQ(now->Get(job::jobTextState), "D");
  EXPECT_EQ(now->Get(job::savedJobTextState), "N");
  EXPECT_EQ(other.ReadJob("ACME", "0002")->Get(job::jobTextState), "N");

  // A job deleted before the write-back stays deleted.
  other.ReadJob("ACME", "0002");
  // The delete acts on the record just read, job 0002.
  theirs.data->call.operation = kDeleteRecord;
  CallDataFile(*theirs.data, DataFileId::kJob);
  ASSERT_EQ(theirs.data->call.status, kStatusDone);
  // Built by hand with just the key and the new state, since the file no longer has this job. The
  // write-back must neither fail nor add it again.
  JobRecord gone;
  gone.Set(job::clientCode, "ACME");
  gone.Set(job::jobNumber, "0002");
  gone.Set(job::jobTextState, "D");
  source.RewriteJob(gone);
  EXPECT_FALSE(other.ReadJob("ACME", "0002").has_value());
}

}  // namespace
}  // namespace pb
