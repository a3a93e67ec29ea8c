// Comparison of a test's output with its expected file below tests/golden/.
// On a difference the actual output is written to the test temp directory
// (NAME.actual) for inspection; expected files are checked by hand and never
// overwritten by the tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace pb::test {

// `folder` is the subsystem's folder of tests/golden, `name` the file in it.
inline void ExpectGoldenFile(const std::string& folder, const std::string& name,
                             const std::string& actual) {
  const std::string path = std::string(PB_SOURCE_DIR) + "/tests/golden/" + folder + "/" + name;
  std::ifstream in(path, std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (expected != actual) {
    const std::string out = ::testing::TempDir() + name + ".actual";
    std::ofstream(out, std::ios::binary) << actual;
    ADD_FAILURE() << "output differs from " << path << "; actual output in " << out;
  }
}

}  // namespace pb::test
