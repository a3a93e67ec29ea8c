// Field: one named run of bytes at a fixed place in a fixed-length record.
//
// Records are fixed-length byte strings; a field is its name, its 1-based
// position and its width, exactly as the record tables give them. Fields are
// declared once per record as constexpr descriptors inside a namespace named
// after the record, so code says `charge::clientCode` or `job::title`:
//
//   namespace job { PB_FIELD(title, 56, 50); }
//
// Most fields hold text (numbers as their decimal text). A few work files hold
// raw machine values; their fields carry a binary kind so that the accessors of
// Record and the text form of record_text.h treat them as numbers.
#pragma once

#include <string_view>

namespace pb {

enum class FieldKind : unsigned char {
  kText,          // characters; numbers as decimal text
  kBinaryDouble,  // 8 bytes: IEEE double, little-endian
  kBinaryInt16,   // 2 bytes: signed 16-bit integer, little-endian
};

struct Field {
  std::string_view name;
  int position = 1;  // 1-based
  int width = 0;
  FieldKind kind = FieldKind::kText;

  constexpr int offset() const { return position - 1; }        // 0-based first byte
  constexpr int last() const { return position + width - 1; }  // 1-based last byte
  constexpr int end() const { return position - 1 + width; }   // 0-based one past the end

  // The same field in a record that embeds this one `by` bytes further on.
  constexpr Field Shifted(int by) const { return Field{name, position + by, width, kind}; }

  friend constexpr bool operator==(const Field&, const Field&) = default;
};

}  // namespace pb

// Declares `inline constexpr Field NAME` whose name text is the identifier.
#define PB_FIELD(NAME, POSITION, WIDTH) \
  inline constexpr ::pb::Field NAME {   \
#NAME, POSITION, WIDTH              \
  }
#define PB_BINARY_DOUBLE_FIELD(NAME, POSITION)         \
  inline constexpr ::pb::Field NAME {                  \
#NAME, POSITION, 8, ::pb::FieldKind::kBinaryDouble \
  }
#define PB_BINARY_INT16_FIELD(NAME, POSITION)         \
  inline constexpr ::pb::Field NAME {                 \
#NAME, POSITION, 2, ::pb::FieldKind::kBinaryInt16 \
  }
