/*
 * Checks the binary form in which a HandoverBlock is stored, first in memory and then on disk.
 * EncodeBlock and DecodeBlock must be exact inverses, and DecodeBlock returns an empty optional
 * for bytes it can't accept. WriteBlockFile and ReadBlockFile carry the same bytes through a file:
 * a missing file reads as empty, while a failed write throws. FullBlock supplies the demanding
 * sample for most of the tests.
 */
#include "platform/process/block_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/run_time_error.h"
#include "platform/temp_dir.h"

namespace pb {
namespace {

// A block with every field set to a different value, texts holding the bytes
// that must survive (0, 251, 252, 255).
HandoverBlock FullBlock() {
  HandoverBlock b;
  // The explicit length is needed because the text begins with a zero byte, where a plain literal
  // would end at once.
  const std::string odd("\0\xFB\xFC\xFF", 4);
  b.runMode = std::string(1, '\xFB');
  b.programTitle = "BILLING WORKSHEET";
  b.programName = "KTDRAFTS";
  b.nextProgram = "KVOROPTS";
  b.reportOptions =
      "\xFF"
      "YN" +
      odd;
  b.printerErrorText = "Printer not ready";
  b.dataPath = "/srv/data/";
  b.billingFilesInstalled = -1;
  b.profitReportingInstalled = 2;
  b.ledgerInterfaceInstalled = 3;
  // This and the next value are the two ends of the signed 16-bit range.
  b.receivablesInstalled = -32768;
  b.timeHistoryInstalled = 32767;
  b.cursorStopLine = 13;
  b.cursorStartLine = 12;
  b.entryForeground = 15;
  b.entryBackground = 1;
  b.nextProgramFile = "BCREIDX.CTL";
  b.extraOptions = odd;
  b.batchMode = 1;
  // The last valid index is 300; the special bytes at both ends would show a profile that was
  // trimmed or cut short.
  b.profile = std::string(301, ' ');
  b.profile[0] = '\0';
  b.profile.replace(1, 3, "ABC");
  b.profile[159] = '\xFC';
  b.profile[300] = '\xFF';
  b.callerProgram = "CRVMENU";
  b.formFeedCode = "\x0C";
  b.compressedPrintCode = "\x1B\x0F";
  b.normalPrintCode = std::string("\x12\0", 2);
  b.menuChoice = "5";
  b.windowForeground = 1;
  b.windowBackground = 2;
  b.normalForeground = 3;
  b.normalBackground = 4;
  b.fieldForeground = 5;
  b.fieldBackground = 6;
  // Each element gets its own value, starting at -900, so swapped or skipped elements break the
  // comparison.
  for (int i = 0; i < kFileNumberCount; ++i)
    b.fileNumberInUse[i] = static_cast<int16_t>(i * 7 - 900);
  for (int i = 0; i < kIndexDefinitionBytes; ++i)
    b.indexDefinition[i] = static_cast<uint8_t>(255 - i);
  for (int i = 0; i < kSuiteSlotCount; ++i) b.suite[i] = "slot" + std::to_string(i) + odd;
  return b;
}

TEST(BlockFile, RoundTripKeepsEveryFieldAndByte) {
  const HandoverBlock b = FullBlock();
  const std::string bytes = EncodeBlock(b);
  auto back = DecodeBlock(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, b);
  // Encoding again must give identical bytes, so the form of a block is unique.
  EXPECT_EQ(EncodeBlock(*back), bytes);
  EXPECT_EQ(DecodeBlock(EncodeBlock(HandoverBlock{})), HandoverBlock{});
}

TEST(BlockFile, LayoutIsMagicVersionThenFieldsLittleEndian) {
  HandoverBlock b;
  b.runMode = std::string("\xFF\0", 2);
  // Two different bytes make the order visible: 0x0102 is stored as 02 01.
  b.billingFilesInstalled = 0x0102;
  const std::string bytes = EncodeBlock(b);
  // Four letters, then the version as two bytes, low byte first.
  EXPECT_EQ(bytes.substr(0, 6), std::string("PBHB\x01\x00", 6));
  // runMode: 32-bit length 2, then its two bytes.
  EXPECT_EQ(bytes.substr(6, 6), std::string("\x02\0\0\0\xFF\0", 6));
  // The six empty texts that follow take four bytes each; then the integer.
  EXPECT_EQ(bytes.substr(12 + 6 * 4, 2), "\x02\x01");
  // The suite slots end the file: the last is an empty text.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));
}

TEST(BlockFile, RefusesDamagedFiles) {
  const std::string good = EncodeBlock(FullBlock());
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string badVersion = good;
  badVersion[4] = 2;
  std::string hugeText = good;
  // The length fills bytes 6 to 9, low byte first, so this sets its top byte and claims over two
  // billion characters.
  hugeText[9] = '\x7F';  // runMode length far past the end
  // One byte missing and one byte too many are both refused: the fields have to use up the input
  // exactly.
  for (const std::string& bad : {std::string(), good.substr(0, 5), good.substr(0, good.size() - 1),
                                 good + "x", badMagic, badVersion, hugeText}) {
    EXPECT_FALSE(DecodeBlock(bad)) << bad.size();
  }
}

TEST(BlockFile, WriteReplacesTheFileAsPrivateAndLeavesNoTemporary) {
  TempDir dir;
  const std::string path = dir.File("HANDOVER.BLK");
  WriteBlockFile(path, HandoverBlock{});
  // The second write meets an existing file, so the checks below cover replacement as well as
  // creation.
  WriteBlockFile(path, FullBlock());
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadBlockFile(path), FullBlock());
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  EXPECT_FALSE(ReadBlockFile(dir.File("MISSING.BLK")));
}

TEST(BlockFile, WriteIntoMissingDirectoryIsRunTimeError) {
  TempDir dir;
  try {
    WriteBlockFile(dir.File("no/such/HANDOVER.BLK"), HandoverBlock{});
    // Reached only if the write didn't throw, which must count as a failure.
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kFileNotFound);
  }
}

}  // namespace
}  // namespace pb
