// The decoder's parse: one key or one ignored sequence from the front of the
// bytes held, or "more bytes needed".
//
// Sequences are read by their shape, not looked up in a terminal
// description: CSI (Esc '[') parameters, intermediates and a final byte; the
// Linux console's Esc '[' '[' letter; SS3 (Esc 'O') with optional modifier
// digits and a final byte; Esc followed by any other character is Alt+key.
// The shape tells where a sequence ends, so an unknown one is dropped whole.
#include "platform/terminal/key_decoder.h"

#include <cstdint>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/terminal/dos_keys.h"

namespace pb {
namespace {

constexpr char kEsc = '\x1b';
constexpr size_t kLongestSequence = 32;  // longer is not a key: dropped

// What the parse found at the front of the bytes.
struct Parse {
  bool needMore = false;
  size_t consumed = 0;
  DecodedKey result;
};

Parse NeedMore() {
  return Parse{true, 0, {}};
}
Parse Key(size_t consumed, std::string key) {
  return Parse{false, consumed, DecodedKey{DecodedKey::Kind::kKey, std::move(key)}};
}
Parse Ignored(size_t consumed) {
  return Parse{false, consumed, DecodedKey{DecodedKey::Kind::kIgnored, {}}};
}
Parse KeyOrIgnored(size_t consumed, std::optional<std::string> key) {
  return key ? Key(consumed, std::move(*key)) : Ignored(consumed);
}

// Length of the UTF-8 character led by `lead`; 0 for a byte that cannot lead.
size_t Utf8Length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// One character from `at`: its code point and length, or needMore, or an
// invalid byte run (code point none, length the bytes to drop).
struct Character {
  bool needMore = false;
  std::optional<char32_t> code;
  size_t length = 1;
};

Character ReadCharacter(std::string_view s, size_t at, bool utf8, bool paused) {
  const uint8_t lead = static_cast<uint8_t>(s[at]);
  if (!utf8 || lead < 0x80) return Character{false, lead, 1};
  const size_t n = Utf8Length(lead);
  if (n == 0) return Character{false, std::nullopt, 1};
  char32_t code = lead & (0xFF >> (n + 1));
  for (size_t i = 1; i < n; ++i) {
    if (at + i >= s.size())
      return paused ? Character{false, std::nullopt, i} : Character{true, std::nullopt, 0};
    const uint8_t b = static_cast<uint8_t>(s[at + i]);
    if ((b & 0xC0) != 0x80) return Character{false, std::nullopt, i};
    code = (code << 6) | (b & 0x3F);
  }
  return Character{false, code, n};
}

// The numbers of a parameter text "1;2" (an empty number is 1).
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> out(1, 0);
  bool digits = false;
  for (char c : params) {
    if (c == ';') {
      if (!digits) out.back() = 1;
      out.push_back(0);
      digits = false;
    } else if (out.back() < 1000) {
      out.back() = out.back() * 10 + (c - '0');
      digits = true;
    }
  }
  if (!digits) out.back() = 1;
  return out;
}

// The modifier of a parameter list: 1 none, 2 Shift, 3 Alt, 5 Ctrl, ...
int Modifier(const std::vector<int>& numbers) {
  return numbers.size() >= 2 ? numbers[1] : 1;
}

// Cursor and editing keys by the final byte of CSI and SS3 sequences.
std::optional<int> CursorScan(char final) {
  switch (final) {
    case 'A':
      return kScanUp;
    case 'B':
      return kScanDown;
    case 'C':
      return kScanRight;
    case 'D':
      return kScanLeft;
    case 'H':
      return kScanHome;
    case 'F':
      return kScanEnd;
    default:
      return std::nullopt;
  }
}

// F1-F4 by the final byte P, Q, R, S.
std::optional<int> PfNumber(char final) {
  if (final >= 'P' && final <= 'S') return final - 'P' + 1;
  return std::nullopt;
}

std::optional<std::string> FunctionOrShifted(int n, int modifier) {
  if (modifier == 1) return FunctionKey(n);
  if (modifier == 2) return ExtendedKey(kScanShiftF1 - 1 + n);
  return std::nullopt;
}

// CSI n ~ : the VT220 editing keys and the numbered function keys.
std::optional<std::string> TildeKey(int n, int modifier, const KeyDecoderOptions& options) {
  int function = 0;
  if (n >= 11 && n <= 15) function = n - 10;  // F1-F5
  if (n >= 17 && n <= 21) function = n - 11;  // F6-F10
  if (function != 0) return FunctionOrShifted(function, modifier);
  if (modifier != 1) return std::nullopt;
  switch (n) {
    case 1:
    case 7:
      return ExtendedKey(kScanHome);  // Find; rxvt's Home
    case 2:
      return ExtendedKey(kScanIns);
    case 3:
      return ExtendedKey(kScanDel);
    case 4:
    case 8:
      return ExtendedKey(kScanEnd);  // Select; rxvt's End
    case 5:
      return ExtendedKey(kScanPgUp);
    case 6:
      return ExtendedKey(kScanPgDn);
    case 23:
      return ExtendedKey(options.shiftFunctionAt23 ? kScanShiftF1 : kScanF11);
    case 24:
      return ExtendedKey(options.shiftFunctionAt23 ? kScanShiftF1 + 1 : kScanF12);
    default:
      break;
  }
  // F13-F20 of VT220, the shifted F3-F10 of the Linux console and rxvt.
  constexpr int kShifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i) {
    if (n == kShifted[i]) return ExtendedKey(kScanShiftF1 + 2 + i);
  }
  return std::nullopt;
}

