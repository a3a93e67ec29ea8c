// Record: the buffer of one fixed-length record, read and written by field.
//
// A Record holds the bytes of one record of a data file together with the
// layout that names its fields. Set(field, value) left-aligns the value in the
// field and pads it with blanks or cuts it to the field's width; every other
// byte stays as it was, so writing the buffer back after a read keeps all the
// bytes the program did not change (also the bytes beyond a shorter view, such
// as byte 292 of a job record read through the 291-byte month-end view).
//
// Numbers: records hold them as decimal text, read with GetNumber (the
// ordinary decimal reading of numeric_text.h); writers of this system put
// texts (money texts, number texts) left-aligned with Set or right-aligned
// with SetRightAligned, and codes with leading zeros with SetZeroPadded. The
// binary fields of the work files have typed accessors.
//
// A field outside the layout's bytes is a programming fault: std::out_of_range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

class Record {
 public:
  // A record of the layout's stored length, all blanks.
  explicit Record(const RecordLayout& layout);
  // A record holding `stored` (a record as read from the file); a shorter text
  // is padded with blanks to the layout's stored length.
  Record(const RecordLayout& layout, std::string_view stored);

  const RecordLayout& layout() const { return *layout_; }
  const std::string& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

  // Replaces the whole record (after a read), padded as by the constructor.
  void Assign(std::string_view stored);
  // Every byte := blank.
  void Blank();

  std::string_view View(Field field) const {
    Require(field);
    return std::string_view(bytes_).substr(static_cast<size_t>(field.offset()),
                                           static_cast<size_t>(field.width));
  }
  std::string Get(Field field) const { return std::string(View(field)); }
  // The field's text without trailing blanks.
  std::string GetTrimmed(Field field) const;
  bool IsBlank(Field field) const;

  void Set(Field field, std::string_view value);
  // Right-aligns the value, padding with blanks on the left; a longer value is
  // cut to its first `width` characters.
  void SetRightAligned(Field field, std::string_view value);
  // The value as decimal digits with leading zeros, e.g. category 7 as "007".
  void SetZeroPadded(Field field, long value);

  double GetNumber(Field field) const;
  long GetRounded(Field field) const;

  // Binary fields (FieldKind::kBinaryDouble, kBinaryInt16), little-endian.
  double GetBinaryDouble(Field field) const;
  void SetBinaryDouble(Field field, double value);
  std::int16_t GetBinaryInt16(Field field) const;
  void SetBinaryInt16(Field field, std::int16_t value);

  // True for a deleted record of a plain record file: every byte is 0.
  bool IsDeleted() const;

  friend bool operator==(const Record& a, const Record& b) { return a.bytes_ == b.bytes_; }

 private:
  // Every field access checks the field lies within the layout's bytes.
  void Require(Field field) const {
    if (field.position < 1 || field.width < 0 || field.end() > layout_->length) [[unlikely]] {
      ThrowOutside(field);
    }
  }
  [[noreturn]] void ThrowOutside(Field field) const;

  const RecordLayout* layout_;
  std::string bytes_;
};

// A Record of one fixed layout, e.g. using ChargeRecord = RecordOf<ChargeLayout>.
template <const RecordLayout& (*kLayout)()>
class RecordOf : public Record {
 public:
  RecordOf() : Record(kLayout()) {}
  explicit RecordOf(std::string_view stored) : Record(kLayout(), stored) {}
};

}  // namespace pb
