// The record-number and single-record file managers and their network locks,
// on CAT2FROM.TMP and a one-record control file.
#include "data/plain_file_managers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/data_file_routines.h"
#include "data/data_test_support.h"
#include "data/records/category_control_records.h"
#include "data/records/conversion_records.h"
#include "platform/run_time_error.h"

namespace pb {
namespace {

using test::DataFixture;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string MapRecord(const char* oldCategory, const char* newCategory) {
  std::string r(20, ' ');
  r.replace(0, 3, oldCategory);
  r.replace(3, 3, newCategory);
  return r;
}

// Runs `operation` on CAT2FROM.TMP; answers the status.
int Map(DataContext& data, int16_t operation) {
  data.call.operation = operation;
  OpenCategoryMapFile(data);
  return data.call.status;
}

int AddMap(DataContext& data, const char* oldCategory, const char* newCategory) {
  data.categoryMap.buffer.Assign(MapRecord(oldCategory, newCategory));
  return Map(data, kAddRecord);
}

std::string OldCategory(DataContext& data) {
  return data.categoryMap.buffer.Get(category_map::oldCategory);
}

int RaisedError(const std::function<void()>& call) {
  try {
    call();
  } catch (const RunTimeError& e) {
    return e.number();
  }
  return 0;
}

class PlainFileManagers : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test::MakeDataDirectory(); }
  std::string MapPath() const { return dir_ + "CAT2FROM.TMP"; }
  std::string dir_;
};

TEST_F(PlainFileManagers, RecordNumberFileLifecycle) {
  DataFixture f(dir_);
  DataContext& d = *f.data;
  PlainFile& map = d.categoryMap;

  // CreateFile leaves one deleted record; ReadFirst finds nothing.
  EXPECT_EQ(Map(d, kCreateFile), 0);
  EXPECT_EQ(FileBytes(MapPath()), std::string(20, '\0'));
  EXPECT_GT(map.fileNumber, 0);
  EXPECT_NE(d.ctx.block.fileNumberInUse[map.fileNumber], 0);
  EXPECT_EQ(d.call.recordLength, 20);
  EXPECT_EQ(map.buffer.bytes(), std::string(20, ' '));
  EXPECT_EQ(Map(d, kReadFirst), 1);
  EXPECT_EQ(Map(d, kReadLast), 1);

  // Appends go to records 1, 2, 3: the first replaces the deleted record 1.
  const char* olds[] = {"100", "200", "300"};
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(AddMap(d, olds[n - 1], "900"), 0);
    EXPECT_EQ(map.currentRecord, n);
  }
  EXPECT_EQ(FileBytes(MapPath()).size(), 60u);

  // Close and Open: the record total is the current record; ReadNext is at the end.
  const int16_t number = map.fileNumber;
  EXPECT_EQ(Map(d, kClose), 0);
  EXPECT_EQ(map.fileNumber, 0);
  EXPECT_EQ(d.ctx.block.fileNumberInUse[number], 0);
  EXPECT_EQ(Map(d, kOpen), 0);
  EXPECT_EQ(map.currentRecord, 3);
  EXPECT_EQ(Map(d, kReadNext), 1);

  // Read by number; outside the file nothing is read.
  d.call.recordCount = 2;
  EXPECT_EQ(Map(d, kReadByKey), 0);
  EXPECT_EQ(OldCategory(d), "200");
  d.call.recordCount = 4;
  EXPECT_EQ(Map(d, kReadByKey), 1);
  EXPECT_EQ(OldCategory(d), "200");
  d.call.recordCount = 0;
  EXPECT_EQ(Map(d, kReadByKey), 1);

  // Delete record 2 and record 3.
  d.call.recordCount = 2;
  Map(d, kReadByKey);
  EXPECT_EQ(Map(d, kDeleteRecord), 0);
  EXPECT_EQ(Map(d, kReadLast), 0);
  EXPECT_EQ(map.currentRecord, 3);
  EXPECT_EQ(Map(d, kDeleteRecord), 0);
  EXPECT_EQ(FileBytes(MapPath()).substr(20), std::string(40, '\0'));

  // ReadNext does not skip deleted records; ReadLast does (backward).
  EXPECT_EQ(Map(d, kReadFirst), 0);
  EXPECT_EQ(OldCategory(d), "100");
  EXPECT_EQ(Map(d, kReadNext), 0);
  EXPECT_EQ(map.currentRecord, 2);
  EXPECT_TRUE(map.buffer.IsDeleted());
  EXPECT_EQ(Map(d, kReadPrevious), 0);
  EXPECT_EQ(OldCategory(d), "100");
  EXPECT_EQ(Map(d, kReadPrevious), 1);
  EXPECT_EQ(Map(d, kReadLast), 0);
  EXPECT_EQ(map.currentRecord, 1);
  EXPECT_EQ(OldCategory(d), "100");

  // The trailing deleted records are reused: the next add goes to record 2.
  EXPECT_EQ(AddMap(d, "400", "901"), 0);
  EXPECT_EQ(map.currentRecord, 2);
  EXPECT_EQ(FileBytes(MapPath()).substr(20, 20), MapRecord("400", "901"));

  // A rewrite writes the record last read.
  EXPECT_EQ(Map(d, kReadFirst), 0);
  map.buffer.Set(category_map::rangeType, "2");
  EXPECT_EQ(Map(d, kRewriteRecord), 0);
  EXPECT_EQ(FileBytes(MapPath())[12], '2');

  // ReadFromKey and any code not listed raise 252.
  for (int16_t op : {9, 8, 10, 22, 27, 29, -1}) {
    EXPECT_EQ(RaisedError([&] { Map(d, op); }), kUnsupportedFileOperation) << op;
  }
}

