// Print-mask formatter. The mask is read once from left to right into literal
// texts and fields; formatting copies the literals and gives each field the
// next value. Numbers are
// written through a 15-significant-digit decimal text so that rounding works
// on the value as a person reads it, not on its binary approximation.
#include "frame/print_mask.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace pb {
namespace {

struct NumberField {
  int integerPositions = 0;  // "#" and "," before the point
  int decimals = 0;          // "#" after the point
  bool point = false;
  bool thousands = false;
};

// The magnitude of a value rounded half away from zero to `decimals`, as the
// digits before the point (empty for 0) and exactly `decimals` digits after.
struct RoundedDigits {
  bool negative = false;
  std::string integer;
  std::string fraction;
};

constexpr int kSignificantDigits = 15;

RoundedDigits RoundToDecimals(double value, int decimals) {
  RoundedDigits out;
  out.fraction.assign(static_cast<size_t>(decimals), '0');
  if (value == 0) return out;
  // The text of printf's "%.14e", at a fraction of its cost (reports format
  // several numbers a line).
  char buf[64];
  const std::to_chars_result written =
      std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific,
                    kSignificantDigits - 1);
  *written.ptr = '\0';
  char digitText[kSignificantDigits];
  digitText[0] = buf[0];
  std::memcpy(digitText + 1, buf + 2, kSignificantDigits - 1);
  const std::string_view digits(digitText, kSignificantDigits);
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  // Digits of round(|value| * 10^decimals) taken from the 15 we have.
  const int keep = exponent + 1 + decimals;
  if (keep < 0) return out;
  std::string scaled;
  if (keep >= kSignificantDigits) {
    scaled.assign(digits);
    scaled.append(static_cast<size_t>(keep - kSignificantDigits), '0');
  } else {
    scaled.assign(digits.substr(0, static_cast<size_t>(keep)));
    if (digits[static_cast<size_t>(keep)] >= '5') {
      int i = keep - 1;
      while (i >= 0 && scaled[static_cast<size_t>(i)] == '9')
        scaled[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++scaled[static_cast<size_t>(i)];
      } else {
        scaled.insert(0, "1");
      }
    }
  }
  if (scaled.find_first_not_of('0') == std::string::npos) return out;
  const size_t d = static_cast<size_t>(decimals);
  if (scaled.size() > d) {
    out.integer = scaled.substr(0, scaled.size() - d);
    out.fraction = scaled.substr(scaled.size() - d);
  } else {
    out.fraction = std::string(d - scaled.size(), '0') + scaled;
  }
  out.negative = value < 0;
  return out;
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Appends the number as its field shows it.
void AppendNumber(std::string& out, const NumberField& f, double value) {
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "%NAN" : (value < 0 ? "%-INF" : "%INF");
    return;
  }
  const RoundedDigits r = RoundToDecimals(value, f.decimals);
  const std::string grouped = f.thousands ? GroupThousands(r.integer) : std::string();
  const std::string& integer = f.thousands ? grouped : r.integer;
  const int signSize = r.negative ? 1 : 0;
  const int needed = signSize + static_cast<int>(integer.size());
  const bool overflow = needed > f.integerPositions;
  // A value below 1 gets its "0" when there is room for it (and always in
  // an overflow).
  const bool zero = integer.empty() && (overflow || needed < f.integerPositions);
  if (overflow) {
    out += '%';
  } else {
    out.append(static_cast<size_t>(f.integerPositions - needed - (zero ? 1 : 0)), ' ');
  }
  if (r.negative) out += '-';
  if (zero) {
    out += '0';
  } else {
    out += integer;
  }
  if (f.point) {
    out += '.';
    out += r.fraction;
  }
}

// The characters that may start a field or an escape.
bool IsMaskSpecial(char c) {
  return c == '_' || c == '\\' || c == '!' || c == '#' || c == '.';
}

// True when the commas starting at mask[j] lead on to more of a number field.
bool CommaContinuesField(std::string_view mask, size_t j) {
  while (j < mask.size() && mask[j] == ',') ++j;
  return j < mask.size() && (mask[j] == '#' || mask[j] == '.');
}

