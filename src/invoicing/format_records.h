// The record level of an invoice format file.
//
// A format file is a sequence of records followed by a 2-byte trailer. A
// record is a length byte n and n bytes, each combined with n by exclusive-or
// (ScrambleFormatBytes, its own inverse). The unscrambled bytes are run-length
// packed text: 252 c k stands for k copies of c (c other than 252), 252 252
// for one byte 252, and every other byte for itself. The trailer holds, low
// byte first, the sum of all bytes before it modulo 65536.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pb {

inline constexpr unsigned char kPackEscape = 252;

// XORs every byte with the record length; applied twice it restores the bytes.
std::string ScrambleFormatBytes(std::string_view bytes);

// Expands packed text. An incomplete run at the end (252 alone, or 252 and a
// character without its count) produces nothing.
std::string UnpackFormatText(std::string_view packed);

// The sum of the bytes modulo 65536.
uint16_t SumFormatBytes(std::string_view bytes);

// Reads records from the bytes of a whole format file whose trailer matched.
// Records lie in the data area (all bytes before the trailer); once the data
// area is used up every further record reads as empty text.
class FormatRecordReader {
 public:
  // bytes: the whole file, at least 3 bytes long, trailer included.
  explicit FormatRecordReader(std::string_view bytes) : data_(bytes.substr(0, bytes.size() - 2)) {}

  // The next record's text, unscrambled and unpacked; nullopt when the record
  // would run into the trailer (a corrupt file).
  std::optional<std::string> Next();

  // Byte offset of the next unread record.
  std::size_t position() const { return pos_; }
  void Seek(std::size_t offset) { pos_ = offset; }
  // True when the data area is used up.
  bool AtEnd() const { return pos_ >= data_.size(); }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

// True when bytes is long enough to hold a trailer (3 bytes or more) and the
// trailer matches the sum of the bytes before it.
bool FormatChecksumMatches(std::string_view bytes);

}  // namespace pb
