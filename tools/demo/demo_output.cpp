// Text and raw writers of the demo files.
#include "demo_output.h"

#include <stdexcept>

#include "data/record_text.h"

namespace pb::demo {

// Writes records one after another to a single file, as text lines or raw bytes, and counts them,
// deleted ones included. The stream keeps its error state, so a failed write surfaces when the
// caller ends with Close.
DemoFileWriter::DemoFileWriter(const std::string& dir, const std::string& name,
                               const RecordLayout& layout, DemoFormat format)
    : path_(dir + "/" + name + (format == DemoFormat::kText ? ".txt" : ".DAT")),
      layout_(layout),
      format_(format),
      out_(path_, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot create " + path_);
}

void DemoFileWriter::Add(const Record& record) {
  if (format_ == DemoFormat::kText) {
    out_ << DumpRecord(record) << '\n';
  } else {
    out_.write(record.bytes().data(), static_cast<std::streamsize>(record.size()));
  }
  ++count_;
}

void DemoFileWriter::AddDeleted() {
  if (format_ == DemoFormat::kText) {
    out_ << kDeletedLine << '\n';
  } else {
    // As long as a stored record, so the records after it keep their offsets.
    const std::string zeros(static_cast<std::size_t>(layout_.storedLength), '\0');
    out_.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  ++count_;
}

void DemoFileWriter::Close() {
  // Closed before the test, since buffered bytes may fail only when flushed.
  out_.close();
  if (!out_) throw std::runtime_error("cannot write " + path_);
}

}  // namespace pb::demo
