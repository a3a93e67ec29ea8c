// Field access on a record buffer.
#include "data/record.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "data/numeric_text.h"
#include "frame/string_helpers.h"

namespace pb {

// Keeps a record as one string of bytes and reads or writes parts of it through Field descriptors
// checked against the layout. Reads pass through View; text writes end in Set, for which
// SetRightAligned and SetZeroPadded only prepare the text. The binary accessors check kind and
// width first and then work on single bytes. The layout is held by pointer, so it must outlive the
// record.
Record::Record(const RecordLayout& layout)
    : layout_(&layout), bytes_(static_cast<std::size_t>(layout.storedLength), ' ') {}

Record::Record(const RecordLayout& layout, std::string_view stored) : layout_(&layout) {
  Assign(stored);
}

void Record::Assign(std::string_view stored) {
  bytes_.assign(stored);
  // Only a short text is altered: under a stored length of 100, 80 bytes gain 20 blanks, while 120
  // bytes stay 120, so size() can exceed the stored length.
  if (bytes_.size() < static_cast<std::size_t>(layout_->storedLength)) {
    bytes_.resize(static_cast<std::size_t>(layout_->storedLength), ' ');
  }
}

void Record::Blank() {
  std::fill(bytes_.begin(), bytes_.end(), ' ');
}

// Bytes beyond the layout's length are kept but are no part of the buffer.
void Record::ThrowOutside(Field field) const {
  throw std::out_of_range("field " + std::string(field.name) + " at " +
                          std::to_string(field.position) + " width " + std::to_string(field.width) +
                          " lies outside the " + std::to_string(layout_->length) + " bytes of " +
                          std::string(layout_->recordName));
}

std::string Record::GetTrimmed(Field field) const {
  return TrimTrailingBlanks(View(field));
}

bool Record::IsBlank(Field field) const {
  // Only blanks count: a field of zero bytes is not blank, and a field of width 0 is.
  return View(field).find_first_not_of(' ') == std::string_view::npos;
}

void Record::Set(Field field, std::string_view value) {
  // The copying below goes through unchecked iterators, so the bounds must be tested first.
  Require(field);
  const std::size_t width = static_cast<std::size_t>(field.width);
  const std::size_t n = std::min(width, value.size());
  std::copy_n(value.begin(), n, bytes_.begin() + field.offset());
  // In a width of 5, "AB" is followed by three blanks; "ABCDEFG" is cut to "ABCDE" and the fill
  // count is 0.
  std::fill_n(bytes_.begin() + field.offset() + n, width - n, ' ');
}

void Record::SetRightAligned(Field field, std::string_view value) {
  Require(field);
  const std::size_t width = static_cast<std::size_t>(field.width);
  if (value.size() >= width) {
    Set(field, value.substr(0, width));
    return;
  }
  // The subtraction is unsigned and relies on the early return above. In a width of 6, "12.5" gets
  // two blanks in front.
  std::string padded(width - value.size(), ' ');
  padded.append(value);
  Set(field, padded);
}

void Record::SetZeroPadded(Field field, long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // For 42 in a width of 5, three zeros are inserted, giving "00042".
  if (digits.size() < static_cast<std::size_t>(field.width)) {
    digits.insert(0, static_cast<std::size_t>(field.width) - digits.size(), '0');
  }
  if (value < 0) digits.insert(0, "-");
  Set(field, digits);
}

double Record::GetNumber(Field field) const {
  return NumericValue(View(field));
}

long Record::GetRounded(Field field) const {
  return RoundedValue(View(field));
}

namespace {

void RequireKind(Field field, FieldKind kind, int width) {
  // The width is tested as well as the kind because a Field can be built with any pair, and the
  // accessors touch a fixed number of bytes.
  if (field.kind != kind || field.width != width) {
    throw std::out_of_range("field " + std::string(field.name) +
                            " is not a binary field of this kind");
  }
}

}  // namespace

double Record::GetBinaryDouble(Field field) const {
  RequireKind(field, FieldKind::kBinaryDouble, 8);
  std::string_view v = View(field);
  std::uint64_t bits = 0;
  // Starts at the highest byte so that v[0] ends in the lowest eight bits, whatever the byte order
  // of the machine. The cast keeps bytes of 0x80 and above from being sign-extended over the bits
  // already gathered.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(v[i]);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void Record::SetBinaryDouble(Field field, double value) {
  RequireKind(field, FieldKind::kBinaryDouble, 8);
  // The bytes are written directly, without View, so the bounds check has to be made here.
  Require(field);
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) {
    bytes_[field.offset() + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
}

std::int16_t Record::GetBinaryInt16(Field field) const {
  RequireKind(field, FieldKind::kBinaryInt16, 2);
  std::string_view v = View(field);
  const auto low = static_cast<unsigned char>(v[0]);
  const auto high = static_cast<unsigned char>(v[1]);
  // Bytes FE FF give low 254 and high 255, joined to 0xFFFE, which reads as -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void Record::SetBinaryInt16(Field field, std::int16_t value) {
  RequireKind(field, FieldKind::kBinaryInt16, 2);
  Require(field);
  // Working on the unsigned value makes the shift bring in zeros: 300 is 0x012C and is stored as
  // 2C 01.
  const auto bits = static_cast<std::uint16_t>(value);
  bytes_[field.offset()] = static_cast<char>(bits & 0xFF);
  bytes_[field.offset() + 1] = static_cast<char>(bits >> 8);
}

bool Record::IsDeleted() const {
  // Tests the whole buffer, including bytes beyond the layout's length. A short record padded with
  // blanks therefore does not count as deleted.
  return std::all_of(bytes_.begin(), bytes_.end(), [](char c) { return c == '\0'; });
}

}  // namespace pb
