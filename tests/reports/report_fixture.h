// A data directory and a fake terminal for running one management report in
// the test process: the demo index dictionary, every file the reports open
// (empty unless a test loads records into it, in the named-field form), a
// block as KVOROPTS leaves it, and the printer output or report file in a
// readable form for comparison with tests/golden/reports. Header-only, as
// it needs the source tree's path of the test binaries.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/data_file_text.h"
#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "platform/files/whole_file.h"
#include "support/golden.h"
#include "support/scratch_dir.h"

namespace pb::test {

// The printer codes of the fixture's block.
inline const std::string kFormFeed = "\f";
inline const std::string kCompressed = "\x0f";
inline const std::string kNormal = "\x12";

class ReportFixture {
 public:
  ReportFixture();

  // Adds records (named-field lines) to a file of the data directory.
  void Load(const std::string& file, const std::string& lines);

  // Runs the program with these options; the keys are waiting (Poll sees
  // them) when `typeAhead`, else they arrive when the program waits.
  FrameResult Run(Program& program, const std::string& options);

  // The printer output (LPT1.PRN) and the report file: CR LF as a line end,
  // the printer codes as <FF>, <WIDE> and <NORMAL>; "<missing>" when absent.
  std::string Printed() const;
  std::string ReportFile() const;
  // The raw bytes of a file of the data directory ("<missing>").
  std::string Raw(const std::string& name) const;

  std::string dir;
  TestEnvironment t;
};

// Compares with tests/golden/reports/NAME; on a difference the actual text
// is written to the test temp directory as NAME.actual.
void ExpectGolden(const std::string& name, const std::string& actual);

namespace detail {

inline std::string ReadAll(const std::string& path) {
  return ReadWholeFile(path).value_or("<missing>");
}

inline std::string Readable(std::string bytes) {
  if (bytes == "<missing>") return bytes;
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (c == '\f') {
      out += "<FF>";
    } else if (c == '\x0f') {
      out += "<WIDE>";
    } else if (c == '\x12') {
      out += "<NORMAL>";
    } else {
      out += c;
    }
  }
  return out;
}

inline const char* const kFiles[] = {"PBMASTER", "CLIENT",  "JOB",     "BILLCAT",
                                     "EMPLOYEE", "PBSHAND", "PBCONTRL"};

}  // namespace detail

inline ReportFixture::ReportFixture() : dir(MakeDataDirectory()) {
  std::ifstream in(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt");
  std::ostringstream text;
  text << in.rdbuf();
  size_t added = 0;
  std::string why;
  EXPECT_TRUE(CreateDictionary(dir, text.str(), added, why)) << why;
  for (const char* name : detail::kFiles) EXPECT_TRUE(CreateDataFile(dir, name, why)) << why;

  HandoverBlock& b = t.block();
  b.dataPath = dir;
  b.runMode = "2";
  b.callerProgram = "CRVMENU";
  b.billingFilesInstalled = 1;
  b.formFeedCode = kFormFeed;
  b.compressedPrintCode = kCompressed;
  b.normalPrintCode = kNormal;
  b.printerErrorText = "Printer is not ready.  Press <Enter> to retry or <Esc> to stop.";
  b.profile.replace(129, 30, "Test Agency Ltd.              ");
  b.profile.replace(297, 2, "PB");
  t.env->programName = "KTREPORT";
}

inline void ReportFixture::Load(const std::string& file, const std::string& lines) {
  size_t added = 0;
  std::string why;
  const bool exists = detail::ReadAll(dir + file + ".DAT") != "<missing>";
  if (!exists) {
    EXPECT_TRUE(CreateDataFile(dir, file, why)) << why;
  }
  EXPECT_TRUE(LoadDataFile(dir, file, lines, RecordTextForm::kNamed, added, why)) << why;
}

inline FrameResult ReportFixture::Run(Program& program, const std::string& options) {
  t.block().reportOptions = options;
  ProgramContext ctx(*t.env);
  return RunFrame(program, ctx);
}

inline std::string ReportFixture::Printed() const {
  return detail::Readable(detail::ReadAll(dir + "LPT1.PRN"));
}

inline std::string ReportFixture::ReportFile() const {
  return detail::Readable(detail::ReadAll(dir + "REPORT.ABC"));
}

inline std::string ReportFixture::Raw(const std::string& name) const {
  return detail::ReadAll(dir + name);
}

inline void ExpectGolden(const std::string& name, const std::string& actual) {
  ExpectGoldenFile("reports", name, actual);
}

}  // namespace pb::test
