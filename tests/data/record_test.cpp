// Field access on record buffers: alignment, cutting, kept bytes, numbers.
#include "data/record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "data/numeric_text.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/conversion_records.h"
#include "data/records/report_work_records.h"

namespace pb {
namespace {

// Exercises reading and writing fields directly in a record's byte buffer. Text is fitted to the
// field's width, numbers go through text or raw binary, and bytes outside the field must survive
// each write. That last rule lets a program rewrite a stored record of which it knows only some
// fields.
TEST(Record, SetLeftAlignsPadsAndCutsToTheFieldOnly) {
  ChargeRecord charge;
  EXPECT_EQ(charge.size(), 185u);
  EXPECT_EQ(charge.bytes(), std::string(185, ' '));
  charge.Set(charge::jobNumber, "12345678");  // cut to 4
  charge.Set(charge::clientCode, "AB");       // padded
  EXPECT_EQ(charge.bytes().substr(0, 9), "AB  1234 ");
  charge.Set(charge::clientCode, "WXYZ");
  EXPECT_EQ(charge.Get(charge::clientCode), "WXYZ");
  EXPECT_EQ(charge.Get(charge::jobNumber), "1234");  // neighbour untouched
  charge.Set(charge::time::description, "LAYOUT");
  EXPECT_EQ(charge.GetTrimmed(charge::time::description), "LAYOUT");
  EXPECT_EQ(charge.Get(charge::time::description).size(), 50u);
}

TEST(Record, RewriteKeepsEveryByteTheProgramDidNotSet) {
  // A job record read through month end's 291-byte view keeps byte 292.
  std::string stored(292, '.');
  // A byte that is neither blank nor filler shows at once if the last position is dropped or
  // padded over.
  stored[291] = '\xFE';
  MonthEndJobRecord job(stored);
  job.Set(job::jobStatus, "C");
  job.Set(job::completedYear, "96");
  std::string expected = stored;
  // offset() counts from 0 and so indexes the string directly, unlike a field's position, which
  // counts from 1.
  expected[job::jobStatus.offset()] = 'C';
  expected.replace(job::completedYear.offset(), 2, "96");
  EXPECT_EQ(job.bytes(), expected);
  EXPECT_THROW(job.Set(job::reserved292, "x"), std::out_of_range) << "beyond the view's fields";

  // Setting a field of one overlay changes only its bytes, seen in every overlay.
  std::string master(185, '\0');
  ChargeRecord charge(master);
  charge.Set(charge::purchase::purchaseYear, "97");
  EXPECT_EQ(charge.Get(charge::time::workYear), "97");
  // The original is all zero bytes, so a blank written past the year field would show up here.
  EXPECT_EQ(charge.bytes().substr(32), master.substr(32));
}

TEST(Record, ShortStoredRecordIsPaddedWithBlanks) {
  ClientRecord client(std::string_view("A001SMITH"));
  EXPECT_EQ(client.size(), 302u);
  // The code takes the first four bytes, A001, so the name starts right behind it.
  EXPECT_EQ(client.GetTrimmed(client::name), "SMITH");
  EXPECT_TRUE(client.IsBlank(client::attention2));
}

TEST(Record, DeletedRecordIsAllZeroBytes) {
  CategoryMapRecord map(std::string(20, '\0'));
  EXPECT_TRUE(map.IsDeleted());
  // One nonzero byte is enough to make the record live again, although the other 19 are still
  // zero.
  map.Set(category_map::rangeType, "2");
  EXPECT_FALSE(map.IsDeleted());
}

TEST(Record, NumbersAsDecimalText) {
  // Parsing stops at the first character that cannot continue the number, so "7 cats" gives 7 and
  // "1e" gives 1. D works as an exponent letter like E: 1.5D2 is 1.5 * 100. Text without digits
  // gives 0.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"   12.50", 12.5},   {"0042", 42},   {"-3.25", -3.25}, {"+7", 7},
      {"7 cats", 7},        {"", 0},        {"   ", 0},       {".5", 0.5},
      {"1E3", 1000},        {"1.5D2", 150}, {"-", 0},         {"1e", 1},
      {"  -0.004", -0.004},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
  EXPECT_EQ(RoundedValue(" 185"), 185);
  EXPECT_EQ(RoundedValue("2.5"), 2);  // halves to even
  EXPECT_EQ(RoundedValue("3.5"), 4);

  ChargeRecord charge;
  charge.SetRightAligned(charge::time::hours, "2.5");
  EXPECT_EQ(charge.Get(charge::time::hours), "   2.5");
  EXPECT_DOUBLE_EQ(charge.GetNumber(charge::time::hours), 2.5);
  charge.SetRightAligned(charge::time::hours, "1234567.89");  // cut on the right
  // The field keeps the first six characters, so too long a number loses its low digits and
  // changes in size.
  EXPECT_EQ(charge.Get(charge::time::hours), "123456");
  charge.SetZeroPadded(charge::billingCategory, 7);
  EXPECT_EQ(charge.Get(charge::billingCategory), "007");
  EXPECT_EQ(charge.GetRounded(charge::billingCategory), 7);
}

TEST(Record, BinaryValuesSurviveExactly) {
  TimeByJobWorkRecord work;
  for (double hours : {0.0, 1.0 / 3.0, -12.75, 1e300, std::numeric_limits<double>::denorm_min()}) {
    // Exact comparison is intended: EXPECT_DOUBLE_EQ would let the last bits differ.
    work.SetBinaryDouble(time_by_job::jobHours, hours);
    EXPECT_EQ(work.GetBinaryDouble(time_by_job::jobHours), hours);
  }
  work.SetBinaryDouble(time_by_job::jobHours, 1.0);
  // The length 8 must be given, because a string built from the literal alone would end at its
  // first zero byte. 1.0 is stored low byte first, with F0 3F at the end.
  EXPECT_EQ(work.Get(time_by_job::jobHours), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
  EXPECT_EQ(work.Get(time_by_job::jobDescription), std::string(35, ' '));

  CategoryIndexRecord index;
  index.SetBinaryInt16(category_index::billcatRecordNumber, 513);
  // 513 is 2 * 256 + 1, so the low byte 1 comes first.
  EXPECT_EQ(index.bytes(), std::string("\x01\x02", 2));
  index.SetBinaryInt16(category_index::billcatRecordNumber, -2);
  EXPECT_EQ(index.GetBinaryInt16(category_index::billcatRecordNumber), -2);

  // Reading a text field as a double throws instead of reinterpreting its characters.
  EXPECT_THROW(work.GetBinaryDouble(time_by_job::clientName), std::out_of_range);
}

}  // namespace
}  // namespace pb
