// Shared fixture of the keyed file manager tests: a private data directory,
// a definition block built by hand, and small call helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/isam/file_manager.h"

namespace pb::isam_test {

// keys: per key its (position, length) segments.
inline IndexDefinitionBlock MakeDefinition(
    int recordLength, bool duplicates, const std::vector<std::vector<std::pair<int, int>>>& keys) {
  IndexDefinitionBlock b{};
  b[49] = 176;
  b[50] = 1;
  b[51] = recordLength & 0xff;
  b[52] = recordLength >> 8;
  b[53] = duplicates ? 0 : 1;
  size_t at = 54;
  for (const auto& key : keys) {
    b[at++] = static_cast<uint8_t>(key.size());
    for (auto [pos, len] : key) {
      b[at++] = pos & 0xff;
      b[at++] = pos >> 8;
      b[at++] = static_cast<uint8_t>(len);
    }
  }
  b[253] = 2;
  b[254] = 253;
  return b;
}

// Records of 12 bytes: key 0 = bytes 1-4 (unique), key 1 = bytes 5-6 then 1-2.
inline IndexDefinitionBlock SmallDefinition(bool duplicates = false) {
  return MakeDefinition(12, duplicates, {{{1, 4}}, {{5, 2}, {1, 2}}});
}

class IsamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("pb_isam_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    fm_ = std::make_unique<FileManager>(Settings());
  }
  void TearDown() override {
    fm_.reset();
    std::filesystem::remove_all(dir_);
  }
  FileManagerSettings Settings() const {
    FileManagerSettings s;
    s.dataPath = dir_.string() + "/";
    s.operatorCode = "ABC";
    s.lockWait = std::chrono::milliseconds(100);
    return s;
  }

  // A call on `name` with its own buffer.
  struct File {
    FileManagerCall call;
    std::string buffer;
    IndexDefinitionBlock definition{};
  };
  File MakeFile(const std::string& name) {
    File f;
    f.call.fileName = name;
    f.call.record = &f.buffer;
    return f;
  }

  int Do(FileManager& fm, File& f, int16_t op, int16_t key = 0) {
    f.call.record = &f.buffer;
    f.call.indexDefinition = &f.definition;
    f.call.operation = op;
    f.call.keyNumber = key;
    fm.Call(f.call);
    EXPECT_EQ(f.call.errorCode, 0) << "operation " << op;
    return f.call.status;
  }
  int Do(File& f, int16_t op, int16_t key = 0) { return Do(*fm_, f, op, key); }

  void Create(File& f, const IndexDefinitionBlock& def) {
    f.definition = def;
    ASSERT_EQ(Do(f, kCreateFile), 0);
  }
  int Add(File& f, const std::string& rec) {
    f.buffer = rec;
    return Do(f, kAddRecord);
  }
  // Reads key `key` from the start and returns the records' first n bytes.
  std::vector<std::string> Scan(File& f, int key, size_t n = 4) {
    std::vector<std::string> out;
    f.buffer = std::string(12, ' ');
    if (Do(f, kReadFirst, static_cast<int16_t>(key)) != 0) return out;
    do {
      out.push_back(f.buffer.substr(0, n));
    } while (Do(f, kReadNext, static_cast<int16_t>(key)) == 0);
    return out;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  std::unique_ptr<FileManager> fm_;
};

}  // namespace pb::isam_test
