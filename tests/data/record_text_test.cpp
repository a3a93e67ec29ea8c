// The named-field text form: readable dumps that parse back to the same bytes.
#include "data/record_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "data/layout_registry.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/entry_log_records.h"
#include "data/records/month_end_records.h"
#include "data/records/report_work_records.h"
#include "data/records/shared_records.h"

namespace pb {
namespace {

// Tests that DumpRecord and ParseRecord are each other's inverse. Most tests fill a record through
// field names or raw bytes, compare the dumped line with an expected one and parse it back through
// the same layout. Blank fields are left out of the dump, so the parser has to supply the blanks
// itself. The random-byte test repeats the round trip for the registered layouts, and the last
// test lists input that has to throw RecordTextError.
TEST(RecordText, DumpsTheFieldsOfTheRecordsOverlay) {
  ChargeRecord charge;
  charge.Set(charge::clientCode, "A001");
  charge.Set(charge::jobNumber, "0042");
  charge.Set(charge::billingCategory, "300");
  charge.Set(charge::recordType, "3");
  charge.Set(charge::billingStatus, "B");
  charge.Set(charge::purchase::description, "PRINTING \"PROOFS\"");
  charge.SetRightAligned(charge::purchase::amount, "100.00");
  charge.Set(charge::purchase::markupAmount, "15.00");
  EXPECT_EQ(DumpRecord(charge),
            "clientCode=A001 jobNumber=0042 billingCategory=300 recordType=3 billingStatus=B "
            "description=\"PRINTING \\\"PROOFS\\\"\" amount=\"   100.00\" markupAmount=15.00");
  EXPECT_EQ(ParseRecord(ChargeLayout(), DumpRecord(charge)), charge);
}

TEST(RecordText, EscapesNonPrintingBytes) {
  JournalLineRecord line;
  line.Set(journal_line::ledgerAccount, "4000");
  // The reference bytes are all 0xFF, so each one dumps as a \xFF escape and the value needs
  // quotes.
  line.Set(journal_line::reference, kAccrualReference);
  line.Set(journal_line::firstAmount, kNewJournalFirstAmount);
  line.Set(journal_line::accruedAmount, "-12.5");
  const std::string text = DumpRecord(line);
  EXPECT_EQ(text,
            "ledgerAccount=4000 reference=\"\\xFF\\xFF\\xFF\\xFF\\xFF\" "
            "firstAmount=\"        0.00\" accruedAmount=-12.5");
  EXPECT_EQ(ParseRecord(JournalLineLayout(), text), line);
  // Each \x escape takes exactly two hex digits, so \x0aA is a line feed followed by the letter A,
  // although A is a hex digit too. The four parsed bytes are padded with a blank to the field's
  // five. The expected string is given its length because it starts with a zero byte.
  EXPECT_EQ(ParseRecord(JournalLineLayout(), "reference=\"\\x00\\x0aA\\\\\"")
                .Get(journal_line::reference),
            std::string("\0\nA\\ ", 5));
}

TEST(RecordText, BinaryNumbersAreWrittenAsNumbers) {
  TimeByJobWorkRecord work;
  work.Set(time_by_job::clientName, "ACME");
  work.SetBinaryDouble(time_by_job::jobHours, 7.25);
  EXPECT_EQ(DumpRecord(work), "clientName=ACME jobHours=7.25");
  // One third has no finite decimal form, so the dump must carry enough digits for the parser to
  // arrive at the identical double. The comparison is exact, with no tolerance.
  const double third = 1.0 / 3.0;
  work.SetBinaryDouble(time_by_job::jobHours, third);
  Record back = ParseRecord(TimeByJobWorkLayout(), DumpRecord(work));
  EXPECT_EQ(back.GetBinaryDouble(time_by_job::jobHours), third);
  EXPECT_EQ(back, work);
}

TEST(RecordText, BytesBeyondAShorterViewAreKept) {
  std::string stored(292, ' ');
  stored.replace(0, 8, "A0010042");
  // The last of the 292 bytes lies outside the fields of the month-end view. It must show up as
  // tail, or a dump and parse would lose it.
  stored[291] = 'Z';
  MonthEndJobRecord job(stored);
  EXPECT_EQ(DumpRecord(job), "clientCode=A001 jobNumber=0042 tail=Z");
  EXPECT_EQ(ParseRecord(MonthEndJobLayout(), DumpRecord(job)).bytes(), stored);
}

TEST(RecordText, EntryLogRoundTripsThroughTheEmbeddedOverlay) {
  EntryLogRecord entry;
  entry.Set(entry_log::entryAction, "F");
  // Record type 1 selects the time overlay of the embedded charge, which is why the dump can name
  // hours. The hours value is quoted because of its leading blanks.
  entry.Set(entry_log::ChargeField(charge::recordType), "1");
  entry.Set(entry_log::ChargeField(charge::time::hours), "  2.00");
  const std::string text = DumpRecord(entry);
  EXPECT_EQ(text, "entryAction=F recordType=1 hours=\"  2.00\"");
  EXPECT_EQ(ParseRecord(EntryLogLayout(), text), entry);
}

TEST(RecordText, EveryLayoutRoundTripsArbitraryBytes) {
  // The fixed seed makes a failing record come up again on the next run.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const RecordLayout* layout : AllLayouts()) {
    for (int n = 0; n < 20; ++n) {
      std::string stored(static_cast<std::size_t>(layout->storedLength), ' ');
      for (char& c : stored) {
        const int b = byte(random);
        c = b < 128 ? ' ' : static_cast<char>(b);  // half blanks, to get blank fields too
      }
      if (layout == &ChargeLayout() || layout == &EntryLogLayout()) {
        // The record type is at byte 11 of a charge and one byte later in an entry log, whose
        // charge fields are shifted.
        const std::size_t type = layout == &ChargeLayout() ? 11 : 12;
        // With n from 0 to 19 the type runs through '0' to '8' at least twice. Random bytes alone
        // would hardly ever hit a valid type.
        stored[type] = static_cast<char>('0' + n % 9);  // every overlay, and unknown types
      }
      Record record(*layout, stored);
      const std::string text = DumpRecord(record);
      ASSERT_EQ(ParseRecord(*layout, text).bytes(), stored) << layout->fileName << ": " << text;
    }
  }
}

TEST(RecordText, RefusesWhatDoesNotFitTheLayout) {
  // Each line breaks a single rule, so a missing exception points to the check that failed.
  const char* bad[] = {
      "clientCode=A0011",                 // wider than the field
      "clientCode=A001 clientCode=A002",  // twice
      "nosuchfield=1",                    // unknown
      "recordType=2 hours=1.00",          // a time field on an expense
      "description=\"unterminated",       // quote
      "description=\"bad\\q\"",           // escape
      "clientCode",                       // no '='
      "description=\"A\"B",               // text after the quote
      "tail=X",                           // the layout has no bytes beyond it
  };
  for (const char* line : bad) {
    EXPECT_THROW(ParseRecord(ChargeLayout(), line), RecordTextError) << line;
  }
  // A binary number field takes its value as a number, so text that is not one is refused even
  // though it would fit as characters.
  EXPECT_THROW(ParseRecord(TimeByJobWorkLayout(), "jobHours=abc"), RecordTextError);
  // A line of blanks names no fields and is accepted, since an entirely blank record dumps no
  // fields either.
  EXPECT_NO_THROW(ParseRecord(ChargeLayout(), "  "));
}

}  // namespace
}  // namespace pb
