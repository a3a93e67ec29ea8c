// The demo company of the source tree for chains that run on it: the text
// of its data files (demo/data/NAME.txt) and a data directory built from
// them with the demo index definitions (demo/cvidx.txt). Header-only, since
// the source directory is known to the test programs themselves.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_file_text.h"

namespace pb::test {

inline std::string ReadDemoFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::filesystem::path DemoDirectory() {
  return std::filesystem::path(PB_SOURCE_DIR) / "demo";
}

// The text of the demo data file `name` ("" when there is none).
inline std::string DemoDataText(const std::string& name) {
  return ReadDemoFile(DemoDirectory() / "data" / (name + ".txt"));
}

// The demo data files `names`, or every one of them when names is empty.
inline std::vector<DataFileText> DemoDataFiles(const std::vector<std::string>& names = {}) {
  std::vector<DataFileText> files;
  if (names.empty()) {
    for (const auto& e : std::filesystem::directory_iterator(DemoDirectory() / "data")) {
      if (e.path().extension() == ".txt") {
        files.push_back({e.path().stem().string(), ReadDemoFile(e.path())});
      }
    }
  }
  for (const std::string& name : names) files.push_back({name, DemoDataText(name)});
  return files;
}

// Builds `files` into the data directory dir with the demo index definitions;
// false, with why, when it cannot.
inline bool BuildDemoCompany(const std::string& dir, const std::vector<DataFileText>& files,
                             std::string& why) {
  return BuildDataDirectory(dir, ReadDemoFile(DemoDirectory() / "cvidx.txt"), files, why);
}

}  // namespace pb::test
