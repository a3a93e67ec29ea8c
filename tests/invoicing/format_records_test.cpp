/*
 * Checks the bytes of binary format files, from scrambling and run packing to the checksum trailer
 * and the record reader. Round trips use the encoder helpers, while exact bytes and malformed ends
 * are written by hand. The reader test joins the parts: packed texts become records, a trailer
 * closes them, and they are read back in order.
 */
#include "invoicing/format_records.h"

#include <gtest/gtest.h>

#include "invoicing/format_encoder.h"

namespace pb {
namespace {

using test::EncodeFormatRecord;
using test::PackFormatText;
using test::WithFormatTrailer;

TEST(FormatRecords, ScramblingIsItsOwnInverseKeyedByLength) {
  const std::string bytes("\x00\x41\xff\x05", 4);
  const std::string scrambled = ScrambleFormatBytes(bytes);
  // Each expected byte is the input byte XOR 4, the string's length, so 0x41 becomes 0x45. The
  // length does not change, so a second pass restores the input.
  EXPECT_EQ(scrambled, std::string("\x04\x45\xfb\x01", 4));
  EXPECT_EQ(ScrambleFormatBytes(scrambled), bytes);
}

TEST(FormatRecords, UnpacksRunsEscapesAndBrokenEnds) {
  struct Case {
    std::string packed;
    std::string text;
  };
  // Byte 252, a character and a count stand for a run. The literals are split because a hex escape
  // would otherwise swallow a following letter such as the C after \x05.
  const Case cases[] = {
      {"AB\xfc"
       "-\x05"
       "C",
       "AB-----C"},
      {"\xfc\xfc"
       "A",
       "\xfc"
       "A"},  // escaped 252
      {std::string("A\xfc"
                   "x\x00"
                   "B",
                   5),
       "AB"},  // a count of 0 stands for nothing
      {"AB\xfc"
       "x",
       "AB"},            // a run without its count
      {"AB\xfc", "AB"},  // 252 alone at the end
      {"\xfc\xfc\xfc\xfc", "\xfc\xfc"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnpackFormatText(c.packed), c.text);
}

TEST(FormatRecords, PackingRoundTrips) {
  const std::string texts[] = {"",
                               "ABC",
                               "AAAA",
                               "AAA",
                               std::string(600, '-'),
                               "x\xfc\xfc\xfc\xfc\xfc"
                               "y",
                               std::string(5, '\xfe') + "  ",
                               std::string("\x00\x00\x00\x00\x00", 5)};
  for (const std::string& t : texts) EXPECT_EQ(UnpackFormatText(PackFormatText(t)), t);
  // The count bytes are 250, 250 and 100, the last being the letter d.
  EXPECT_EQ(PackFormatText(std::string(600, '-')),
            "\xfc-\xfa\xfc-\xfa\xfc-d");  // runs of at most 250
  EXPECT_EQ(PackFormatText("\xfc"), "\xfc\xfc");
}

TEST(FormatRecords, ChecksumCoversAllBytesBeforeTheTrailer) {
  const std::string file = WithFormatTrailer(std::string(300, '\xff'));  // 76500 wraps
  // 300 times 255 is 76500, which leaves 10964 (0x2ad4) in 16 bits, stored low byte first.
  EXPECT_EQ(file.substr(300), std::string("\xd4\x2a", 2));
  EXPECT_TRUE(FormatChecksumMatches(file));
  std::string bad = file;
  bad[5] = '\xfe';
  EXPECT_FALSE(FormatChecksumMatches(bad));
  EXPECT_FALSE(FormatChecksumMatches(std::string(2, '\0')));  // too short for a trailer
  EXPECT_TRUE(FormatChecksumMatches(std::string(3, '\0')));
}

TEST(FormatRecordReader, ReadsRecordsThenEmptyTextsAndStopsAtTheTrailer) {
  const std::string file = WithFormatTrailer(EncodeFormatRecord(PackFormatText("HELLO  WORLD")) +
                                             EncodeFormatRecord("") +
                                             EncodeFormatRecord("\xfc"
                                                                "A\x03"));
  FormatRecordReader reader(file);
  EXPECT_EQ(reader.Next(), "HELLO  WORLD");
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.Next(), "AAA");
  EXPECT_TRUE(reader.AtEnd());
  // Past the end Next() gives the same empty text as for an empty record, so only AtEnd() tells
  // the two apart.
  EXPECT_EQ(reader.Next(), "");

  // A length byte that claims the trailer's bytes.
  const std::string overlong =
      WithFormatTrailer(std::string("\x03"
                                    "AB",
                                    3));
  FormatRecordReader broken(overlong);
  // The length says 3 but two bytes precede the trailer; the failure is nullopt, not an empty
  // text.
  EXPECT_EQ(broken.Next(), std::nullopt);
}

}  // namespace
}  // namespace pb