TEST_F(PlainFileManagers, AFileOfOnlyDeletedRecordsTakesItsFirstAddAtRecordOne) {
  std::filesystem::create_directories(dir_);
  std::ofstream(MapPath(), std::ios::binary) << std::string(60, '\0');
  DataFixture f(dir_);
  DataContext& d = *f.data;
  Map(d, kOpen);
  EXPECT_EQ(d.categoryMap.currentRecord, 3);
  EXPECT_EQ(Map(d, kReadFirst), 1);
  EXPECT_EQ(AddMap(d, "100", "900"), 0);
  EXPECT_EQ(d.categoryMap.currentRecord, 1);
  EXPECT_EQ(FileBytes(MapPath()).substr(0, 20), MapRecord("100", "900"));
}

TEST_F(PlainFileManagers, ReattachTakesTheNumberHandedInAndCountsAsAnOpen) {
  DataFixture f(dir_);
  DataContext& d = *f.data;
  d.categoryMap.reattachNumber = 7;
  EXPECT_EQ(Map(d, kReattachFile), 0);
  EXPECT_EQ(d.categoryMap.fileNumber, 7);
  EXPECT_EQ(d.call.operation, kOpen);
  EXPECT_EQ(d.call.recordLength, 20);
}

// Two workstations on one directory, each with its own program and data context.
class NetworkedPlainFiles : public PlainFileManagers {
 protected:
  void SetUp() override {
    PlainFileManagers::SetUp();
    a_ = std::make_unique<DataFixture>(dir_, 1);
    b_ = std::make_unique<DataFixture>(dir_, 1);
    DataContext& a = *a_->data;
    ASSERT_EQ(Map(a, kCreateFile), 0);
    AddMap(a, "100", "900");
    AddMap(a, "200", "901");
    ASSERT_EQ(Map(*b_->data, kOpen), 0);
  }
  std::unique_ptr<DataFixture> a_, b_;
};

TEST_F(NetworkedPlainFiles, StaleRewriteAnswers80AndShowsTheOtherWorkstationsRecord) {
  DataContext& a = *a_->data;
  DataContext& b = *b_->data;
  ASSERT_EQ(Map(a, kReadFirst), 0);
  ASSERT_EQ(Map(b, kReadFirst), 0);
  b.categoryMap.buffer.Set(category_map::newCategory, "777");
  ASSERT_EQ(Map(b, kRewriteRecord), 0);

  a.categoryMap.buffer.Set(category_map::newCategory, "555");
  EXPECT_EQ(Map(a, kRewriteRecord), kStatusRecordChanged);
  EXPECT_EQ(a.categoryMap.buffer.Get(category_map::newCategory), "777");
  EXPECT_EQ(FileBytes(MapPath()).substr(0, 20), MapRecord("100", "777"));
  // The buffer now holds the record as it is: rewriting it again goes through.
  EXPECT_EQ(Map(a, kRewriteRecord), 0);
  // A delete after B changed it again is refused too.
  Map(b, kReadFirst);
  b.categoryMap.buffer.Set(category_map::newCategory, "888");
  Map(b, kRewriteRecord);
  EXPECT_EQ(Map(a, kDeleteRecord), kStatusRecordChanged);
  EXPECT_EQ(FileBytes(MapPath()).substr(0, 20), MapRecord("100", "888"));
}

TEST_F(NetworkedPlainFiles, RefusedLockRaises249AndWritesNothing) {
  DataContext& a = *a_->data;
  ASSERT_EQ(Map(a, kReadFirst), 0);
  const std::string before = FileBytes(MapPath());
  // B holds the file's lock (as during one of its operations).
  ASSERT_EQ(b_->ctx->fileLocks.Acquire(false, "CAT2FROM.TMP"), 0);
  a.categoryMap.buffer.Set(category_map::newCategory, "555");
  EXPECT_EQ(RaisedError([&] { Map(a, kRewriteRecord); }), kLockFailed);
  EXPECT_EQ(FileBytes(MapPath()), before);
  // An add waits for the write lock before it looks for its place.
  EXPECT_EQ(RaisedError([&] { AddMap(a, "300", "902"); }), kLockFailed);
  EXPECT_EQ(FileBytes(MapPath()), before);
  EXPECT_FALSE(a.ctx.fileLocks.Holds("CAT2FROM.TMP"));
  b_->ctx->fileLocks.Release("CAT2FROM.TMP");
  EXPECT_EQ(Map(a, kRewriteRecord), 0);
  // A read lock of B also keeps the add out: readers see a whole add or none.
  ASSERT_EQ(b_->ctx->fileLocks.Acquire(true, "CAT2FROM.TMP"), 0);
  EXPECT_EQ(RaisedError([&] { AddMap(a, "300", "902"); }), kLockFailed);
  EXPECT_EQ(Map(a, kReadFirst), 0);  // reading alongside is fine
  b_->ctx->fileLocks.Release("CAT2FROM.TMP");
}

