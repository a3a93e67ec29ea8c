// FormatByPicture: the decimals are written first, rightwards from the point,
// then the integer part leftwards from the position before the point, followed
// by the floating "$", the sign and the fill.
#include "invoicing/picture_editor.h"

namespace pb {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Writes characters leftwards into out; the first write that finds no position
// left marks the leftmost position with "%" and stops the editing.
class LeftwardWriter {
 public:
  LeftwardWriter(std::string& out, int start) : out_(out), pos_(start) {}
  bool Put(char c) {
    if (pos_ < 0) {
      out_[0] = '%';
      overflow_ = true;
      return false;
    }
    out_[pos_--] = c;
    return true;
  }
  int position() const { return pos_; }
  bool overflow() const { return overflow_; }

 private:
  std::string& out_;
  int pos_;
  bool overflow_ = false;
};

}  // namespace

int FormatByPicture(char fill, std::string_view value, std::string_view picture,
                    std::string& output) {
  if (value.empty() || value.size() > kPictureMaxLength) return 1;
  if (picture.empty() || picture.size() > kPictureMaxLength) return 2;

  const int n = static_cast<int>(picture.size());
  const bool separators = picture.find(',') != std::string_view::npos;
  const bool floatingDollar = picture.find("$$") != std::string_view::npos;
  const bool singleDollar = !floatingDollar && picture.find('$') != std::string_view::npos;
  const bool negative = value.find('-') != std::string_view::npos;
  const size_t valuePoint = value.find('.');
  const size_t picturePoint = picture.rfind('.');

  std::string out(n, ' ');
  int end = n;  // positions [0, end) take digits
  const char last = picture.back();
  const bool trailingSign = last == '-' || last == '+';
  if (trailingSign) {
    out[n - 1] = negative ? '-' : (last == '+' ? '+' : ' ');
    end = n - 1;
  }

  int start = end - 1;
  if (picturePoint != std::string_view::npos && static_cast<int>(picturePoint) < end) {
    const int point = static_cast<int>(picturePoint);
    out[point] = '.';
    if (point > 0) out[point - 1] = '0';
    size_t j = valuePoint == std::string_view::npos ? value.size() : valuePoint + 1;
    for (int p = point + 1; p < end; ++p) {
      if (j < value.size() && IsDigit(value[j])) {
        out[p] = value[j++];
      } else {
        out[p] = '0';
        j = value.size();
      }
    }
    start = point - 1;
  }

  LeftwardWriter w(out, start);
  int i = static_cast<int>(valuePoint == std::string_view::npos ? value.size() : valuePoint) - 1;
  int digits = 0;
  while (i >= 0 && IsDigit(value[i])) {
    if (!w.Put(value[i])) break;
    ++digits;
    --i;
    if (separators && digits % 3 == 0 && i >= 0 && IsDigit(value[i]) && !w.Put(',')) break;
  }
  if (!w.overflow()) {
    bool ok = true;
    if (digits == 0) ok = w.Put('0');
    if (ok && floatingDollar) ok = w.Put('$');
    if (ok) {
      // A trailing sign position already shows the sign.
      if (negative && !trailingSign) {
        ok = w.Put('-');
      } else if (!negative && picture.front() == '+') {
        ok = w.Put('+');
      }
    }
    if (ok) {
      for (int p = w.position(); p >= 0; --p) out[p] = (p == 0 && singleDollar) ? '$' : fill;
    }
  }
  output = out;
  return 0;
}

std::string FormatAmountField(std::string_view value, std::string_view picture) {
  std::string out;
  if (FormatByPicture(' ', value, picture, out) != 0) return {};
  return out;
}

AmountPictures PrepareAmountPictures(bool thousandsSeparators, int dollarStyle,
                                     bool builtInLayout) {
  const std::string base = thousandsSeparators ? "##,###,###.##" : "########.##";
  AmountPictures p;
  p.amountDuePicture = "$$" + base;
  p.amountPicture = base;
  p.totalPicture = base;
  switch (dollarStyle) {
    case 1:
      p.totalPicture = "$" + base;
      break;
    case 2:
      p.amountPicture = p.totalPicture = "$" + base;
      break;
    case 3:
      p.totalPicture = "$$" + base;
      break;
    case 4:
      p.amountPicture = p.totalPicture = "$$" + base;
      break;
    default:
      break;
  }
  for (std::string* s : {&p.amountPicture, &p.totalPicture, &p.amountDuePicture}) {
    if (s->size() < 15) s->insert(0, 15 - s->size(), ' ');
  }
  if (builtInLayout) {
    p.amountPicture.erase(0, 2);
    p.totalPicture.erase(0, 2);
  }
  return p;
}

}  // namespace pb
