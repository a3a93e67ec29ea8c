// Keyed data files for the suite's tests: the demo index dictionary in a data
// directory, files created from it with records, writes by record number
// behind the index, and the records in key order.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../../tools/pbdata/pbdata_commands.h"
#include "data/index_definition.h"
#include "platform/isam/file_manager.h"

namespace pb::test {

// CVIDX from demo/cvidx.txt in dir.
inline void MakeDemoDictionary(const std::string& dir) {
  std::ostringstream out, err;
  ASSERT_EQ(pbdata::RunCommand({"dictionary", dir, std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt"},
                               out, err),
            0)
      << err.str();
}

// One process's view of a data file through the keyed file manager.
class KeyedFile {
 public:
  KeyedFile(const std::string& dir, const std::string& name) : manager_(Settings(dir)) {
    call_.fileName = name;
    call_.record = &buffer_;
    call_.indexDefinition = &definition_;
  }
  static FileManagerSettings Settings(const std::string& dir) {
    FileManagerSettings s;
    s.dataPath = dir;
    s.operatorCode = "ABC";
    return s;
  }
  // Creates the file empty from its dictionary entry and leaves it open.
  void Create(const std::string& dir) {
    ASSERT_TRUE(LookUpIndexDefinition(dir, call_.fileName, definition_)) << call_.fileName;
    Do(kCreateFile);
  }
  void Open() { Do(kOpen); }
  void Close() { Do(kClose); }
  void Add(const std::string& record) {
    buffer_ = record;
    EXPECT_EQ(Do(kAddRecord), 0) << record;
  }
  // Writes record n into the data part, behind the index.
  void WriteBehind(int n, const std::string& record) {
    buffer_ = record;
    manager_.WriteRecordNumber(call_, n);
    EXPECT_EQ(call_.status, 0);
  }
  // The first `width` bytes of every record in the order of key 0.
  std::vector<std::string> InKeyOrder(size_t width) {
    std::vector<std::string> out;
    for (int s = Do(kReadFirst); s == 0; s = Do(kReadNext)) out.push_back(buffer_.substr(0, width));
    return out;
  }
  int Do(int16_t operation) {
    call_.operation = operation;
    call_.keyNumber = 0;
    manager_.Call(call_);
    EXPECT_EQ(call_.errorCode, 0) << call_.fileName << " operation " << operation;
    return call_.status;
  }

 private:
  FileManager manager_;
  FileManagerCall call_;
  std::string buffer_;
  IndexDefinitionBlock definition_{};
};

// A record of `length` bytes starting with `head`.
inline std::string Record(const std::string& head, size_t length) {
  std::string r = head;
  r.resize(length, ' ');
  return r;
}

}  // namespace pb::test