// Reads the number field that starts at mask[i]; i moves past it.
NumberField ReadNumberField(std::string_view mask, size_t& i) {
  NumberField f;
  while (i < mask.size()) {
    if (mask[i] == '#') {
      ++f.integerPositions;
    } else if (mask[i] == ',' && f.integerPositions > 0 && CommaContinuesField(mask, i)) {
      ++f.integerPositions;
      f.thousands = true;
    } else {
      break;
    }
    ++i;
  }
  if (i < mask.size() && mask[i] == '.') {
    f.point = true;
    ++i;
    while (i < mask.size() && mask[i] == '#') {
      ++f.decimals;
      ++i;
    }
  }
  return f;
}

const MaskValue& TakeValue(std::span<const MaskValue> values, size_t& next, bool wantNumber) {
  const MaskValue& v = values[next++];
  if (v.isNumber() != wantNumber) {
    throw std::invalid_argument(wantNumber ? "print mask: text given to a number field"
                                           : "print mask: number given to a text field");
  }
  return v;
}

}  // namespace

PrintMask::PrintMask(std::string_view mask) : size_(mask.size()) {
  // Adds literal text, joining it to a literal piece just before.
  auto literal = [&](std::string_view text) {
    if (pieces_.empty() || pieces_.back().kind != Kind::kLiteral) {
      pieces_.push_back({Kind::kLiteral, static_cast<int>(literals_.size())});
    }
    literals_.append(text);
    pieces_.back().width += static_cast<int>(text.size());
  };
  size_t i = 0;
  while (i < mask.size()) {
    const char c = mask[i];
    if (c == '_') {
      literal(i + 1 < mask.size() ? mask.substr(i + 1, 1) : std::string_view("_"));
      i += 2;
      continue;
    }
    size_t end = i + 1;
    if (c == '\\') {
      while (end < mask.size() && mask[end] == ' ') ++end;
      if (end == mask.size() || mask[end] != '\\') {
        literal(mask.substr(i, 1));
        ++i;
        continue;
      }
      pieces_.push_back({Kind::kText, 0, static_cast<int>(end - i + 1)});
      i = end + 1;
    } else if (c == '!') {
      pieces_.push_back({Kind::kCharacter});
      ++i;
    } else if (c == '#' || (c == '.' && i + 1 < mask.size() && mask[i + 1] == '#')) {
      const NumberField f = ReadNumberField(mask, i);
      pieces_.push_back({Kind::kNumber, 0, f.integerPositions, f.decimals, f.point, f.thousands});
    } else {
      // This character and the ordinary ones after it, at once.
      size_t stop = i + 1;
      while (stop < mask.size() && !IsMaskSpecial(mask[stop])) ++stop;
      literal(mask.substr(i, stop - i));
      i = stop;
    }
  }
}

std::string PrintMask::Format(std::span<const MaskValue> values) const {
  std::string out;
  out.reserve(size_);
  size_t next = 0;
  for (const Piece& p : pieces_) {
    if (p.kind == Kind::kLiteral) {
      out.append(literals_, static_cast<size_t>(p.begin), static_cast<size_t>(p.width));
      continue;
    }
    if (next == values.size()) return out;
    if (p.kind == Kind::kText) {
      const std::string_view text = TakeValue(values, next, false).text();
      const size_t width = static_cast<size_t>(p.width);
      if (text.size() >= width) {
        out.append(text.substr(0, width));
      } else {
        out.append(text);
        out.append(width - text.size(), ' ');
      }
    } else if (p.kind == Kind::kCharacter) {
      const std::string_view text = TakeValue(values, next, false).text();
      out += text.empty() ? ' ' : text[0];
    } else {
      const NumberField f{p.width, p.decimals, p.point, p.thousands};
      AppendNumber(out, f, TakeValue(values, next, true).number());
    }
  }
  if (next != values.size()) throw std::invalid_argument("print mask: more values than fields");
  return out;
}

std::string FormatPrintMask(std::string_view mask, std::span<const MaskValue> values) {
  return PrintMask(mask).Format(values);
}

std::string FormatPrintMask(std::string_view mask, std::initializer_list<MaskValue> values) {
  return FormatPrintMask(mask, std::span<const MaskValue>(values.begin(), values.size()));
}

}  // namespace pb
