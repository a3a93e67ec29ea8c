// Parsing of the index definition block and building of key texts.
#include "platform/isam/index_layout.h"

#include <cstring>

namespace pb {

// Turns a definition block into key segments, then uses them to cut key texts out of records and
// to match an entry against a record. Parse must succeed first: the other methods index and copy
// without bounds checks, relying on segments that lie inside recordLength.
bool IndexLayout::Parse(const IndexDefinitionBlock& b, IndexLayout& out, std::string& why) {
  out = IndexLayout{};
  out.recordLength = b[51] | (b[52] << 8);
  out.duplicates = b[53] == 0;
  if (out.recordLength <= 0) {
    why = "record length is 0";
    return false;
  }
  size_t at = 54;
  // A zero count ends the key list, and bytes from 253 on are never read. With b[54] = 2, two
  // 3-byte segments fill 55 to 60 and the next count is at 61.
  while (at < 253 && b[at] != 0) {
    const int count = b[at++];
    KeySpec key;
    for (int s = 0; s < count; ++s) {
      if (at + 3 > 253) {
        why = "key " + std::to_string(out.keys.size()) + " runs past the block";
        return false;
      }
      KeySegment seg;
      seg.position = b[at] | (b[at + 1] << 8);
      seg.length = b[at + 2];
      at += 3;
      // Positions are 1-based: in a 100-byte record, position 91 with length 10 ends at 100 and
      // passes, position 92 does not.
      if (seg.position < 1 || seg.length < 1 || seg.position + seg.length - 1 > out.recordLength) {
        why = "key " + std::to_string(out.keys.size()) + " segment " + std::to_string(s + 1) +
              " lies outside the record";
        return false;
      }
      key.segments.push_back(seg);
      key.length += seg.length;
    }
    if (key.length > kMaxKeyLength) {
      why = "key " + std::to_string(out.keys.size()) + " is too long";
      return false;
    }
    out.keys.push_back(std::move(key));
  }
  if (out.keys.empty()) {
    why = "no key defined";
    return false;
  }
  return true;
}

bool IndexLayout::RecordHasKey(int key, const char* record, std::string_view entry) const {
  const KeySpec& keyDef = keys[key];
  // The entry also carries its record number, so it may be longer than the key, but a shorter one
  // must not reach memcmp.
  if (entry.size() < static_cast<size_t>(keyDef.length)) return false;
  const char* at = entry.data();
  for (const KeySegment& seg : keyDef.segments) {
    if (std::memcmp(at, record + seg.position - 1, seg.length) != 0) return false;
    at += seg.length;
  }
  return true;
}

void IndexLayout::KeyText(int key, const char* record, std::string& out) const {
  const KeySpec& k = keys[key];
  out.resize(k.length);
  char* p = out.data();
  for (const KeySegment& s : k.segments) {
    std::memcpy(p, record + s.position - 1, s.length);
    p += s.length;
  }
}

void IndexLayout::KeyTextFromBuffer(int key, std::string_view buffer, std::string& out) const {
  if (static_cast<int>(buffer.size()) >= recordLength) {
    KeyText(key, buffer.data(), out);
    return;
  }
  std::string padded(buffer);
  padded.resize(recordLength, ' ');
  KeyText(key, padded.data(), out);
}

void AppendRecordNumber(std::string& entry, uint32_t n) {
  // High byte first makes bytewise order equal numeric order: 255 gives 00 00 00 FF, which sorts
  // before 256 as 00 00 01 00.
  const char bytes[4] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                         static_cast<char>(n >> 8), static_cast<char>(n)};
  entry.append(bytes, 4);
}

uint32_t EntryRecordNumber(std::string_view e) {
  // The entry must hold at least 4 bytes. Unsigned bytes keep values above 127 from being
  // sign-extended.
  const auto* p = reinterpret_cast<const unsigned char*>(e.data() + e.size() - 4);
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace pb
