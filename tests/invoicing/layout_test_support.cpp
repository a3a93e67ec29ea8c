// Temporary data directories and test sources for the layout tests.
#include "invoicing/layout_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pb::test {

namespace {

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

std::string MakeDataDirectory() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) /
      ("pb_layout_" + std::string(info->test_suite_name()) + "_" + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

void WriteFile(const std::string& dir, const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = std::filesystem::path(dir) / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

LayoutSources TestSources(const std::string& dataDirectory, const std::string& title) {
  LayoutSources s;
  s.dataDirectory = dataDirectory;
  s.hoursTotalCaption = Padded("Total hours", 45);
  s.discountText = Padded("Less prompt payment discount  ###.##", 67);
  s.remarkText = Padded("Payable within 30 days", 50);
  s.title = Padded("  " + title, 25);
  s.normalPrintCode = "\x1b@";
  s.compressedPrintCode = "\x0f";
  s.formFeedCode = "\x0c";
  return s;
}

}  // namespace pb::test
