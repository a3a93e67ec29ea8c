// The worksheet's quote list: ten entries in memory, the rest in the work
// file, read back exactly; the work file gone after Close.
#include "review/quote_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frame/fake_devices.h"
#include "frame/program_context.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

class QuoteListTest : public ::testing::Test {
 protected:
  QuoteListTest() {
    te.block().dataPath = dir;
    te.block().profile = test::TestProfile("ABC");
    ctx.profile.operatorCode = "ABC";
  }
  void Call(int16_t operation) {
    call.operation = operation;
    ManageQuoteList(ctx, list, call);
  }
  void Add(double quoted, char mark) {
    list.quoteBuffer.Blank();
    list.quoteBuffer.SetBinaryDouble(quote_entry::quotedTotal, quoted);
    list.quoteBuffer.SetBinaryDouble(quote_entry::appliedTotal, quoted / 3);
    list.quoteBuffer.SetBinaryDouble(quote_entry::notAppliedTotal, -quoted);
    list.quoteBuffer.Set(quote_entry::firstCharge, std::string(185, mark));
    Call(kAddRecord);
  }

  std::string dir = test::MakeDataDirectory();
  test::TestEnvironment te;
  ProgramContext ctx{*te.env};
  QuoteList list;
  FileManagerCall call;
};

TEST_F(QuoteListTest, EntriesPastTheTenthGoToTheWorkFileAndReadBackExactly) {
  call.recordLength = kQuoteEntryLength;
  Call(kOpen);
  const std::string path = dir + "VMEM.ABC";
  ASSERT_TRUE(std::filesystem::exists(path));
  Call(kReadFirst);
  EXPECT_EQ(call.status, kStatusEndOrNotFound);
  EXPECT_EQ(list.quotePosition, 0);

  std::vector<std::string> stored;
  for (int n = 1; n <= 12; ++n) {
    Add(n + 0.1, static_cast<char>('A' + n));
    stored.push_back(list.quoteBuffer.bytes());
    EXPECT_EQ(list.quotePosition, n);
  }
  // The eleventh and twelfth entries are records 1 and 2 of the file.
  EXPECT_EQ(std::filesystem::file_size(path), 2u * kQuoteEntryLength);

  // A rewrite after a read updates that entry in place.
  Call(kReadFirst);
  for (int n = 2; n <= 11; ++n) Call(kReadNext);
  ASSERT_EQ(list.quotePosition, 11);
  list.quoteBuffer.SetBinaryDouble(quote_entry::appliedTotal, 1.0 / 7);
  stored[10] = list.quoteBuffer.bytes();
  Call(kRewriteRecord);

  Call(kReadFirst);
  std::vector<std::string> read;
  while (call.status == kStatusDone) {
    read.push_back(list.quoteBuffer.bytes());
    Call(kReadNext);
  }
  EXPECT_EQ(read, stored);
  EXPECT_EQ(list.quotePosition, 12);  // ReadNext at the end stays on the last
  EXPECT_EQ(list.quoteBuffer.GetBinaryDouble(quote_entry::appliedTotal), 12.1 / 3);

  // Emptied, the list reads nothing, though the file keeps its records.
  Call(kDeleteRecord);
  Call(kReadFirst);
  EXPECT_EQ(call.status, kStatusEndOrNotFound);
  EXPECT_EQ(std::filesystem::file_size(path), 2u * kQuoteEntryLength);
  Add(5, 'Z');
  Call(kReadFirst);
  EXPECT_EQ(list.quoteBuffer.GetBinaryDouble(quote_entry::quotedTotal), 5);
  Call(kReadNext);
  EXPECT_EQ(call.status, kStatusEndOrNotFound);

  const int16_t number = list.quoteFileNumber;
  EXPECT_NE(te.block().fileNumberInUse[static_cast<size_t>(number)], 0);
  Call(kClose);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(te.block().fileNumberInUse[static_cast<size_t>(number)], 0);
}

TEST_F(QuoteListTest, AnUnknownOperationIsError246) {
  try {
    Call(kReadByKey);
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), 246);
  }
}

}  // namespace
}  // namespace pb
