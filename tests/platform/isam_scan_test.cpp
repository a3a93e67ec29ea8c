// Scans that change the file under them: the transfer pattern (bookmark the
// next record, move or delete the current one, resume at the bookmark) and
// rewrites of key fields in place by record number.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "isam_test_support.h"

namespace pb::isam_test {
namespace {

class IsamScan : public IsamTest {};

std::string Numbered(const char* prefix, int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%03d", prefix, i);
  std::string r = buf;
  r.resize(4, ' ');
  r += "  ";
  r.resize(12, '.');
  return r;
}

TEST_F(IsamScan, TransferStyleScanVisitsEveryRecordOnce) {
  File f = MakeFile("MOVES");
  Create(f, SmallDefinition());
  const int count = 200;
  for (int i = 0; i < count; ++i) ASSERT_EQ(Add(f, Numbered("A", (i * 37) % count)), 0);
  std::multiset<std::string> seen;
  f.buffer = Numbered("A", 0).replace(1, 3, "   ");
  int status = Do(f, kReadFromKey);
  int moved = 0;
  while (status == 0 && f.buffer[0] == 'A') {
    seen.insert(f.buffer.substr(0, 4));
    const std::string current = f.buffer;
    bool held = false;
    int32_t mark = 0;
    if (Do(f, kReadNext) == 0) {
      ASSERT_EQ(Do(f, kGetBookmark), 0);
      mark = f.call.recordCount;
      held = true;
      ASSERT_EQ(Do(f, kReadPrevious), 0);
      ASSERT_EQ(f.buffer, current);
    }
    if (++moved % 2 == 0) {
      f.buffer = current;
      f.buffer[0] = 'Z';  // re-keyed out of the scanned range
      ASSERT_EQ(Do(f, kRewriteRecord), 0);
    } else {
      ASSERT_EQ(Do(f, kDeleteRecord), 0);
    }
    if (!held) break;
    f.call.recordCount = mark;
    status = Do(f, kReadBookmark);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(count));
  for (const auto& k : seen) EXPECT_EQ(seen.count(k), 1u) << k;
  EXPECT_EQ(Scan(f, 0).size(), static_cast<size_t>(count / 2));
}

TEST_F(IsamScan, InPlaceRewritesByNumberKeepTheScanAndReindexFollowsTheNewKeys) {
  File f = MakeFile("INPLACE");
  Create(f, SmallDefinition());
  const int count = 100;
  for (int i = 0; i < count; ++i) ASSERT_EQ(Add(f, Numbered("K", i)), 0);
  std::set<int32_t> numbers;
  ASSERT_EQ(Do(f, kReadFirst), 0);
  do {
    EXPECT_TRUE(numbers.insert(f.call.recordCount).second);
    // Reverse the order: key K<i> becomes K<99 - i>, written back at its number.
    const int i = std::stoi(f.buffer.substr(1, 3));
    f.buffer.replace(0, 4, Numbered("K", count - 1 - i).substr(0, 4));
    fm_->WriteRecordNumber(f.call, f.call.recordCount);
    ASSERT_EQ(f.call.status, 0);
  } while (Do(f, kReadNext) == 0);
  EXPECT_EQ(numbers.size(), static_cast<size_t>(count));
  ASSERT_EQ(Do(f, kClose), 0);

  ASSERT_EQ(Do(f, kOpen), 0);  // rebuilt: the index follows the data part
  int expected = 0;
  ASSERT_EQ(Do(f, kReadFirst), 0);
  do {
    EXPECT_EQ(f.buffer.substr(0, 4), Numbered("K", expected).substr(0, 4));
    EXPECT_EQ(f.call.recordCount, count - expected);  // record numbers unchanged
    ++expected;
  } while (Do(f, kReadNext) == 0);
  EXPECT_EQ(expected, count);
}

TEST_F(IsamScan, BlockWritesByNumberWriteWhatOneWriteEachWould) {
  File f = MakeFile("BLOCK");
  Create(f, SmallDefinition());
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Add(f, Numbered("K", i)), 0);
  const std::string before = Scan(f, 0, 12)[1];
  // Past the next free number: nothing is written.
  fm_->WriteRecordNumbers(f.call, 5, {Numbered("X", 1), Numbered("X", 2)});
  EXPECT_EQ(f.call.status, 1);
  EXPECT_EQ(f.call.recordCount, 5);
  // Over record 3 and on past the end, a short record padded with blanks.
  fm_->WriteRecordNumbers(f.call, 3, {Numbered("M", 7), Numbered("M", 8), "M009"});
  EXPECT_EQ(f.call.status, 0);
  EXPECT_EQ(f.call.recordCount, 5);
  fm_->ReadRecordNumber(f.call, 5);
  EXPECT_EQ(f.buffer, "M009        ");
  fm_->ReadRecordNumber(f.call, 2);
  EXPECT_EQ(f.buffer, before);
  ASSERT_EQ(Do(f, kClose), 0);
  ASSERT_EQ(Do(f, kOpen), 0);  // rebuilt from the data part
  EXPECT_EQ(Scan(f, 0), (std::vector<std::string>{"K000", "K001", "M007", "M008", "M009"}));
}

}  // namespace
}  // namespace pb::isam_test
