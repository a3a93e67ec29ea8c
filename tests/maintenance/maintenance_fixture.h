// A data directory and a running program's contexts for the tests of the
// charge-maintenance programs: the demo index dictionary, the files KTMOVE and
// KTFLAGS use (loaded from named-field text), fake devices with a fixed clock,
// and readers of the data parts in record order (the order records were
// added, deleted ones as empty texts) and of a file in key order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/data_context.h"
#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "frame/program.h"
#include "frame/program_context.h"

namespace pb::test {

struct MaintenanceFixture {
  // Creates the data directory and the empty files; the dictionary comes
  // from the demo's text (the source tree is known to the test binaries).
#ifdef PB_SOURCE_DIR
  MaintenanceFixture() : MaintenanceFixture(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt") {}
#endif
  explicit MaintenanceFixture(const std::string& dictionaryTextPath);

  // Adds the records of named-field text to a file (before OpenContexts).
  void Load(const std::string& name, const std::string& text);

  // The program's contexts over the directory: operator "ABC", start date
  // 12/26/26, the clock at 14:43; every module installed unless the block
  // was changed before.
  void MakeContexts();

  // Opens the charge master and its neighbours through their routines, and
  // the entry log (made when missing); after MakeContexts.
  void OpenFiles();

  // Runs `program` through the frame with the keys typed one after the
  // other (no contexts of the fixture's own may be open then).
  FrameResult RunProgram(Program& program, const std::vector<std::string>& keys);

  // The records of the data part in record order; a deleted one is "".
  std::vector<std::string> DataPart(const std::string& fileName, size_t length) const;
  // The charges in key order, read through the charge routine.
  std::vector<std::string> ChargesInKeyOrder();

  std::string dir;
  TestEnvironment devices;
  std::unique_ptr<ProgramContext> ctx;
  std::unique_ptr<DataContext> data;
};

// The live records of a data part ordered by their first `keyWidth` bytes
// (the order of a unique key 0 at the front of the record).
std::vector<std::string> InKeyOrder(std::vector<std::string> records, size_t keyWidth);

// Each character of `text` as a key.
std::vector<std::string> Keys(const std::string& text);
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);

// A charge record from named-field text.
std::string ChargeBytes(const std::string& namedText);

}  // namespace pb::test
