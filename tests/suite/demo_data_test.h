// A fixture for a suite program run on a fresh data directory that holds the
// demo index dictionary: the directory is named in the test environment's
// block, and RunProgram runs a program on that environment.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "suite/keyed_files.h"
#include "support/scratch_dir.h"

namespace pb::test {

class DemoDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeDataDirectory();
    MakeDemoDictionary(dir);
    t.block().dataPath = dir;
  }
  template <class Program>
  FrameResult RunProgram() {
    Program program;
    ProgramContext ctx(*t.env);
    return RunFrame(program, ctx);
  }

  TestEnvironment t;
  std::string dir;
};

}  // namespace pb::test
