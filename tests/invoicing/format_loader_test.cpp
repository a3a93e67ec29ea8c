/*
 * Runs LoadInvoiceFormat and ReloadContinuationFormat against files written into a fresh data
 * directory and compares the resulting layouts as text dumps, with golden files or with the
 * built-in layout. EncodeFormatSource turns the readable sources below into binary files with a
 * matching checksum, so a test can spoil one property at a time. A load also fills the placeholder
 * table and reports to a recording monitor. The cases cover binary files, extended text files, the
 * continuation part and the fallback for a corrupt format.
 */
#include "invoicing/format_loader.h"

#include <gtest/gtest.h>

#include "invoicing/default_format.h"
#include "invoicing/format_encoder.h"
#include "invoicing/golden.h"
#include "invoicing/layout_fit.h"
#include "invoicing/layout_test_support.h"
#include "platform/run_time_error.h"

namespace pb {
namespace {

using test::EncodeFormatSource;
using test::ExpectGolden;
using test::MakeDataDirectory;
using test::RecordingMonitor;
using test::TestSources;
using test::WriteFile;

// A binary format with every kind of record. Rows 1-99 are fixed texts; row 4
// holds an incomplete run, row 5 only bytes 254 and blanks, row 2 an escaped
// 252. Record 107 has too few commas, 108/109 come in the wrong order, 120-122
// and 139 need the column fixes.
const char kAcmeFormat[] = R"(# page rows
1: \xfe\xfe   ACME ADVERTISING
2: X\xfcY
3:      ~FIRST PAGE ONLY
4! AB\xfc-
5: \xfe\xfe\xfe  \xfe\xfe    
20:                                         INVOICE   
# header field records
100: 0,10,5,0,\x01
101: 0,11,5,0,
102: 0,12,5,0,
103: 0,13,5,0,
104: 9,8,60,9,  "\x02"  
105: 0,9,60,0,
106: 0,10,60,0,
107: 0,11,60
108: 0,50,0,0,
109: 0,22,0,0,
110: 0,0,3,0,
111: 0,0,5,0,
112: 0,15,10,0,
113: 0,16,10,0,
114: 0,0,7,0,
115: 0,0,40,0, "\x03" 
116: 0,0,20,0,\x04
117: 0,0,25,0,
118: 0,0,35,0,
119: 0,0,12,0,
120: 0,0,0,0,\x0e
121: 0,0,0,0,
122: 0,0,0,0,
123: 0,56,50,0,
124: 0,0,55,0,\x05
125: 0,0,68,0,
126: 0,0,2,0,\x01
127: 0,0,4,0,
132: 0,0,10,0,\x02
138: 0,0,6,0,\x0e
139: 0,0,0,0,
140: 0,0,45,0,
141: 0,0,58,0,
142: 0,0,70,0,
# texts, switches and codes
143: "Sub-Total"
144: "TOTAL DUE   "
145: "\xe5LESS ADVANCE"
146: NET
147: Remark\xe5!
148: "  -&--------"
149: "  ==========="
150: "hrs"
151: "TOTAL HOURS"
152: ^
153: "Y"
154: 2
155: ignored
156: "E"
157: "R"
158: Y
159: "  N/C"
160: 27,64
161: 15
162: 27,69
164: 27+"4"
167: 12
168: J
# class table: class 1, class 2
169: "CREATIVE"
170: 100
171: 199
172: -300
173: 399
176: 150
179: "MEDIA"
180: 990
181: 995
229: "CREATIVE TOTAL"
230: MEDIA TOTAL
235: 997
236: 985
240: 66,1
)";

// Its continuation part: new fixed texts and header field records.
const char kAcmeContinuation[] = R"(
241: ACME ADVERTISING - CONTINUED
243:    PAGE ^@@@
340: 0,5,5,0,\x01
341: 0,6,5
344: 0,5,60,0,
348: 0,40,0,0,
349: 0,10,0,0,
)";

// Gives each test a new data directory. table_ and monitor_ are shared by the loads of one test
// and not reset between them, so a test that loads repeatedly has to allow for what earlier loads
// left there.
class FormatLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeDataDirectory(); }
  void WriteFormat(const std::string& name, const std::string& bytes) {
    WriteFile(dir_, "iff/" + name, bytes);
  }
  InvoiceLayout Load(const std::string& name) {
    return LoadInvoiceFormat(name, TestSources(dir_), table_, monitor_);
  }
  // Uses the same directory and sources as Load, so that a difference between dumps comes from the
  // format file.
  std::string BuiltInDump() {
    InvoiceLayout l;
    BuildDefaultFormat(TestSources(dir_), l);
    return DumpInvoiceLayout(l);
  }

  std::string dir_;
  PlaceholderTable table_;
  RecordingMonitor monitor_;
};

