// KTVERIFY's record tests: which records are unprintable, bad or good, the
// order of the field tests, and the record-type names of the master list.
#include "utilities/master_record_checks.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

// Builds a full-length charge from its first 17 characters: client (4), job (4), billing category
// (3), record type (1) and serial number (5). The rest is blanks, which are printable, so only the
// head decides the verdict.
std::string Charge(const std::string& head) {
  std::string r = head;
  r.resize(kMasterRecordLength, ' ');
  return r;
}

// Each bad record breaks one rule, so its reason shows which test refused it. The blank record is
// printable and fails at the record type, while the one of zero characters is caught earlier as
// unprintable.
TEST(MasterRecordChecksTest, VerdictsAndReasons) {
  int jobLookups = 0;
  MasterLookups lookups{[](std::string_view c) { return c == "0001" || c == "ab01"; },
                        [&](std::string_view, std::string_view j) {
                          ++jobLookups;
                          return j == "0001";
                        },
                        [](std::string_view c) { return c == "100"; }};
  std::string tab = Charge("00010001100100001");
  // Index 184 is the last character of the 185, so a scan that stops one short would miss it.
  tab[184] = '\t';
  std::string high = Charge("00010001100100001");
  high[50] = '\x80';
  struct Case {
    std::string record;
    MasterVerdict verdict;
    std::string reason;
  };
  for (const Case& c :
       {Case{Charge("00010001100100001"), MasterVerdict::kGood, ""},
        Case{Charge("ab010001100100001"), MasterVerdict::kGood, ""},  // lower case passes
        Case{std::string(185, ' '), MasterVerdict::kBad, "Invalid record type"},
        Case{std::string(185, '\0'), MasterVerdict::kUnprintable, "Unprintable characters "},
        Case{tab, MasterVerdict::kUnprintable, "Unprintable characters "},
        Case{high, MasterVerdict::kUnprintable, "Unprintable characters "},
        Case{Charge("00010001100800001"), MasterVerdict::kBad, "Invalid record type"},
        Case{Charge("00090001100100001"), MasterVerdict::kBad, "Not in client file "},
        Case{Charge("000112A4100100001"), MasterVerdict::kBad, "Invalid character in job field "},
        Case{Charge("00010002100100001"), MasterVerdict::kBad, "Not in job file "},
        Case{Charge("000100011A0100001"), MasterVerdict::kBad,
             "Invalid character in billing category field "},
        Case{Charge("00010001555100001"), MasterVerdict::kBad, "Not in billing category file "}}) {
    const MasterCheck check = CheckChargeRecord(c.record, &lookups);
    EXPECT_EQ(check.verdict, c.verdict) << c.record.substr(0, 17);
    EXPECT_EQ(check.reason, c.reason) << c.record.substr(0, 17);
  }
  // The table above has raised the counter, so it starts again at 0 for this one record.
  jobLookups = 0;
  CheckChargeRecord(Charge("000112A4100100001"), &lookups);
  EXPECT_EQ(jobLookups, 0);  // a job with a letter is not looked up
  // Record type only: an unknown client stays.
  EXPECT_EQ(CheckChargeRecord(Charge("00090001100100001"), nullptr).verdict, MasterVerdict::kGood);
}

// The codes lie on both sides of each limit: 31 and 127 are refused, 32 and 126 pass. Codes from
// 128 up are negative where char is signed, so a plain signed comparison could misjudge them.
// Positions 183 and 184 cover the record's end.
TEST(MasterRecordChecksTest, PrintableMeansCodes32To126AnywhereInTheRecord) {
  for (const int code : {0, 1, 31, 32, 33, 125, 126, 127, 128, 159, 160, 223, 255}) {
    for (const size_t at : {size_t{20}, size_t{100}, size_t{183}, size_t{184}}) {
      std::string record = Charge("00010001100100001");
      record[at] = static_cast<char>(code);
      // Next to a character that could carry or borrow into it.
      record[at - 1] = static_cast<char>(code == 126 ? 126 : 32);
      // The neighbour is 32 or 126, both printable, so the verdict depends on the tested character
      // alone.
      const bool printable = code >= 32 && code <= 126;
      EXPECT_EQ(CheckChargeRecord(record, nullptr).verdict,
                printable ? MasterVerdict::kGood : MasterVerdict::kUnprintable)
          << code << " at " << at;
    }
  }
}

// Type 8 has no name and gives an empty text. In the list line the serial number comes before the
// type, although the record holds them the other way round: 6 then 00012 becomes 00012 then
// HISTORY.
TEST(MasterRecordChecksTest, ListLineNamesTheRecordType) {
  EXPECT_EQ(RecordTypeName("3"), "PRODUCTION");
  EXPECT_EQ(RecordTypeName("7"), "ESTIMATE");
  EXPECT_EQ(RecordTypeName("8"), "");
  EXPECT_EQ(MasterListLine(Charge("00010002100600012")),
            "   0001        0002           100           00012     HISTORY      ");
}

}  // namespace
}  // namespace pb
