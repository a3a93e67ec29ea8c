// A data directory with the demo index dictionary and a program context over
// it, for the tests of the access routines and the plain-file managers.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/data_context.h"
#include "data/data_file_text.h"
#include "frame/program_context.h"
#include "support/scratch_dir.h"

namespace pb::test {

#ifdef PB_SOURCE_DIR
// The demo dictionary's text (only in the test binaries, which know the tree).
inline std::string DemoDictionaryText() {
  std::ifstream in(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
#endif

// One program's view of a data directory: its environment, context and data
// context; operator "ABC"; every module installed unless the test says not.
struct DataFixture {
  explicit DataFixture(const std::string& dataDir, int networkMode = 0);
  Environment env;
  std::unique_ptr<ProgramContext> ctx;
  std::unique_ptr<DataContext> data;

  // Makes a fresh DataContext after the block or profile was changed.
  void Restart();
};

// Creates the keyed file and loads named-field text into it (test failure
// when either goes wrong).
void MakeFile(const std::string& dir, const std::string& name, const std::string& text = "");

}  // namespace pb::test