TEST_F(FormatLoaderTest, ReadsABinaryFormatAndItsContinuationPart) {
  const std::string file = EncodeFormatSource(std::string(kAcmeFormat) + kAcmeContinuation);
  // The file name is in mixed case and the requested name is padded and in capitals; the two still
  // have to meet.
  WriteFormat("Acme.iff", file);
  InvoiceLayout layout = Load("  ACME  ");
  ExpectGolden("binary_acme.txt", DumpInvoiceLayout(layout));
  EXPECT_EQ(monitor_.events, (std::vector<std::string>{"show Reading ACME.IFF", "end"}));
  // Records 162, 164 and 161 give the first, third and sixth string: 27,69 is ESC E, 27+"4" is ESC
  // 4 and 15 is byte 0x0f. The others equal the line prefix of record 160, 27,64. The page end of
  // record 167, byte 12, is not among them.
  const std::array<std::string, 7> codes = {"\x1b\x45", "\x1b@", "\x1b\x34", "\x1b@",
                                            "\x1b@",    "\x0f",  "\x1b@"};
  EXPECT_EQ(table_.strings, codes);
  // The continuation part starts right after record 240.
  EXPECT_EQ(layout.continuationOffset, EncodeFormatSource(kAcmeFormat).size() - 2);

  ASSERT_TRUE(ReloadContinuationFormat(layout, TestSources(dir_)));
  ExpectGolden("binary_acme_continuation.txt", DumpInvoiceLayout(layout));
}

TEST_F(FormatLoaderTest, PlainOutputKeepsOnlyThePageEnd) {
  WriteFormat("ACME.IFF", EncodeFormatSource(kAcmeFormat));
  LayoutSources s = TestSources(dir_);
  // The file holds the same codes as for a normal load; this switch alone empties the table and
  // the line prefix, while the page end stays byte 12.
  s.plainOutput = true;
  const InvoiceLayout layout = LoadInvoiceFormat("ACME", s, table_, monitor_);
  for (const std::string& code : table_.strings) EXPECT_EQ(code, "");
  EXPECT_EQ(layout.codes.linePrefix, "");
  EXPECT_EQ(layout.codes.pageEnd, "\x0c");
}

TEST_F(FormatLoaderTest, FormatOfExactly240RecordsHasNoContinuation) {
  WriteFormat("ACME.IFF", EncodeFormatSource(kAcmeFormat));
  InvoiceLayout layout = Load("ACME");
  EXPECT_EQ(layout.continuationOffset, 0u);
  const InvoiceLayout first = layout;
  // Offset 0 stands for no continuation part. Reload still succeeds then and sets the rows of the
  // two attention lines to 0; with those put back, equal dumps show that nothing else in them
  // changed.
  ASSERT_TRUE(ReloadContinuationFormat(layout, TestSources(dir_)));
  EXPECT_EQ(layout.attention1.row, 0);
  EXPECT_EQ(layout.attention2.row, 0);
  layout.attention1.row = first.attention1.row;
  layout.attention2.row = first.attention2.row;
  EXPECT_EQ(DumpInvoiceLayout(layout), DumpInvoiceLayout(first));
}

TEST_F(FormatLoaderTest, ReloadChangesNothingWhenTheFileWentBad) {
  WriteFormat("ACME.IFF", EncodeFormatSource(std::string(kAcmeFormat) + kAcmeContinuation));
  InvoiceLayout layout = Load("ACME");
  const std::string before = DumpInvoiceLayout(layout);
  // Reload reads the file from disk again, so damage after the load is noticed. It must return
  // false and leave the layout as it was, for bad contents here and for a removed file below.
  WriteFormat("ACME.IFF", "garbage");
  EXPECT_FALSE(ReloadContinuationFormat(layout, TestSources(dir_)));
  std::filesystem::remove(dir_ + "iff/ACME.IFF");
  EXPECT_FALSE(ReloadContinuationFormat(layout, TestSources(dir_)));
  EXPECT_EQ(DumpInvoiceLayout(layout), before);
}

TEST_F(FormatLoaderTest, ExtendedFormatAddsToTheBuiltInLayout) {
  // A $ name with EXTENDED in the first line is read as text, in which $ and a two-digit row
  // number place a line. Row 00 and some shortened lines are mixed in; the golden file fixes what
  // becomes of them.
  WriteFormat("$EXT.IFF",
              "EXTENDED format for tests\r\n"
              "$05ACME EXTENDED LINE\r\n"
              "$30  BODY TEXT ON ROW 30\r\n"
              "$00not a row\r\n"
              "$5\r\n"
              "!O1850PURCHASE ORDER\r\n"
              "!o1865\r\n"
              "!A22102310\r\n"
              "!A2210\r\n"
              "something else\r\n");
  InvoiceLayout layout = Load("$ext");
  EXPECT_TRUE(monitor_.events.empty());
  ExpectGolden("extended.txt", DumpInvoiceLayout(layout));
  BuildContinuationLayout(layout);
  ExpectGolden("extended_continuation.txt", DumpInvoiceLayout(layout));
}

