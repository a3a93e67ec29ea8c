// Packs, scrambles and frames format records for tests.
#include "invoicing/format_encoder.h"

#include <map>
#include <stdexcept>

#include "invoicing/format_records.h"

namespace pb::test {

std::string PackFormatText(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // The escape byte is doubled one at a time, before runs are counted: three bytes of 252 become
    // six and not a packed run.
    if (static_cast<unsigned char>(c) == kPackEscape) {
      out += "\xFC\xFC";
      ++i;
      continue;
    }
    size_t run = 1;
    while (i + run < text.size() && text[i + run] == c && run < 250) ++run;
    // A packed run costs three bytes, so shorter runs gain nothing. 600 equal characters give runs
    // of 250, 250 and 100, nine bytes in all.
    if (run >= 4) {
      out += static_cast<char>(kPackEscape);
      out += c;
      out += static_cast<char>(run);
    } else {
      out.append(run, c);
    }
    i += run;
  }
  return out;
}

std::string EncodeFormatRecord(std::string_view packed) {
  // One length byte can hold at most 255. It counts the packed bytes and is itself not scrambled.
  if (packed.size() > 255) throw std::invalid_argument("format record longer than 255 bytes");
  return static_cast<char>(packed.size()) + ScrambleFormatBytes(packed);
}

std::string WithFormatTrailer(std::string body) {
  // The sum covers the body without the trailer, so it is taken before anything is appended; its
  // low byte goes first.
  const uint16_t sum = SumFormatBytes(body);
  body += static_cast<char>(sum & 0xFF);
  body += static_cast<char>(sum >> 8);
  return body;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string EncodeFormatSource(std::string_view source) {
  std::map<int, std::string> packed;
  int highest = 240;
  size_t pos = 0;
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    const std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty() || line[0] == '#') continue;
    // The first mark splits the line, so a later ! or : belongs to the text, as in "147:
    // Remark\xe5!".
    const size_t mark = line.find_first_of(":!");
    if (mark == std::string_view::npos) throw std::invalid_argument("bad source line");
    const int record = std::stoi(std::string(line.substr(0, mark)));
    std::string_view text = line.substr(mark + 1);
    if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
    const std::string bytes = Unescape(text);
    // A later line for the same record replaces the earlier one, which lets a test change a single
    // record by appending a line.
    packed[record] = line[mark] == '!' ? bytes : PackFormatText(bytes);
    if (record > highest) highest = record;
  }
  std::string body;
  for (int r = 1; r <= highest; ++r) {
    auto it = packed.find(r);
    // Records carry no number in the file, so a gap has to be filled with an empty record or the
    // following ones would move down.
    body += EncodeFormatRecord(it == packed.end() ? std::string() : it->second);
  }
  return WithFormatTrailer(body);
}

}  // namespace pb::test