std::optional<std::string> CsiKey(std::string_view params, char final,
                                  const KeyDecoderOptions& options) {
  // A private marker ('<', '=', '>', '?') is a report, not a key.
  if (!params.empty() && params[0] >= '<') return std::nullopt;
  const std::vector<int> numbers = Numbers(params);
  const int modifier = Modifier(numbers);
  if (final == '~') return TildeKey(numbers[0], modifier, options);
  if (final == 'Z' && params.empty()) return ExtendedKey(kScanShiftTab);
  if (modifier == 1 && (params.empty() || numbers[0] == 1)) {
    if (auto scan = CursorScan(final)) return ExtendedKey(*scan);
  }
  // xterm's modified F1-F4: CSI 1 ; 2 P.
  if (params.size() >= 3 && numbers[0] == 1) {
    if (auto n = PfNumber(final)) return FunctionOrShifted(*n, modifier);
  }
  return std::nullopt;
}

std::optional<std::string> Ss3Key(std::string_view params, char final) {
  // Older xterms put the modifier straight after the O: SS3 2 P.
  const std::vector<int> numbers = Numbers(params);
  const int modifier = params.empty() ? 1 : numbers.back();
  if (auto n = PfNumber(final)) return FunctionOrShifted(*n, modifier);
  if (modifier != 1) return std::nullopt;
  if (auto scan = CursorScan(final)) return ExtendedKey(*scan);
  // The application keypad.
  if (final == 'M') return std::string(1, '\r');
  if (final >= 'p' && final <= 'y') return std::string(1, static_cast<char>('0' + final - 'p'));
  constexpr std::string_view kKeypadFinals = "jklmnoX", kKeypadChars = "*+,-./=";
  if (const size_t i = kKeypadFinals.find(final); i != std::string_view::npos) {
    return std::string(1, kKeypadChars[i]);
  }
  return std::nullopt;
}

// A control sequence from `start` (after Esc '[' or Esc 'O'): parameter
// bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, one final byte 0x40-0x7E.
// A byte of none of these ends the sequence before it, which is dropped.
Parse ControlSequence(std::string_view s, size_t start, bool paused, bool ss3,
                      const KeyDecoderOptions& options) {
  size_t i = start;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  const size_t paramsEnd = i;
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i >= s.size()) {
    if (paused || i >= kLongestSequence) return Ignored(i);
    return NeedMore();
  }
  const char final = s[i];
  if (final < 0x40 || final > 0x7E) return Ignored(i);
  const std::string_view params = s.substr(start, paramsEnd - start);
  if (paramsEnd != i) return Ignored(i + 1);  // intermediates: no key of ours
  return KeyOrIgnored(i + 1, ss3 ? Ss3Key(params, final) : CsiKey(params, final, options));
}

Parse EscapeSequence(std::string_view s, bool paused, const KeyDecoderOptions& options) {
  if (s.size() == 1) return paused ? Key(1, std::string(1, kEsc)) : NeedMore();
  const char second = s[1];
  // Esc Esc: the first is a key of its own; the second starts afresh.
  if (second == kEsc) return Key(1, std::string(1, kEsc));
  if (second == '[' || second == 'O') {
    if (s.size() == 2) return paused ? Ignored(2) : NeedMore();  // Alt+[ or Alt+O
    // The Linux console's F1-F5: Esc [ [ A .. E.
    if (second == '[' && s[2] == '[') {
      if (s.size() == 3) return paused ? Ignored(3) : NeedMore();
      if (s[3] >= 'A' && s[3] <= 'E') return Key(4, FunctionKey(s[3] - 'A' + 1));
      return Ignored(s[3] >= 0x40 && s[3] <= 0x7E ? 4 : 3);
    }
    return ControlSequence(s, 2, paused, second == 'O', options);
  }
  // Alt+key: Esc and the whole character after it.
  const Character c = ReadCharacter(s, 1, options.utf8, paused);
  if (c.needMore) return NeedMore();
  return Ignored(1 + c.length);
}

Parse ParseFront(std::string_view s, bool paused, const KeyDecoderOptions& options) {
  if (s[0] == kEsc) return EscapeSequence(s, paused, options);
  const Character c = ReadCharacter(s, 0, options.utf8, paused);
  if (c.needMore) return NeedMore();
  return KeyOrIgnored(c.length, c.code ? DosKeyForCharacter(*c.code) : std::nullopt);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::string> DosKeyForCharacter(char32_t c) {
  if (c == 0) return std::nullopt;
  if (c == 127) return std::string(1, '\b');
  if (c < 32) return std::string(1, static_cast<char>(c));
  if (auto b = UnicodeToCp437(c)) return std::string(1, static_cast<char>(*b));
  return std::nullopt;
}

KeyDecoderOptions KeyDecoderOptionsFor(std::string_view term, bool utf8) {
  KeyDecoderOptions o;
  o.utf8 = utf8;
  o.shiftFunctionAt23 = StartsWith(term, "linux") || StartsWith(term, "rxvt");
  return o;
}

std::optional<DecodedKey> KeyDecoder::Next(bool inputPaused) {
  if (buffer_.empty()) return std::nullopt;
  const Parse p = ParseFront(buffer_, inputPaused, options_);
  if (p.needMore) return std::nullopt;
  buffer_.erase(0, p.consumed);
  return p.result;
}

}  // namespace pb