TEST_F(FormatLoaderTest, ExtendedFileWithOnlyItsFirstLineIsTheBuiltInLayout) {
  WriteFormat("$EXT.IFF", "EXTENDED\r\n");
  std::string dump = DumpInvoiceLayout(Load("$EXT"));
  const std::string builtIn = BuiltInDump();
  ASSERT_EQ(dump.rfind("kind: extended\n", 0), 0u);
  dump.replace(0, 15, "kind: built-in\n");
  EXPECT_EQ(dump, builtIn);
}

TEST_F(FormatLoaderTest, DollarNameWithoutExtendedMarkIsBinary) {
  // The $ does not decide alone: without EXTENDED at the start the contents are read as binary,
  // here with the page length 66 from record 240.
  WriteFormat("$BIN.IFF", EncodeFormatSource(kAcmeFormat));
  const InvoiceLayout layout = Load("$BIN");
  EXPECT_FALSE(layout.builtInLayout);
  EXPECT_EQ(layout.formatName, "$BIN");
  EXPECT_EQ(layout.pageLength, 66);
}

TEST_F(FormatLoaderTest, CorruptFilesAreReportedAndPrintInTheBuiltInLayout) {
  const std::string good = EncodeFormatSource(kAcmeFormat);
  std::string badSum = good;
  // Flips one bit and leaves the trailer as it was, so the sum no longer matches.
  badSum[40] ^= 1;
  // The second record claims more bytes than lie before the trailer.
  const std::string intoTrailer = test::WithFormatTrailer(test::EncodeFormatRecord("ROW 1") +
                                                          "\x05"
                                                          "AB");
  std::string source = kAcmeFormat;
  // Appends a line that overrides the record of the same number. The checksum is computed
  // afterwards, so these cases get past it and fail on the record itself.
  auto withRecord = [&source](const std::string& line) {
    return EncodeFormatSource(source + line);
  };
  // The limits come from the source's 66 rows and its body rows 22 to 50: a page length of 21 ends
  // above the body. An amount due on row 66 is still on the page, but its double underline falls
  // past it.
  const std::pair<const char*, std::string> cases[] = {
      {"bad checksum", badSum},
      {"short file", std::string("\0\0", 2)},
      {"empty file", ""},
      {"record into trailer", intoTrailer},
      {"page length above body", withRecord("240: 21,1\n")},
      {"page length without comma", withRecord("240: 66\n")},
      {"amount due row 1", withRecord("123: 0,1,50,0,\n")},
      {"amount due below page", withRecord("123: 0,68,50,0,\n")},
      {"double underline below page", withRecord("123: 0,66,50,0,\n")},
      {"body rows 0 and 0", withRecord("108: 0,0,0,0,\n109: 0,0,0,0,\n")},
      {"body below page", withRecord("108: 0,67,0,0,\n109: 0,70,0,0,\n")},
      {"body without a free row", withRecord("108: 0,20,0,0,\n109: 0,20,0,0,\n")},
      {"header row past page", withRecord("105: 0,67,60,0,\n")},
      {"negative header row", withRecord("105: 0,-1,60,0,\n")},
      {"fixed text past page", withRecord("90: TEXT ON ROW 90\n")},
      {"column past the row", withRecord("140: 0,0,251,0,\n")},
      {"class heading column past the row", withRecord("127: 0,0,300,0,\n")},
      {"page longer than 99 rows", withRecord("240: 100,1\n")},
      {"number too big for its field", withRecord("141: 0,0,2147483648,0,\n")},
      {"summary category too big", withRecord("237: 99999999999\n")},
  };
  const std::string builtIn = BuiltInDump();
  for (const auto& [what, bytes] : cases) {
    // A refused format must not leave its codes behind, so this marker has to survive the load.
    // Clearing the events makes back() belong to the current case.
    table_.strings.fill("kept");
    monitor_.events.clear();
    WriteFormat("BAD01.IFF", bytes);
    const InvoiceLayout layout = Load("BAD01");
    EXPECT_EQ(DumpInvoiceLayout(layout), builtIn) << what;
    ASSERT_FALSE(monitor_.events.empty()) << what;
    EXPECT_EQ(monitor_.events.back(),
              "corrupt Invoice format BAD01 is corrupt and must be reloaded.  Current invoice | "
              "will be printed in default format.  Press <Enter> to continue.")
        << what;
    EXPECT_EQ(table_.strings[0], "kept") << what;
  }
}

