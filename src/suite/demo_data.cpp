// Building the demo data directory from demo/data/*.txt and the dictionary.
#include "suite/demo_data.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/data_file_text.h"
#include "platform/files/whole_file.h"

namespace pb {

namespace fs = std::filesystem;

namespace {

// Finds the demo data directory and, when it does not exist, builds it from the dictionary and the
// text files. EnsureDemoDataDirectory reads all its input into memory before it touches the disk,
// builds in a hidden sibling directory and renames that into place. Failures come back as false
// with the reason in why.
bool ReadWhole(const fs::path& path, std::string& out) {
  std::optional<std::string> bytes = ReadWholeFile(path.string());
  if (bytes) out = std::move(*bytes);
  return bytes.has_value();
}

bool LoadDemoTexts(const SuiteConfig& config, std::vector<DataFileText>& files, std::string& why) {
  std::error_code ec;
  // A folder that cannot be opened makes the loop run zero times, so ec is looked at after it.
  for (const auto& entry : fs::directory_iterator(config.demoData, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
    DataFileText file{entry.path().stem().string(), {}};
    if (!ReadWhole(entry.path(), file.text)) {
      why = "cannot read " + entry.path().string();
      return false;
    }
    files.push_back(std::move(file));
  }
  if (ec) {
    why = "cannot read the demo data folder " + config.demoData + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified; sorting by name makes the load order the same everywhere.
  std::sort(files.begin(), files.end(),
            [](const DataFileText& a, const DataFileText& b) { return a.name < b.name; });
  return true;
}

}  // namespace

std::string DemoDataDirectory() {
  std::string base;
  // A relative or empty value is passed over as if it were not set.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    return "";
  }
  return base + "/production-billing/demo/";
}

bool EnsureDemoDataDirectory(SuiteConfig& config, std::string& why) {
  const std::string dir = DemoDataDirectory();
  if (dir.empty()) {
    why = "no data-directory is configured and neither XDG_DATA_HOME nor HOME is set";
    return false;
  }
  // Set before any building, so it holds the path even when the function returns false.
  config.dataDirectory = dir;
  // The path ends in a slash, so parent_path removes just that slash and target is the demo
  // directory itself.
  const fs::path target = fs::path(dir).parent_path();
  std::error_code ec;
  if (fs::is_directory(target, ec)) return true;

  std::string dictionary;
  if (!ReadWhole(config.demoDictionary, dictionary)) {
    why = "cannot read the demo dictionary " + config.demoDictionary;
    return false;
  }
  std::vector<DataFileText> files;
  if (!LoadDemoTexts(config, files, why)) return false;

  fs::create_directories(target.parent_path(), ec);
  // The process id keeps launchers apart, and sharing the parent directory keeps the rename within
  // one file system.
  const fs::path building = target.parent_path() / (".demo.building." + std::to_string(::getpid()));
  fs::remove_all(building, ec);
  if (!fs::create_directory(building, ec)) {
    why = "cannot create " + building.string() + ": " + ec.message();
    return false;
  }
  if (!BuildDataDirectory(building.string() + "/", dictionary, files, why)) {
    fs::remove_all(building, ec);
    why = "cannot build the demo data directory: " + why;
    return false;
  }
  // Renaming onto a directory that already has files fails, which is how the slower of two
  // launchers ends up here with an error.
  fs::rename(building, target, ec);
  if (ec) {
    fs::remove_all(building, ec);
    if (!fs::is_directory(target)) {  // else another launcher got there first
      why = "cannot create " + target.string();
      return false;
    }
  }
  return true;
}

}  // namespace pb
