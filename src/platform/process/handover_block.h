// HandoverBlock: the only state that passes from one program to the next.
//
// The fields keep the order, types and meaning that the whole suite relies on.
// Texts are byte strings (8-bit clean: bytes 0, 251, 252 and 255 occur);
// integers are 16-bit signed. The places that belong to the suite's other
// programs are the `suite` slots: our stand-ins keep their state there and
// every program passes them on unchanged. The block file format (magic word,
// version, every field in this order) lives in block_file.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/isam/index_definition_block.h"

namespace pb {

// Slots of the suite's own programs, in the places the block reserves for them.
enum SuiteSlot : int {
  kSlotOptionsProgram = 0,    // KVOROPTS: the report program it is to run next
  kSlotPrinterTarget = 1,     // the printer destination of the suite configuration
  kSlotSessionDirectory = 2,  // the operator's private session directory
  kSlotBinDirectory = 3,      // where the programs are
  kSlotSuiteConfig = 4,       // path of the suite configuration
  kSlotMenuState = 5,         // CRVMENU's own state (last entry chosen)
  kSlotViewerState = 6,       // KVODISPL's own state
  kSlotDataFileMode = 7,      // permission bits of new data-directory files, octal ("0660")
  kSlotSpare8 = 8,
  kSlotSpare9 = 9,
  kSuiteSlotCount = 10,
};

inline constexpr int kFileNumberCount = 256;  // numbers 0..255; 88 is for help files

struct HandoverBlock {
  std::string runMode;
  std::string programTitle;
  std::string programName;
  std::string nextProgram;
  std::string reportOptions;
  std::string printerErrorText;
  std::string dataPath;
  int16_t billingFilesInstalled = 0;
  int16_t profitReportingInstalled = 0;
  int16_t ledgerInterfaceInstalled = 0;
  int16_t receivablesInstalled = 0;
  int16_t timeHistoryInstalled = 0;
  int16_t cursorStopLine = 7;
  int16_t cursorStartLine = 6;
  int16_t entryForeground = 0;
  int16_t entryBackground = 7;
  std::string nextProgramFile;
  std::string extraOptions;
  int16_t batchMode = 0;
  std::string profile;  // the OperatorProfile, at least 301 characters
  std::string callerProgram;
  std::string formFeedCode;
  std::string compressedPrintCode;
  std::string normalPrintCode;
  std::string menuChoice;
  int16_t windowForeground = 0;
  int16_t windowBackground = 0;
  int16_t normalForeground = 0;
  int16_t normalBackground = 0;
  int16_t fieldForeground = 0;
  int16_t fieldBackground = 0;
  std::array<int16_t, kFileNumberCount> fileNumberInUse{};
  std::array<uint8_t, kIndexDefinitionBytes> indexDefinition{};
  std::array<std::string, kSuiteSlotCount> suite;

  bool operator==(const HandoverBlock&) const = default;
};

}  // namespace pb