TEST_F(FormatLoaderTest, LargestNumbersThatFitAreRead) {
  // The appended lines override records 236, 237 and 141. 2147483647 is the largest 32-bit int,
  // one below the value refused as too big. A negative column is accepted, unlike the negative
  // header row among the corrupt cases.
  WriteFormat("BIG.IFF", EncodeFormatSource(std::string(kAcmeFormat) +
                                            "236: 2147483647\n237: -2147483647\n141: 0,0,-9,0,\n"));
  const InvoiceLayout layout = Load("BIG");
  EXPECT_EQ(monitor_.events, (std::vector<std::string>{"show Reading BIG.IFF", "end"}));
  EXPECT_EQ(layout.summaryCategories[1], 2147483647);
  EXPECT_EQ(layout.summaryCategories[2], -2147483647);
  EXPECT_EQ(layout.priorAmountColumn, -9);  // "not printed"
}

TEST_F(FormatLoaderTest, ContinuationPartThatCannotBePrintedIsNotTaken) {
  // Its only body row holds its page-number text: the first page's layout
  // goes on.
  std::string continuation = kAcmeContinuation;
  // Records 348 and 349 are the continuation's 108 and 109, 240 further on, and bound its body.
  // Both become row 3, which record 243 fills with the PAGE text. The count 14 is the length of
  // the text replaced.
  continuation.replace(continuation.find("348: 0,40,0,0,"), 14, "348: 0,3,0,0,");
  continuation.replace(continuation.find("349: 0,10,0,0,"), 14, "349: 0,3,0,0,");
  WriteFormat("ACME.IFF", EncodeFormatSource(std::string(kAcmeFormat) + continuation));
  InvoiceLayout layout = Load("ACME");
  const std::string before = DumpInvoiceLayout(layout);
  EXPECT_FALSE(ReloadContinuationFormat(layout, TestSources(dir_)));
  EXPECT_EQ(DumpInvoiceLayout(layout), before);
}

TEST_F(FormatLoaderTest, ExtendedFormatThatTakesEveryBodyRowIsCorrupt) {
  std::string text = "EXTENDED\r\n";
  // Fixed texts on rows 25 to 52 leave the body no free row, so the extended layout is refused as
  // a whole and the plain built-in one comes back.
  for (int row = 25; row <= 52; ++row) text += "$" + std::to_string(row) + "FIXED\r\n";
  WriteFormat("$FULL.IFF", text);
  const std::string dump = DumpInvoiceLayout(Load("$FULL"));
  EXPECT_EQ(dump, BuiltInDump());
  ASSERT_EQ(monitor_.events.size(), 1u);
  EXPECT_EQ(monitor_.events[0].rfind("corrupt Invoice format $FULL is corrupt", 0), 0u);
}

TEST_F(FormatLoaderTest, BuiltInLayoutFitsItsPage) {
  // Corrupt formats fall back to this layout, so it has to pass the page check itself.
  EXPECT_TRUE(LayoutFitsPage(Load("")));
}

TEST_F(FormatLoaderTest, NamesOutsideTheFormatFolderGiveTheBuiltInLayout) {
  // Both files exist, so the names are refused for their form and not for want of a file:
  // ../SECRET leads out of iff, and A.B contains a dot. Such names give the built-in layout
  // without error or message, unlike the well-formed but missing name in the next test.
  WriteFile(dir_, "SECRET.IFF", EncodeFormatSource(kAcmeFormat));
  WriteFormat("A.B.IFF", EncodeFormatSource(kAcmeFormat));
  const std::string builtIn = BuiltInDump();
  for (const char* name : {"", "        ", "../SECRET", "..", "A/B", "A.B", "A\\B", "A B"}) {
    EXPECT_EQ(DumpInvoiceLayout(Load(name)), builtIn) << name;
    EXPECT_FALSE(FindFormatFile(dir_, name).has_value()) << name;
  }
  EXPECT_TRUE(monitor_.events.empty());
}

TEST_F(FormatLoaderTest, NamedFormatThatIsGoneIsError99) {
  // The search reports a missing file by an empty result; Load raises the run-time error.
  EXPECT_FALSE(FindFormatFile(dir_, "GONE").has_value());
  try {
    Load("GONE");
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kFormatFileMissing);
  }
  WriteFormat("Gone_1.Iff", EncodeFormatSource(kAcmeFormat));
  // The returned path keeps the spelling found on disk, although the name was given in capitals.
  EXPECT_EQ(FindFormatFile(dir_, "GONE_1"), dir_ + "iff/Gone_1.Iff");
}

}  // namespace
}  // namespace pb
