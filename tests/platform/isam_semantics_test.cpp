// Operation semantics of the keyed file manager: key order, reads that fail,
// duplicate keys, bookmarks, searches and the odd operations.
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "isam_test_support.h"
#include "platform/files/whole_file.h"
#include "platform/isam/index_rebuild.h"

namespace pb::isam_test {
namespace {

// Builds a 12-byte record for SmallDefinition: the key is blank-filled or cut to bytes 1-4, alt
// starts at byte 5, and dots fill the rest. Rec("K001", "xx") gives "K001xx......". Key 1 is read
// from bytes 5-6 and then 1-2, so that record has the alternate key "xxK0".
std::string Rec(const std::string& key0, const std::string& alt = "  ") {
  std::string r = key0;
  r.resize(4, ' ');
  r += alt;
  r.resize(12, '.');
  return r;
}

class IsamSemantics : public IsamTest {};

TEST_F(IsamSemantics, KeysSortAsUnsignedBytesWithBlanksFirstAndChar255Last) {
  File f = MakeFile("ORDER");
  Create(f, SmallDefinition());
  // Added out of order, so the sorted scan can't come from the order of adding. The keys with
  // bytes 0x80 and 0xff catch a comparison by signed char, which would put them before the blanks.
  const std::vector<std::string> keys = {"\xff\xff\xff\xff", "AAAA",    "    ", "A  B", "zzzz",
                                         "\x80xyz",          "A\xff  ", "0001"};
  for (const auto& k : keys) ASSERT_EQ(Add(f, Rec(k)), 0);
  const std::vector<std::string> expected = {"    ",    "0001", "A  B",    "AAAA",
                                             "A\xff  ", "zzzz", "\x80xyz", "\xff\xff\xff\xff"};
  EXPECT_EQ(Scan(f, 0), expected);
  // Backwards from the end gives the reverse.
  std::vector<std::string> back;
  ASSERT_EQ(Do(f, kReadLast), 0);
  // The loop pushes before it steps because kReadLast has already put the last record in the
  // buffer. The failing kReadPrevious at the front ends it.
  do back.push_back(f.buffer.substr(0, 4));
  while (Do(f, kReadPrevious) == 0);
  EXPECT_EQ(back, std::vector<std::string>(expected.rbegin(), expected.rend()));
}

TEST_F(IsamSemantics, ReadFromKeyStartsAtTheFirstKeyNotBelowTheFields) {
  File f = MakeFile("FROM");
  Create(f, SmallDefinition());
  for (const char* k : {"B100", "A100", "C100", "B200"}) ASSERT_EQ(Add(f, Rec(k)), 0);
  struct Case {
    std::string fields;
    int status;
    std::string found;
  } cases[] = {{"    ", 0, "A100"}, {"B   ", 0, "B100"}, {"B150", 0, "B200"},
               {"C100", 0, "C100"}, {"C101", 1, ""},     {"\xff\xff\xff\xff", 1, ""}};
  // "B150" lies between B100 and B200 and so finds B200, while "C101" is above the highest key,
  // C100, and gives status 1. In the failing cases the buffer must still hold the key fields the
  // caller put there.
  for (const Case& c : cases) {
    f.buffer = Rec(c.fields);
    const std::string before = f.buffer;
    EXPECT_EQ(Do(f, kReadFromKey), c.status) << c.fields;
    EXPECT_EQ(f.buffer.substr(0, 4), c.status == 0 ? c.found : before.substr(0, 4)) << c.fields;
  }
}

TEST_F(IsamSemantics, ReadByKeyFindsOnlyTheExactKeyAndLeavesTheBufferOnFailure) {
  File f = MakeFile("BYKEY");
  Create(f, SmallDefinition());
  ASSERT_EQ(Add(f, Rec("K001", "xx")), 0);
  ASSERT_EQ(Add(f, Rec("K003", "yy")), 0);
  f.buffer = Rec("K003");
  ASSERT_EQ(Do(f, kReadByKey), 0);
  EXPECT_EQ(f.buffer.substr(4, 2), "yy");
  // After a read, recordCount holds the number of the record found: K003 was added second. The
  // failed read below must leave that number as it is, along with the buffer.
  EXPECT_EQ(f.call.recordCount, 2);
  f.buffer = Rec("K002", "zz");
  EXPECT_EQ(Do(f, kReadByKey), 1);
  EXPECT_EQ(f.buffer, Rec("K002", "zz"));
  EXPECT_EQ(f.call.recordCount, 2);
}

TEST_F(IsamSemantics, FailingReadNextOrPreviousChangesNothing) {
  File f = MakeFile("EDGE");
  Create(f, SmallDefinition());
  for (const char* k : {"A", "B", "C"}) ASSERT_EQ(Add(f, Rec(k)), 0);
  ASSERT_EQ(Do(f, kReadLast), 0);
  const std::string last = f.buffer;
  // Status 1 at the end must not move the position past the last record. The kReadPrevious that
  // follows returns B; had the position moved beyond C, it would return C again.
  EXPECT_EQ(Do(f, kReadNext), 1);
  EXPECT_EQ(f.buffer, last);
  EXPECT_EQ(f.call.recordCount, 3);
  ASSERT_EQ(Do(f, kReadPrevious), 0);
  EXPECT_EQ(f.buffer.substr(0, 1), "B");

  ASSERT_EQ(Do(f, kReadFirst), 0);
  // The same rule at the front: the position stays on A, so the next kReadNext gives B and not A.
  EXPECT_EQ(Do(f, kReadPrevious), 1);
  EXPECT_EQ(f.buffer.substr(0, 1), "A");
  ASSERT_EQ(Do(f, kReadNext), 0);
  EXPECT_EQ(f.buffer.substr(0, 1), "B");
}

TEST_F(IsamSemantics, DuplicateKeyOnAddAndOnRekeyingRewriteWritesNothing) {
  File f = MakeFile("DUPS");
  Create(f, SmallDefinition());
  ASSERT_EQ(Add(f, Rec("K001", "aa")), 0);
  ASSERT_EQ(Add(f, Rec("K002", "bb")), 0);
  EXPECT_EQ(Add(f, Rec("K001", "cc")), 5);

  // A rewrite applies to the record read last, not to the one whose key is in the buffer. K002 is
  // therefore made current first, and the buffer is then given the key of the other record.
  f.buffer = Rec("K002");
  ASSERT_EQ(Do(f, kReadByKey), 0);
  f.buffer = Rec("K001", "dd");
  EXPECT_EQ(Do(f, kRewriteRecord), 5);
  // A rewrite that keeps its own key, or moves to a free one, is fine.
  f.buffer = Rec("K002", "ee");
  EXPECT_EQ(Do(f, kRewriteRecord), 0);
  f.buffer = Rec("K009", "ff");
  // No read comes between the two rewrites: the record stays current after the first one and can
  // be given a new key at once.
  EXPECT_EQ(Do(f, kRewriteRecord), 0);
  // Six bytes take in the alternate field, so a trace of the refused "cc" or "dd" would show here.
  EXPECT_EQ(Scan(f, 0, 6), (std::vector<std::string>{"K001aa", "K009ff"}));
  // Alternate keys repeat freely.
  EXPECT_EQ(Add(f, Rec("K003", "ff")), 0);
  // K009 and K003 share the alternate key "ffK0", as it takes in just the first two bytes of key
  // 0. They come in record number order, which puts K009 first although its key 0 is higher.
  EXPECT_EQ(Scan(f, 1, 4), (std::vector<std::string>{"K001", "K009", "K003"}));
}

// A bulk add between, before and after the keys on file refuses a key that
// is on file or repeated in the batch, whatever its place, and adds nothing.
TEST_F(IsamSemantics, BulkAddRefusesAUniqueKeyOnFileOrInTheBatchAndAddsNothing) {
  File f = MakeFile("BULK");
  Create(f, SmallDefinition());
  for (const char* key : {"K010", "K020", "K030"}) ASSERT_EQ(Add(f, Rec(key, "aa")), 0);
  const std::vector<std::vector<std::string>> refused = {
      {Rec("K015"), Rec("K020"), Rec("K025")},  // the middle one is on file
      {Rec("K005"), Rec("K010")},               // before every key on file
      {Rec("K001"), Rec("K035"), Rec("K030")},  // the last key on file, given last
      {Rec("K012"), Rec("K040"), Rec("K012")},  // repeated in the batch
  };
  for (const auto& batch : refused) {
    // The batch goes straight to the file manager, so the status is read from the call block and
    // not from Do. The scan after each batch proves that its acceptable records, such as K015,
    // were not kept either.
    fm_->AddRecords(f.call, batch);
    EXPECT_EQ(f.call.status, 5) << batch[1];
    EXPECT_EQ(Scan(f, 0), (std::vector<std::string>{"K010", "K020", "K030"})) << batch[1];
  }
  // The batch needs no sorting by the caller: K005 is given second but lands before the keys on
  // file.
  fm_->AddRecords(f.call, {Rec("K015"), Rec("K005"), Rec("K035")});
  EXPECT_EQ(f.call.status, 0);
  EXPECT_EQ(Scan(f, 0), (std::vector<std::string>{"K005", "K010", "K015", "K020", "K030", "K035"}));
}

TEST_F(IsamSemantics, WithDuplicatesEveryKeyRepeatsInRecordNumberOrder) {
  File f = MakeFile("DUPY");
  Create(f, SmallDefinition(true));
  for (const char* alt : {"3", "1", "2"}) ASSERT_EQ(Add(f, Rec("SAME", alt)), 0);
  ASSERT_EQ(Add(f, Rec("AAAA", "9")), 0);
  // The fifth byte tells the equal keys apart. They come as 3, 1, 2, the order in which they were
  // added, not sorted by the bytes after the key.
  EXPECT_EQ(Scan(f, 0, 5), (std::vector<std::string>{"AAAA9", "SAME3", "SAME1", "SAME2"}));
  f.buffer = Rec("SAME");
  ASSERT_EQ(Do(f, kReadByKey), 0);
  // Reading a repeated key by value gives its lowest record number, here 1. AAAA sorts first but
  // is record 4.
  EXPECT_EQ(f.call.recordCount, 1);
}

TEST_F(IsamSemantics, RecordNumbersAreSlotsAndDeletedNumbersAreNotReused) {
  File f = MakeFile("NUMS");
  Create(f, SmallDefinition());
  for (const char* k : {"C", "A", "B"}) ASSERT_EQ(Add(f, Rec(k)), 0);
  f.buffer = Rec("A");
  ASSERT_EQ(Do(f, kReadByKey), 0);
  EXPECT_EQ(f.call.recordCount, 2);
  ASSERT_EQ(Do(f, kDeleteRecord), 0);
  // The position stays where the deleted record was.
  ASSERT_EQ(Do(f, kReadNext), 0);
  EXPECT_EQ(f.buffer.substr(0, 1), "B");
  ASSERT_EQ(Add(f, Rec("D")), 0);
  // C, A and B took numbers 1 to 3 and A's number 2 is now free, yet D gets 4.
  EXPECT_EQ(f.call.recordCount, 4);
  ASSERT_EQ(Do(f, kClose), 0);
  ASSERT_EQ(Do(f, kOpen), 0);
  // After an open, recordCount is the highest slot number, deleted slots included: 4, though three
  // records are left.
  EXPECT_EQ(f.call.recordCount, 4);
  EXPECT_EQ(f.call.recordLength, 12);
  EXPECT_EQ(Scan(f, 0, 1), (std::vector<std::string>{"B", "C", "D"}));
  // Four slots of 12 bytes: the deleted record still takes up its place, and the data part has no
  // header.
  EXPECT_EQ(std::filesystem::file_size(Path("NUMS.DAT")), 48u);
}

TEST_F(IsamSemantics, ABulkDeleteLeavesWhatOneDeleteEachLeaves) {
  // Runs of every length between kept records, one longer than a write of
  // zeros takes at once, and records already deleted before.
  std::vector<std::string> records;
  for (int i = 0; i < 3000; ++i) {
    char key[8];
    // 7919 has no factor in common with 10000, so the 3000 keys are distinct, and their order is
    // scattered against the record numbers (0000, 7919, 5838, ...). The longest "XX" run goes from
    // i = 1000 to 2600, as 2600 is also a multiple of 5: 1601 records or 19212 bytes.
    std::snprintf(key, sizeof key, "%04d", (i * 7919) % 10000);
    records.push_back(Rec(key, i % 5 == 0 || (i >= 1000 && i < 2600) ? "XX" : "KK"));
  }
  auto goes = [](std::string_view r) { return r.substr(4, 2) == "XX"; };
  File one = MakeFile("ONEBYONE"), bulk = MakeFile("BULK");
  for (File* f : {&one, &bulk}) {
    Create(*f, SmallDefinition());
    fm_->AddRecords(f->call, records);
    ASSERT_EQ(f->call.status, 0);
    // This record is marked "KK", so the bulk delete wouldn't choose it; it is the slot that is
    // already empty when the bulk delete runs.
    f->buffer = records[7];
    ASSERT_EQ(Do(*f, kReadByKey), 0);
    ASSERT_EQ(Do(*f, kDeleteRecord), 0);
  }
  int deleted = 0;
  one.buffer = std::string(12, ' ');
  // Deleting inside the scan works because the position stays where the deleted record was, so
  // kReadNext goes on with the following key.
  for (int st = Do(one, kReadFirst); st == 0; st = Do(one, kReadNext)) {
    if (!goes(one.buffer)) continue;
    ASSERT_EQ(Do(one, kDeleteRecord), 0);
    ++deleted;
  }
  ASSERT_GT(deleted, 1700);
  fm_->DeleteRecords(bulk.call, goes);
  ASSERT_EQ(bulk.call.errorCode, 0);
  // After DeleteRecords, recordCount is the number of records deleted, not a record number.
  EXPECT_EQ(bulk.call.recordCount, deleted);
  // The same keys in both orders now and after a close, the same data part.
  for (int key : {0, 1}) EXPECT_EQ(Scan(bulk, key, 12), Scan(one, key, 12)) << key;
  // Both files get the same extra record so that they can still be compared byte for byte. It
  // takes number 3001, so the bulk delete has freed no slot at the end for reuse.
  ASSERT_EQ(Add(bulk, Rec("ZZZZ", "KK")), 0);
  EXPECT_EQ(bulk.call.recordCount, 3001);
  ASSERT_EQ(Add(one, Rec("ZZZZ", "KK")), 0);
  for (File* f : {&one, &bulk}) ASSERT_EQ(Do(*f, kClose), 0);
  const auto a = ReadWholeFile(Path("ONEBYONE.DAT")), b = ReadWholeFile(Path("BULK.DAT"));
  ASSERT_TRUE(a && b);
  // Whole files are compared, so the slots of deleted records must hold the same bytes whichever
  // way they were deleted.
  EXPECT_EQ(*a, *b);
  CheckReport check;
  std::string why;
  ASSERT_TRUE(CheckIndexPart(Path("BULK.DAT"), Path("BULK.IDX"), check, why)) << why;
  EXPECT_TRUE(check.Agrees());
  for (File* f : {&one, &bulk}) ASSERT_EQ(Do(*f, kOpen), 0);
  EXPECT_EQ(Scan(bulk, 1, 12), Scan(one, 1, 12));
  // A condition that matches nothing is not an error and must set the count to 0, not leave the
  // earlier value in the call.
  fm_->DeleteRecords(bulk.call, [](std::string_view) { return false; });
  EXPECT_EQ(bulk.call.recordCount, 0);
}

TEST_F(IsamSemantics, BookmarksSurviveChangesToOtherRecordsAndResumeKeyOrder) {
  File f = MakeFile("MARKS");
  Create(f, SmallDefinition());
  for (const char* k : {"A", "B", "C", "D", "E"}) ASSERT_EQ(Add(f, Rec(k)), 0);
  f.buffer = Rec("C");
  ASSERT_EQ(Do(f, kReadByKey), 0);
  ASSERT_EQ(Do(f, kGetBookmark), 0);
  // The bookmark is returned in recordCount, which later calls overwrite, so it is saved here and
  // put back before each kReadBookmark.
  const int32_t mark = f.call.recordCount;
  EXPECT_EQ(f.call.keyValue, "C   ");
  // Change the neighbours: delete B, re-key D below C, add more records.
  f.buffer = Rec("B");
  ASSERT_EQ(Do(f, kReadByKey), 0);
  ASSERT_EQ(Do(f, kDeleteRecord), 0);
  f.buffer = Rec("D");
  ASSERT_EQ(Do(f, kReadByKey), 0);
  f.buffer = Rec("BB");
  ASSERT_EQ(Do(f, kRewriteRecord), 0);
  ASSERT_EQ(Add(f, Rec("CC")), 0);
  // The key order is now A, BB, C, CC, E. Going on from the bookmark must follow this order and
  // not the neighbours C had when it was taken.
  f.call.recordCount = mark;
  ASSERT_EQ(Do(f, kReadBookmark), 0);
  EXPECT_EQ(f.buffer.substr(0, 1), "C");
  ASSERT_EQ(Do(f, kReadNext), 0);
  EXPECT_EQ(f.buffer.substr(0, 2), "CC");
  f.call.recordCount = mark;
  ASSERT_EQ(Do(f, kReadBookmark), 0);
  ASSERT_EQ(Do(f, kReadPrevious), 0);
  EXPECT_EQ(f.buffer.substr(0, 2), "BB");
  // A bookmark of a deleted record fails and leaves the buffer.
  f.buffer = Rec("E");
  ASSERT_EQ(Do(f, kReadByKey), 0);
  ASSERT_EQ(Do(f, kGetBookmark), 0);
  const int32_t gone = f.call.recordCount;
  ASSERT_EQ(Do(f, kDeleteRecord), 0);
  f.call.recordCount = gone;
  EXPECT_EQ(Do(f, kReadBookmark), 1);
  EXPECT_EQ(f.buffer.substr(0, 1), "E");
}

TEST_F(IsamSemantics, StartSearchPositionsBeforeTheKeyAndSearchNextReportsWithoutMoving) {
  File f = MakeFile("SEARCH");
  Create(f, SmallDefinition());
  for (const char* k : {"AB10", "AB20", "AC10", "AA99"}) ASSERT_EQ(Add(f, Rec(k)), 0);
  // The blanks sort below the digits, so "AB  " stands after AA99 and before AB10, and the first
  // kReadNext gives AB10.
  f.buffer = Rec("AB  ");
  ASSERT_EQ(Do(f, kStartSearch), 0);
  EXPECT_EQ(f.buffer, Rec("AB  "));
  ASSERT_EQ(Do(f, kReadNext), 0);
  EXPECT_EQ(f.buffer.substr(0, 4), "AB10");
  // SearchNext fills keyValue from the buffer. That kReadNext then gives AB20 shows that the
  // position stayed on AB10.
  ASSERT_EQ(Do(f, kSearchNext), 0);
  EXPECT_EQ(f.call.keyValue, "AB10");
  ASSERT_EQ(Do(f, kReadNext), 0);
  EXPECT_EQ(f.buffer.substr(0, 4), "AB20");
  // SearchNext reports the key of the buffer as the caller edited it.
  f.buffer.replace(0, 4, "ZZ00");
  ASSERT_EQ(Do(f, kSearchNext, 1), 0);
  // Key 1 joins bytes 5-6, still blank, to the edited bytes 1-2.
  EXPECT_EQ(f.call.keyValue, "  ZZ");
}

TEST_F(IsamSemantics, ClosedFilesStartUpUnknownOperationsAndBrokenDefinitions) {
  File f = MakeFile("ODD");
  f.call.fileState = 0;
  EXPECT_EQ(Do(f, kClose), 0);
  EXPECT_EQ(Do(f, kStartUp), 0);

  Create(f, SmallDefinition());
  ASSERT_EQ(Add(f, Rec("A")), 0);
  for (int16_t op : {int16_t{8}, int16_t{10}, int16_t{28}, int16_t{99}}) {
    f.call.operation = op;
    // Called directly because Do expects errorCode 0. An unknown operation is reported in
    // errorCode and not in status.
    fm_->Call(f.call);
    EXPECT_EQ(f.call.errorCode, 252) << op;
  }
  ASSERT_EQ(Do(f, kClose), 0);
  EXPECT_EQ(f.call.fileState, 0);
  EXPECT_EQ(Do(f, kClose), 0);

  // CreateFile replaces an existing file.
  Create(f, SmallDefinition());
  EXPECT_EQ(f.call.recordCount, 0);
  EXPECT_EQ(Do(f, kReadFirst), 1);
  ASSERT_EQ(Do(f, kClose), 0);

  // Each definition breaks one rule. In the first, a segment of 4 bytes at position 10 would end
  // at byte 13 of a 12-byte record.
  struct Broken {
    const char* what;
    IndexDefinitionBlock def;
  } broken[] = {{"segment past the record", MakeDefinition(12, false, {{{10, 4}}})},
                {"zero length", MakeDefinition(12, false, {{{1, 0}}})},
                {"no key", MakeDefinition(12, false, {})},
                {"no record length", MakeDefinition(0, false, {{{1, 1}}})}};
  for (const Broken& b : broken) {
    File g = MakeFile("BROKEN");
    g.definition = b.def;
    g.call.operation = kCreateFile;
    g.call.indexDefinition = &g.definition;
    fm_->Call(g.call);
    EXPECT_EQ(g.call.errorCode, 244) << b.what;
    // A refused definition must leave no data file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("BROKEN.DAT"))) << b.what;
  }
}

TEST_F(IsamSemantics, NamesAreCaseInsensitiveAndTheQuestionMarkIsTheOperator) {
  // The fixture sets the operator code to ABC, so "pblog?" becomes PBLOGABC on disk. The second
  // name spells the code out in mixed case and must open the same file, with its one record.
  File f = MakeFile("pblog?");
  Create(f, SmallDefinition());
  ASSERT_EQ(Add(f, Rec("A")), 0);
  ASSERT_EQ(Do(f, kClose), 0);
  EXPECT_TRUE(std::filesystem::exists(Path("PBLOGABC.DAT")));
  EXPECT_TRUE(std::filesystem::exists(Path("PBLOGABC.IDX")));
  File g = MakeFile("PbLogAbc");
  ASSERT_EQ(Do(g, kOpen), 0);
  EXPECT_EQ(g.call.recordCount, 1);
}

}  // namespace
}  // namespace pb::isam_test
