// A small form program over a small keyed test file, for the tests of the
// form engine.
//
// FRMTEST holds 20-byte records keyed by their first 4 bytes (unique):
// code 1-4, name 5-14, quantity 15-17, flag 18, 2 spare bytes. The form has
// two pages: code and name on page 0, quantity (1-500, filled with zeros)
// and flag (Y/N, default N) on page 1. The program's hooks can be steered
// and watched by the test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/form_program.h"
#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "support/scratch_dir.h"

namespace pb::test {

inline constexpr int kTestRecordLength = 20;

FormDefinition TestForm();

class TestFormProgram : public FormProgram {
 public:
  TestFormProgram() : FormProgram(TestForm()) {}

  bool singleRecord = false;
  bool pageKeysAllowed = false;
  // The next rewrite answers "changed since read" without writing.
  bool answerChangedOnce = false;
  // Called before each main-file operation (the operation in the call).
  std::function<void(FormEngine&)> beforeMainCall;
  // The CompleteRecord hook (default: Proceed).
  std::function<void(FormEngine&)> completeRecord;
  std::vector<std::string> log;  // hooks called, by name

  void SetUpProgram(FormEngine& e) override;
  void OpenProgramFiles(FormEngine& e) override;
  void CloseProgramFiles(FormEngine& e) override;
  void OnFormEvent(FormEngine& e) override;
  void CheckAddField(FormEngine& e) override;
  void CompleteRecord(FormEngine& e) override;
  void CallMainFile(FormEngine& e) override;

 private:
  int16_t fileSlot_ = 0;
  int16_t fileState_ = 0;
};

// A data directory with FRMTEST holding `records`, a test environment over
// it and the program; Run() types the keys and runs the program through the
// frame.
struct FormRun {
  explicit FormRun(const std::vector<std::string>& records, int networkMode = 0);
  FrameResult Run(const std::vector<std::string>& keys);

  // The records of FRMTEST in key order.
  std::vector<std::string> Records() const;
  // Rewrites the record with `key` as another workstation would.
  void RewriteElsewhere(const std::string& key, const std::string& record);
  // True when some screen shown while waiting for a key held `text`.
  bool Shown(const std::string& text) const { return env.renderer->CountShowing(text) > 0; }
  // Row `row` of the last screen shown while waiting for a key.
  std::string ShownRow(int row) const;
  // Row `row` of every screen shown while waiting for a key, in order.
  std::vector<std::string> RowsAtWaits(int row) const;

  std::string dir;
  TestEnvironment env;
  std::unique_ptr<ProgramContext> ctx;
  TestFormProgram program;
};

// A record of FRMTEST from its parts.
std::string TestRecord(const std::string& code, const std::string& name,
                       const std::string& quantity = "   ", const std::string& flag = "N");

}  // namespace pb::test
