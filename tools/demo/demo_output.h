// Writing demo files: the named-field text form or the raw data part.
//
// Text form: NAME.txt, one record per line as DumpRecord writes it, so that
// ParseRecord reads it back; a deleted record (all zero bytes in the data
// part) is the line `deleted`. Raw form: NAME.DAT, the data part itself, the
// records back to back at the file's stored record length, a deleted record
// as zero bytes; pbdata rebuild makes the index part from it.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "data/record.h"
#include "data/record_layout.h"

namespace pb::demo {

inline constexpr std::string_view kDeletedLine = "deleted";

enum class DemoFormat { kText, kRaw };

class DemoFileWriter {
 public:
  // Opens DIR/NAME.txt or DIR/NAME.DAT; std::runtime_error when it cannot.
  DemoFileWriter(const std::string& dir, const std::string& name, const RecordLayout& layout,
                 DemoFormat format);

  void Add(const Record& record);
  void AddDeleted();
  long count() const { return count_; }
  // Flushes and closes; std::runtime_error on a write failure.
  void Close();

 private:
  std::string path_;
  const RecordLayout& layout_;
  DemoFormat format_;
  std::ofstream out_;
  long count_ = 0;
};

}  // namespace pb::demo
