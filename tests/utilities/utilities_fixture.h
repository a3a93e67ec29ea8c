// A data directory for the utilities' tests: the demo index dictionary,
// keyed files made from whole records, raw data parts, and a test
// environment whose block points at the directory (operator ABC, every
// module installed, the printer going to LPT1.PRN there).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_file_text.h"
#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "platform/process/block_file.h"
#include "suite/keyed_files.h"
#include "support/scratch_dir.h"

namespace pb::test {

class UtilitiesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeDataDirectory();
    std::ifstream in(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt");
    std::ostringstream text;
    text << in.rdbuf();
    size_t added = 0;
    std::string why;
    ASSERT_TRUE(CreateDictionary(dir, text.str(), added, why)) << why;
    Prepare(t);
  }
  void Prepare(TestEnvironment& env) {
    HandoverBlock& b = env.block();
    b.dataPath = dir;
    b.billingFilesInstalled = 1;
    b.timeHistoryInstalled = 1;
    b.formFeedCode = "<FF>";
    b.compressedPrintCode = "<C>";
    b.normalPrintCode = "<N>";
  }
  // A keyed file of these records, in this order.
  void MakeKeyed(const std::string& name, const std::vector<std::string>& records) {
    KeyedFile file(dir, name);
    file.Create(dir);
    for (const std::string& r : records) file.Add(r);
    file.Close();
  }
  std::string Bytes(const std::string& name) const {
    return ReadWholeFile(dir + name).value_or("<missing>");
  }
  std::vector<std::string> KeyOrder(const std::string& name, size_t width) {
    KeyedFile file(dir, name);
    file.Open();
    std::vector<std::string> order = file.InKeyOrder(width);
    file.Close();
    return order;
  }
  template <class P>
  FrameResult Run(P& program, TestEnvironment& env) {
    ProgramContext ctx(*env.env);
    return RunFrame(program, ctx);
  }

  std::string dir;
  TestEnvironment t;
};

}  // namespace pb::test
