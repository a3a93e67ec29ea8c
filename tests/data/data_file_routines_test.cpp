// The access routines of the keyed data files: skipped files of modules that
// are not installed, not-found texts, per-file state words, the entry log's
// reserved byte, the index definition at CreateFile, and shorthand over PBSHAND.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/data_file_table.h"
#include "data/data_test_support.h"
#include "data/index_definition.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/entry_log_records.h"
#include "data/records/report_work_records.h"
#include "data/records/shared_records.h"
#include "data/shorthand_file.h"
#include "platform/run_time_error.h"

namespace pb {
namespace {

using test::DataFixture;
using test::MakeFile;

// Exercises the access routines through CallDataFile against real files in a directory that SetUp
// makes for each test. A test usually creates the files it needs, builds a DataFixture over the
// directory, puts a key in the file's buffer and runs Do. The outcome is then read from three
// places: the shared call block's status, the file's own state word, and the record buffer.
// Because one call block serves every file of a DataContext, a status must be checked before the
// next Do replaces it.
class DataFileRoutines : public ::testing::Test {
 protected:
  // CreateDictionary gives the directory its index dictionary before a test makes any other file.
  // An ASSERT that fails here keeps the test body from running, so a bad dictionary shows up once,
  // with its reason in `why`.
  void SetUp() override {
    dir_ = test::MakeDataDirectory();
    size_t added = 0;
    std::string why;
    ASSERT_TRUE(CreateDictionary(dir_, test::DemoDictionaryText(), added, why)) << why;
  }
  // Runs `operation` on the file through its routine.
  static void Do(DataContext& data, DataFileId id, int16_t operation, int16_t key = 0) {
    // Operation and key number are set on every call, so nothing carries over from the call
    // before. The key number falls back to 0 when the test names none.
    data.call.operation = operation;
    data.call.keyNumber = key;
    CallDataFile(data, id);
  }
  // File names are joined straight onto this, as in dir_ + "PBLOGABC.DAT", so it has to end with a
  // separator.
  std::string dir_;
};

TEST_F(DataFileRoutines, FilesOfModulesNotInstalledAnswerWithoutTheFileManager) {
  // No data file exists: a routine that called the file manager would fail.
  using Id = DataFileId;
  // Each row switches off one condition in a fixture that starts with everything installed. The
  // ledger appears twice because either flag, cleared alone, is enough to skip it. Estimates
  // depend on a profile character instead of a flag.
  const struct {
    const char* what;
    Id id;
    std::function<void(HandoverBlock&)> uninstall;
  } cases[] = {
      {"charges", Id::kCharge, [](HandoverBlock& b) { b.billingFilesInstalled = 0; }},
      {"control", Id::kControl, [](HandoverBlock& b) { b.billingFilesInstalled = 0; }},
      {"estimates", Id::kJobEstimate, [](HandoverBlock& b) { b.profile[164] = ' '; }},
      {"profit categories", Id::kProfitCategory,
       [](HandoverBlock& b) { b.profitReportingInstalled = 0; }},
      {"entry log", Id::kEntryLog, [](HandoverBlock& b) { b.billingFilesInstalled = 0; }},
      {"time adjustments", Id::kTimeAdjustment,
       [](HandoverBlock& b) { b.timeHistoryInstalled = 0; }},
      {"new control", Id::kNewControl, [](HandoverBlock& b) { b.billingFilesInstalled = 0; }},
      {"next month", Id::kNextMonthCharge, [](HandoverBlock& b) { b.billingFilesInstalled = 0; }},
      {"ledger, no ledger", Id::kLedgerInterface,
       [](HandoverBlock& b) { b.ledgerInterfaceInstalled = 0; }},
      {"ledger, no billing", Id::kLedgerInterface,
       [](HandoverBlock& b) { b.billingFilesInstalled = 0; }},
      {"time history", Id::kTransactionInterface,
       [](HandoverBlock& b) { b.timeHistoryInstalled = 0; }},
      {"unapplied cash", Id::kUnappliedCash, [](HandoverBlock& b) { b.receivablesInstalled = 0; }},
  };
  // Opening, closing, keyed reads and writes pretend to succeed, while the five sequential reads
  // answer 1. That is the status a real file gives past its last record, so a loop that reads
  // until the status is nonzero ends at once on a skipped file.
  const struct {
    int16_t operation;
    int16_t status;
  } operations[] = {
      {kOpen, 0},     {kReadByKey, 0},    {kAddRecord, 0},   {kRewriteRecord, 0}, {kClose, 0},
      {kReadNext, 1}, {kReadPrevious, 1}, {kReadFromKey, 1}, {kReadFirst, 1},     {kReadLast, 1},
  };
  for (const auto& c : cases) {
    DataFixture f(dir_);
    c.uninstall(f.env.block);
    // The constructor has already made a DataContext from the installed settings, so a new one is
    // needed after the block changes. References into f.data must be taken after this call, since
    // it destroys the old context.
    f.Restart();
    Record& buffer = f.data->buffer(c.id);
    // With 'x' in every position, a routine that writes anything else into the buffer shows up in
    // the comparison with `before`.
    buffer.Assign(std::string(buffer.size(), 'x'));
    const std::string before = buffer.bytes();
    for (const auto& o : operations) {
      // 99 is neither expected answer, so a routine that returns without setting the status fails
      // instead of passing on the previous call's value.
      f.data->call.status = 99;
      Do(*f.data, c.id, o.operation);
      EXPECT_EQ(f.data->call.status, o.status) << c.what << " operation " << o.operation;
    }
    // The profit category is the one skipped file that must put something in its buffer: a blank
    // code and a name saying that profit reporting is not installed. For the entry log the buffer
    // is deliberately not compared. All other buffers must come through the ten operations
    // unchanged.
    if (c.id == Id::kProfitCategory) {
      EXPECT_EQ(buffer.Get(profit_category::profitCategoryCode), "   ");
      EXPECT_EQ(buffer.Get(profit_category::profitCategoryName), kProfitReportingNotInstalledText);
    } else if (c.id != Id::kEntryLog) {
      EXPECT_EQ(buffer.bytes(), before) << c.what;
    }
    EXPECT_EQ(f.data->file(c.id).fileState, 0) << c.what;
  }
}

// The counterpart of the "control" row above: billing files are off there too, but with this
// profile character blank the file is skipped. Here the character is '1', and the routine must
// really open PBCONTRL, giving a positive state word and the record length.
TEST_F(DataFileRoutines, ControlFileOpensWithoutBillingFilesWhenTheProfileAsks) {
  MakeFile(dir_, "PBCONTRL");
  DataFixture f(dir_);
  f.env.block.billingFilesInstalled = 0;
  f.env.block.profile[160] = '1';  // position 161
  f.Restart();
  Do(*f.data, DataFileId::kControl, kOpen);
  EXPECT_EQ(f.data->call.status, 0);
  EXPECT_GT(f.data->file(DataFileId::kControl).fileState, 0);
  EXPECT_EQ(f.data->file(DataFileId::kControl).recordLength, kControlRecordLength);
}

TEST_F(DataFileRoutines, FailedKeyedReadsLeaveTheNotFoundTextPaddedToTheField) {
  using Id = DataFileId;
  // `key` is filled with a value that no record has, and `shown` is the field where the text must
  // then appear. BILLCAT is read through two file ids with separate buffers. Employee "000" gets a
  // text of its own, unlike the equally absent "123". For the index dictionary the text replaces
  // the key itself.
  const struct {
    const char* file;
    Id id;
    Field key;
    const char* keyValue;
    Field shown;
    std::string text;
  } cases[] = {
      {"CLIENT", Id::kClient, client::clientCode, "ZZZZ", client::name, "*** Not in file ***"},
      {"JOB", Id::kJob, job::clientCode, "ZZZZ", job::title, "*** Not in Job file ***"},
      {"BILLCAT", Id::kBillingCategory, billing_category::categoryCode, "999",
       billing_category::description, "** Not a billing category"},
      {"BILLCAT", Id::kInvoiceCategory, invoice_category::categoryCode, "999",
       invoice_category::description, "** Not a billing category"},
      {"CVIDX", Id::kIndexDictionary, index_dictionary::dictionaryFileName, "NOSUCH",
       index_dictionary::dictionaryFileName, "*** Not "},
      {"PRCAT", Id::kProfitCategory, profit_category::profitCategoryCode, "ZZZ",
       profit_category::profitCategoryName, "*** Not in file ***"},
      {"PBEOMJOB", Id::kMonthEndJob, job::clientCode, "ZZZZ", job::title,
       "*** Not in Job file ***"},
      {"EMPLOYEE", Id::kEmployee, employee::employeeCode, "123", employee::employeeName,
       "* Not in Employee file *"},
      {"EMPLOYEE", Id::kEmployee, employee::employeeCode, "000", employee::employeeName,
       "* Not Assigned  *"},
  };
  for (const auto& c : cases) {
    // SetUp has already created CVIDX with the demo dictionary in it. The other files are made
    // empty, so any key is missing from them.
    if (std::string(c.file) != "CVIDX") MakeFile(dir_, c.file);
    DataFixture f(dir_);
    Do(*f.data, c.id, kOpen);
    ASSERT_EQ(f.data->call.status, 0) << c.file;
    Record& buffer = f.data->buffer(c.id);
    buffer.Set(c.key, c.keyValue);
    Do(*f.data, c.id, kReadByKey);
    EXPECT_NE(f.data->call.status, 0) << c.file;
    std::string padded = c.text;
    // Get returns the field at its full width, so the expected text is filled with blanks to
    // match. "*** Not " already fills the eight characters of the dictionary's file name.
    padded.resize(static_cast<size_t>(c.shown.width), ' ');
    EXPECT_EQ(buffer.Get(c.shown), padded) << c.file << " " << c.keyValue;
    // A failed read still makes this file's buffer the current whole record.
    EXPECT_EQ(f.data->wholeRecord, &buffer);
  }
}

TEST_F(DataFileRoutines, FoundRecordsKeepTheirTextAndTheWholeRecordFollowsTheLastFile) {
  MakeFile(dir_, "CLIENT", "clientCode=C001 name=\"Harbour Lane\"\n");
  MakeFile(dir_, "JOB", "clientCode=C001 jobNumber=0001 title=\"Spring campaign\"\n");
  DataFixture f(dir_);
  DataContext& data = *f.data;
  Do(data, DataFileId::kClient, kOpen);
  EXPECT_EQ(data.file(DataFileId::kClient).recordLength, kClientRecordLength);
  EXPECT_EQ(data.buffer(DataFileId::kClient).size(), static_cast<size_t>(kClientRecordLength));
  Do(data, DataFileId::kJob, kOpen);
  // The job file was opened last, so this read also shows that wholeRecord moves back to the
  // client file when that file is used again.
  data.buffer(DataFileId::kClient).Set(client::clientCode, "C001");
  Do(data, DataFileId::kClient, kReadByKey);
  EXPECT_EQ(data.call.status, 0);
  EXPECT_EQ(data.buffer(DataFileId::kClient).GetTrimmed(client::name), "Harbour Lane");
  EXPECT_EQ(data.wholeRecord, &data.buffer(DataFileId::kClient));
  data.buffer(DataFileId::kJob).Set(job::clientCode, "C001");
  data.buffer(DataFileId::kJob).Set(job::jobNumber, "0001");
  Do(data, DataFileId::kJob, kReadByKey);
  EXPECT_EQ(data.buffer(DataFileId::kJob).GetTrimmed(job::title), "Spring campaign");
  EXPECT_EQ(data.wholeRecord, &data.buffer(DataFileId::kJob));
  Do(data, DataFileId::kJob, kClose);
  EXPECT_EQ(data.file(DataFileId::kJob).fileState, 0);
  // A closed file no longer takes the whole-record text.
  Do(data, DataFileId::kClient, kReadByKey);
  // The client read must come between the two closes. It moves wholeRecord to the client buffer,
  // and closing the already closed job file must then leave it there.
  Do(data, DataFileId::kJob, kClose);
  EXPECT_EQ(data.wholeRecord, &data.buffer(DataFileId::kClient));
}

// Both files share one call block, so each has to keep its own position while the other is being
// read.
TEST_F(DataFileRoutines, TwoFilesUsedAlternatelyEachContinueWhereTheyWere) {
  MakeFile(dir_, "PBMASTER",
           "clientCode=C001 jobNumber=0001 billingCategory=100 recordType=2 serialNumber=00001\n"
           "clientCode=C001 jobNumber=0001 billingCategory=100 recordType=2 serialNumber=00002\n"
           "clientCode=C001 jobNumber=0002 billingCategory=100 recordType=2 serialNumber=00003\n");
  MakeFile(dir_, "JOB",
           "clientCode=C001 jobNumber=0001\nclientCode=C001 jobNumber=0002\n"
           "clientCode=C002 jobNumber=0001\n");
  DataFixture f(dir_);
  DataContext& data = *f.data;
  Do(data, DataFileId::kCharge, kOpen);
  Do(data, DataFileId::kJob, kOpen);
  // No key is set in either buffer, and the read is expected to land on the first record of each
  // file.
  Do(data, DataFileId::kCharge, kReadFromKey);
  Do(data, DataFileId::kJob, kReadFromKey);
  std::string seen;
  // Each pass notes the current pair and then advances both files. Two passes note records one and
  // two, and the lines after the loop add the third pair without a trailing blank.
  for (int i = 0; i < 2; ++i) {
    seen += data.buffer(DataFileId::kCharge).Get(charge::serialNumber) + "/";
    seen += data.buffer(DataFileId::kJob).Get(job::clientCode) +
            data.buffer(DataFileId::kJob).Get(job::jobNumber) + " ";
    Do(data, DataFileId::kCharge, kReadNext);
    ASSERT_EQ(data.call.status, 0);
    Do(data, DataFileId::kJob, kReadNext);
    ASSERT_EQ(data.call.status, 0);
  }
  seen += data.buffer(DataFileId::kCharge).Get(charge::serialNumber) + "/";
  seen += data.buffer(DataFileId::kJob).Get(job::clientCode) +
          data.buffer(DataFileId::kJob).Get(job::jobNumber);
  EXPECT_EQ(seen, "00001/C0010001 00002/C0010002 00003/C0020001");
  // The charge file runs out here, and that must not disturb the job file. The job file stands on
  // C002 0001, so reading back gives C001 0002.
  Do(data, DataFileId::kCharge, kReadNext);
  EXPECT_EQ(data.call.status, 1);
  Do(data, DataFileId::kJob, kReadPrevious);
  EXPECT_EQ(data.call.status, 0);
  EXPECT_EQ(data.buffer(DataFileId::kJob).Get(job::jobNumber), "0002");
}

TEST_F(DataFileRoutines, EntryLogIsCreatedFromItsDictionaryEntryAndByte187IsAlwaysBlank) {
  DataFixture f(dir_);
  DataContext& data = *f.data;
  Do(data, DataFileId::kIndexDictionary, kOpen);
  // The definition is looked up in the dictionary, which therefore has to be open, and it must be
  // built before kCreateFile uses it. The entry is named "PBLOG?", while the file created ends in
  // the fixture's operator code, giving PBLOGABC.
  BuildIndexDefinition(data, "PBLOG?");
  Do(data, DataFileId::kIndexDictionary, kClose);
  Do(data, DataFileId::kEntryLog, kCreateFile);
  ASSERT_EQ(data.call.status, 0);
  EXPECT_EQ(data.call.fileName, "PBLOGABC");
  EXPECT_TRUE(std::filesystem::exists(dir_ + "PBLOGABC.DAT"));
  EXPECT_EQ(data.file(DataFileId::kEntryLog).recordLength, kEntryLogRecordLength);

  Record& log = data.buffer(DataFileId::kEntryLog);
  log.Set(entry_log::entryAction, "A");
  log.Set(entry_log::reserved187, "X");
  // No kOpen comes first: the file is ready for use as soon as kCreateFile has succeeded.
  Do(data, DataFileId::kEntryLog, kAddRecord);
  ASSERT_EQ(data.call.status, 0);
  // The buffer gets a different letter before the read, so a blank found afterwards cannot be left
  // over from the add.
  log.Set(entry_log::reserved187, "Y");
  Do(data, DataFileId::kEntryLog, kReadFirst);
  ASSERT_EQ(data.call.status, 0);
  EXPECT_EQ(log.Get(entry_log::entryAction), "A");
  // Positions count from 1 and bytes() from 0, so byte 187 is index 186.
  EXPECT_EQ(log.bytes()[186], ' ');
}

TEST_F(DataFileRoutines, IndexDefinitionOfANameNotInTheDictionaryRaises244) {
  DataFixture f(dir_);
  DataContext& data = *f.data;
  Do(data, DataFileId::kIndexDictionary, kOpen);
  // A marker value: finding 7 again after the error proves that the failed lookup did not
  // overwrite the start of the definition.
  data.ctx.block.indexDefinition[0] = 7;
  try {
    BuildIndexDefinition(data, "NOSUCH");
    // Reached only if no error was raised, which would otherwise let the test pass unnoticed.
    ADD_FAILURE();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kIndexDefinitionMissing);
  }
  EXPECT_EQ(data.ctx.block.indexDefinition[0], 7);
  EXPECT_EQ(data.buffer(DataFileId::kIndexDictionary).Get(index_dictionary::dictionaryFileName),
            "*** Not ");
}

TEST_F(DataFileRoutines, ShorthandExpandsFromPbshand) {
  MakeFile(dir_, "PBSHAND");
  {
    // An empty PBSHAND gives no lead-in at all. The inner scope ends this fixture before the file
    // is made again with records.
    DataFixture f(dir_);
    Do(*f.data, DataFileId::kShorthand, kOpen);
    LoadShorthandMarker(*f.data);
    EXPECT_FALSE(f.data->shorthandLeadIn.has_value());
  }
  MakeFile(dir_, "PBSHAND",
           "shorthandCode=\"  \" shorthandText=\"\\\\\"\n"
           "shorthandCode=LC shorthandText=\"LAYOUT AND COPY\"\n");
  DataFixture f(dir_);
  DataContext& data = *f.data;
  Do(data, DataFileId::kShorthand, kOpen);
  LoadShorthandMarker(data);
  ASSERT_EQ(data.shorthandLeadIn, '\\');
  // The record with the blank code supplied the lead-in character. "\lc" finds code LC in spite of
  // its lower case, while "\XY" has no record and stays as typed, lead-in included. One replaced
  // code is enough for `expanded` to be true.
  const ExpandedDescription out =
      ExpandShorthand("\\lc for \\XY", 3, 40, data.shorthandLeadIn, ShorthandFileLookup(data));
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_EQ(out.lines[0], "LAYOUT AND COPY for \\XY");
  EXPECT_TRUE(out.expanded);
}

}  // namespace
}  // namespace pb