class SingleRecordFiles : public PlainFileManagers {
 protected:
  void SetUp() override {
    PlainFileManagers::SetUp();
    f_ = std::make_unique<DataFixture>(dir_, 1);
    file_ = std::make_unique<PlainFile>("NEWCTL.DAT", kControlRecordLength, ControlLayout());
  }
  int Do(DataContext& d, PlainFile& file, int16_t op) {
    d.call.operation = op;
    CallSingleRecordFile(d, file);
    return d.call.status;
  }
  std::unique_ptr<DataFixture> f_;
  std::unique_ptr<PlainFile> file_;
};

TEST_F(SingleRecordFiles, CreateReadRewriteAndClose) {
  DataContext& d = *f_->data;
  PlainFile& file = *file_;
  EXPECT_EQ(Do(d, file, kCreateFile), 0);
  EXPECT_EQ(FileBytes(dir_ + "NEWCTL.DAT"), std::string(kControlRecordLength, '\0'));
  EXPECT_EQ(file.buffer.bytes(), std::string(kControlRecordLength, ' '));
  EXPECT_EQ(Do(d, file, kReadFirst), 0);
  EXPECT_TRUE(file.buffer.IsDeleted());
  file.buffer.Blank();
  file.buffer.Set(control::invoiceTitle, "HARBOUR LANE");
  EXPECT_EQ(Do(d, file, kRewriteRecord), 0);
  file.buffer.Blank();
  EXPECT_EQ(Do(d, file, kReadFirst), 0);
  EXPECT_EQ(file.buffer.GetTrimmed(control::invoiceTitle), "HARBOUR LANE");
  EXPECT_EQ(FileBytes(dir_ + "NEWCTL.DAT").size(), static_cast<size_t>(kControlRecordLength));

  // Codes it does not offer raise 252; codes above 20 do nothing.
  for (int16_t op : {2, 4, 5, 6, 7, 9, 11, 13, 15, 20}) {
    EXPECT_EQ(RaisedError([&] { Do(d, file, op); }), kUnsupportedFileOperation) << op;
  }
  d.call.status = 42;
  EXPECT_EQ(Do(d, file, kGetBookmark), 42);
  EXPECT_EQ(Do(d, file, kReattachFile), 42);

  // Closing a file whose number is not marked in use does nothing.
  const int16_t number = file.fileNumber;
  d.ctx.block.fileNumberInUse[number] = 0;
  EXPECT_EQ(Do(d, file, kClose), 0);
  EXPECT_EQ(file.fileNumber, number);
  d.ctx.block.fileNumberInUse[number] = -1;
  EXPECT_EQ(Do(d, file, kClose), 0);
  EXPECT_EQ(file.fileNumber, 0);
  EXPECT_EQ(d.ctx.block.fileNumberInUse[number], 0);
}

TEST_F(SingleRecordFiles, RewriteAfterAnotherWorkstationChangedTheRecordWritesNothing) {
  DataContext& a = *f_->data;
  DataFixture other(dir_, 1);
  PlainFile theirs("NEWCTL.DAT", kControlRecordLength, ControlLayout());
  PlainFile& mine = *file_;
  ASSERT_EQ(Do(a, mine, kCreateFile), 0);
  ASSERT_EQ(Do(a, mine, kReadFirst), 0);
  ASSERT_EQ(Do(*other.data, theirs, kOpen), 0);
  ASSERT_EQ(Do(*other.data, theirs, kReadFirst), 0);
  theirs.buffer.Blank();
  theirs.buffer.Set(control::invoiceTitle, "THEIRS");
  ASSERT_EQ(Do(*other.data, theirs, kRewriteRecord), 0);

  mine.buffer.Blank();
  mine.buffer.Set(control::invoiceTitle, "MINE");
  EXPECT_EQ(Do(a, mine, kRewriteRecord), kStatusRecordChanged);
  EXPECT_EQ(mine.buffer.GetTrimmed(control::invoiceTitle), "THEIRS");
  EXPECT_EQ(FileBytes(dir_ + "NEWCTL.DAT"), theirs.buffer.bytes());
}

}  // namespace
}  // namespace pb
