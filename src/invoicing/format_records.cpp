// Scrambling, packing, checksum and the record reader of format files.
#include "invoicing/format_records.h"

namespace pb {

// Converts between the stored bytes of a format file and its record texts. FormatChecksumMatches
// has to accept the whole file before a reader is built on it; each call of Next then cuts out one
// record, unscrambles it and expands its runs, in that order, because the escape bytes are
// scrambled too. The key here is the length of the argument, so a record body must be passed
// whole.
std::string ScrambleFormatBytes(std::string_view bytes) {
  std::string out(bytes);
  const unsigned char key = static_cast<unsigned char>(bytes.size());
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
  return out;
}

std::string UnpackFormatText(std::string_view packed) {
  std::string out;
  for (size_t i = 0; i < packed.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(packed[i]);
    if (b != kPackEscape) {
      out += static_cast<char>(b);
      continue;
    }
    if (i + 1 >= packed.size()) break;  // 252 at the very end
    const unsigned char c = static_cast<unsigned char>(packed[i + 1]);
    // Tested before a count is looked for, so 252 252 65 gives byte 252 and then an A.
    if (c == kPackEscape) {
      out += static_cast<char>(kPackEscape);
      ++i;
      continue;
    }
    if (i + 2 >= packed.size()) break;  // missing count: counts as 0
    const unsigned char k = static_cast<unsigned char>(packed[i + 2]);
    // The bytes 252 45 10 give ten dashes, and a count of 0 gives nothing.
    out.append(k, static_cast<char>(c));
    i += 2;
  }
  return out;
}

uint16_t SumFormatBytes(std::string_view bytes) {
  uint32_t sum = 0;
  for (unsigned char c : bytes) sum += c;
  return static_cast<uint16_t>(sum & 0xFFFF);
}

bool FormatChecksumMatches(std::string_view bytes) {
  if (bytes.size() < 3) return false;
  const size_t n = bytes.size() - 2;
  // Trailer bytes 44 and 1 stand for 44 + 256 = 300.
  const uint16_t trailer = static_cast<uint16_t>(static_cast<unsigned char>(bytes[n]) |
                                                 (static_cast<unsigned char>(bytes[n + 1]) << 8));
  return SumFormatBytes(bytes.substr(0, n)) == trailer;
}

std::optional<std::string> FormatRecordReader::Next() {
  if (AtEnd()) return std::string();
  const size_t n = static_cast<unsigned char>(data_[pos_]);
  // A record may end exactly at the end of the data area. On failure the position stays at the
  // record's length byte.
  if (pos_ + 1 + n > data_.size()) return std::nullopt;
  const std::string_view body = data_.substr(pos_ + 1, n);
  pos_ += 1 + n;
  return UnpackFormatText(ScrambleFormatBytes(body));
}

}  // namespace pb
