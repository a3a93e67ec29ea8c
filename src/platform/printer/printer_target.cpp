// Parsing of the printer destination text: the target before the first ";",
// then the options.
#include "platform/printer/printer_target.h"

#include <charconv>

#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {
namespace {

// Turns a destination text into a PrinterTarget or throws. ParsePrinterTarget picks the kind from
// the prefix of the head and passes each non-empty option to ReadOption, which writes into the
// same target. Every text rejected here ends in Malformed, which quotes the whole setting and not
// just the piece that failed.
[[noreturn]] void Malformed(std::string_view setting) {
  throw RunTimeError(kBadFileName, "printer destination \"" + std::string(setting) + "\"");
}

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The number must fill the whole text: "30" is read, while "30s", " 30" and an empty text return
// false.
bool ReadNumber(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// With the data path "/data", "out.prn" becomes "/data/out.prn"; an absolute path, or any path
// when dataPath is empty, comes back unchanged.
std::string InDataDirectory(std::string_view path, std::string_view dataPath) {
  if (path.empty() || path.front() == '/' || dataPath.empty()) return std::string(path);
  std::string dir(dataPath);
  if (dir.back() != '/') dir += '/';
  return dir + std::string(path);
}

// Runs of blanks give no empty words, so a blank text gives an empty list, by which
// ParsePrinterTarget rejects "command:" without a program.
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

void ReadOption(std::string_view option, std::string_view setting, PrinterTarget& target) {
  if (option.starts_with("timeout=")) {
    if (!ReadNumber(option.substr(8), target.timeoutSeconds) || target.timeoutSeconds < 1) {
      Malformed(setting);
    }
    return;
  }
  if (option.starts_with("fault=")) {
    const std::string_view faultText = option.substr(6);
    const size_t at = faultText.find('@');
    InjectedFault fault;
    // "27@3" gives error 27 on write 3. The test for a missing "@" has to stay: at + 1 would wrap
    // to 0, and "27" alone would pass as error 27 on write 27.
    if (at == std::string_view::npos || !ReadNumber(faultText.substr(0, at), fault.errorNumber) ||
        !ReadNumber(faultText.substr(at + 1), fault.writeNumber) || fault.writeNumber < 1 ||
        (fault.errorNumber != kDeviceTimeout && fault.errorNumber != kDeviceFault &&
         fault.errorNumber != kOutOfPaper)) {
      Malformed(setting);
    }
    target.faults.push_back(fault);
    return;
  }
  Malformed(setting);
}

}  // namespace

PrinterTarget ParsePrinterTarget(std::string_view setting, std::string_view dataPath) {
  const size_t semicolon = setting.find(';');
  const std::string_view head = Trim(setting.substr(0, semicolon));
  PrinterTarget target;
  if (head.empty()) {
    // Options may still follow an empty head, as in ";timeout=5".
    target.path = ResolveInDirectory(dataPath, "LPT1.PRN");
  } else if (head.starts_with("file:") && !Trim(head.substr(5)).empty()) {
    target.path = InDataDirectory(Trim(head.substr(5)), dataPath);
  } else if (head.starts_with("dir:") && !Trim(head.substr(4)).empty()) {
    target.kind = PrinterTarget::Kind::kSpoolDirectory;
    target.path = InDataDirectory(Trim(head.substr(4)), dataPath);
  } else if (head.starts_with("command:") && !SplitWords(head.substr(8)).empty()) {
    target.kind = PrinterTarget::Kind::kCommand;
    target.command = SplitWords(head.substr(8));
  } else {
    Malformed(setting);
  }
  size_t at = semicolon;
  while (at != std::string_view::npos) {
    const size_t next = setting.find(';', at + 1);
    // For the last option next is npos, and substr cuts the oversized count at the end of the
    // text. A repeated timeout replaces the earlier one, while faults add up.
    const std::string_view option = Trim(setting.substr(at + 1, next - at - 1));
    if (!option.empty()) ReadOption(option, setting, target);
    at = next;
  }
  return target;
}

}  // namespace pb
