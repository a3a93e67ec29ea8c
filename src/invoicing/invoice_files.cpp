// Whole-file reads and DOS line splitting.
#include "invoicing/invoice_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/run_time_error.h"

namespace pb {

// Reads a file whole as raw bytes, and separately cuts text into lines; the two routines share no
// state. The reader keeps a missing file (nullopt) apart from an unreadable one (exception), so an
// empty file comes back as an empty string.
std::optional<std::string> ReadFileIfExists(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    // ENOTDIR counts as missing too: a part of the path that should be a directory is a file.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw RunTimeError(RunTimeNumberForErrno(errno), path);
  }
  if (!S_ISREG(st.st_mode)) throw RunTimeError(kBadFileName, path);
  std::ifstream in(path, std::ios::binary);
  // A failed open may leave errno at 0, and then EACCES stands in.
  if (!in) throw RunTimeError(RunTimeNumberForErrno(errno ? errno : EACCES), path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw RunTimeError(kDeviceIOError, path);
  return bytes;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  const size_t eof = text.find('\x1a');
  // Cut before the loop, so a mark at position 0 gives no lines.
  if (eof != std::string_view::npos) text = text.substr(0, eof);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // Taken before end is moved to the text's size. "a", LF, LF, "b" gives three lines, the middle
    // one empty, while an LF at the very end adds none.
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    pos = next;
  }
  return lines;
}

}  // namespace pb
