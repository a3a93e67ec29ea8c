// The write-behind of records written back by number: written in a scattered
// order over more than two batches, with a number written twice and a
// record of another file in between, it leaves the data parts byte for byte
// as one WriteDataFileRecord per record does, and after a flush the file is
// as those writes left it at the same point.
#include "data/record_number_write.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_file_table.h"
#include "data/data_test_support.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "platform/files/whole_file.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using test::DataFixture;

constexpr int kCharges = 9000;

class WriteBehind : public ::testing::Test {
 protected:
  void SetUp() override {
    one_ = test::MakeDataDirectory();
    size_t added = 0;
    std::string why;
    ASSERT_TRUE(CreateDictionary(one_, test::DemoDictionaryText(), added, why)) << why;
    std::string text;
    for (int i = 1; i <= kCharges; ++i) {
      char line[128];
      std::snprintf(line, sizeof line,
                    "clientCode=C%03d jobNumber=0001 billingCategory=100 recordType=2 "
                    "serialNumber=%05d\n",
                    i % 97, i);
      text += line;
    }
    test::MakeFile(one_, "PBMASTER", text);
    test::MakeFile(one_, "BILLCAT", "categoryCode=100\ncategoryCode=200\n");
    behind_ = one_.substr(0, one_.size() - 1) + ".behind/";
    fs::remove_all(behind_);
    fs::copy(one_, behind_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  static void Open(DataContext& data) {
    CallDataFile(data, DataFileId::kCharge, kOpen);
    ASSERT_EQ(data.call.status, kStatusDone);
    CallDataFile(data, DataFileId::kBillingCategory, kOpen);
    ASSERT_EQ(data.call.status, kStatusDone);
  }
  static void Close(DataContext& data) {
    CallDataFile(data, DataFileId::kCharge, kClose);
    CallDataFile(data, DataFileId::kBillingCategory, kClose);
  }
  std::string Bytes(const std::string& dir, const std::string& name) const {
    return ReadWholeFile(dir + name).value_or("<missing>");
  }
  void TearDown() override { fs::remove_all(behind_); }
  std::string one_, behind_;
};

TEST_F(WriteBehind, LeavesTheFilesAsOneWritePerRecord) {
  // Every number once in a scattered order, number 5 a second time soon after,
  // and BILLCAT's record 2 in the middle.
  struct Write {
    DataFileId id;
    int32_t n;
    std::string category;
  };
  std::vector<Write> writes;
  int fiveAt = -1;
  for (int i = 0; i < kCharges; ++i) {
    const int32_t n = static_cast<int32_t>((static_cast<long>(i) * 7919) % kCharges) + 1;
    writes.push_back({DataFileId::kCharge, n, std::to_string(100 + i % 800)});
    if (n == 5) fiveAt = i;
    if (fiveAt >= 0 && i == fiveAt + 10) writes.push_back({DataFileId::kCharge, 5, "999"});
    if (i == 5000) writes.push_back({DataFileId::kBillingCategory, 2, "201"});
  }
  const size_t flushAt = 6000;

  DataFixture a(one_);
  DataFixture b(behind_);
  Open(*a.data);
  Open(*b.data);
  DataFileWriteBehind writeBehind;
  for (size_t i = 0; i < writes.size(); ++i) {
    const Write& w = writes[i];
    for (DataFixture* f : {&a, &b}) {
      Record& buffer = f->data->buffer(w.id);
      buffer.Blank();
      if (w.id == DataFileId::kCharge) {
        buffer.Set(charge::clientCode, "W" + std::to_string(w.n % 1000));
        buffer.Set(charge::billingCategory, w.category);
      } else {
        buffer.Set(billing_category::categoryCode, w.category);
      }
    }
    WriteDataFileRecord(*a.data, w.id, w.n);
    writeBehind.Write(*b.data, w.id, w.n);
    if (i + 1 == flushAt) {
      writeBehind.Flush(*b.data);
      EXPECT_EQ(Bytes(behind_, "PBMASTER.DAT"), Bytes(one_, "PBMASTER.DAT"));
      EXPECT_EQ(Bytes(behind_, "BILLCAT.DAT"), Bytes(one_, "BILLCAT.DAT"));
    }
  }
  writeBehind.Flush(*b.data);
  Close(*a.data);
  Close(*b.data);
  const std::string written = Bytes(one_, "PBMASTER.DAT");
  EXPECT_EQ(written.substr(4 * 185, 185).substr(8, 3), "999");
  EXPECT_EQ(Bytes(behind_, "PBMASTER.DAT"), written);
  EXPECT_EQ(Bytes(behind_, "BILLCAT.DAT"), Bytes(one_, "BILLCAT.DAT"));
}

}  // namespace
}  // namespace pb
