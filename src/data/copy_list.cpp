// The two copy-list tables and the writer of the list file.
#include "data/copy_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

constexpr int kIndexPartNumber = 256;

// Called with PB2GL, PB2GLNEW and 48, it lists PB2GL.DAT with 48 and PB2GL.IDX with 256:
// dataNumber applies to the data part alone.
void AddKeyedFile(std::vector<CopyListLine>& lines, const std::string& source,
                  const std::string& target, int dataNumber) {
  lines.push_back({source + ".DAT", target + ".DAT", dataNumber});
  lines.push_back({source + ".IDX", target + ".IDX", kIndexPartNumber});
}

// Takes a quoted name from the front of line, then the separator after it.
bool TakeQuoted(std::string_view& line, std::string& out) {
  if (line.empty() || line.front() != '"') return false;
  const size_t close = line.find('"', 1);
  if (close == std::string_view::npos) return false;
  out = std::string(line.substr(1, close - 1));
  line.remove_prefix(close + 1);
  if (line.empty() || line.front() != ',') return false;
  line.remove_prefix(1);
  return true;
}

// Nine digits at most keep the sum within an int, since 999999999 still fits. A sign, a blank or
// an empty text is refused.
bool TakeNumber(std::string_view line, int& out) {
  if (line.empty() || line.size() > 9) return false;
  out = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

}  // namespace

// The number belongs to the writer as well as to the file: PBGLJRL is listed with 96 by the
// pre-check and with 55 by month end.
std::vector<CopyListLine> CopyListLines(CopyListWriter writer, const InstalledModules& m) {
  std::vector<CopyListLine> lines;
  if (writer == CopyListWriter::kBillingPreCheck) {
    if (m.receivables) AddKeyedFile(lines, "ARCHARG", "ARCHNEW", 256);
    if (m.profitReporting) lines.push_back({"PRPOST.DAT", "PRPOSTN.DAT", 48});
    if (m.ledgerInterface) AddKeyedFile(lines, "PB2GL", "PB2GLNEW", 48);
    AddKeyedFile(lines, "PBGLJRL", "PBGLJRLN", 96);
    AddKeyedFile(lines, "PBMASTER", "PBMASTN", 160);
  } else {
    AddKeyedFile(lines, "PBGLJRL", "PBGLJRLN", 55);
    if (m.ledgerInterface) AddKeyedFile(lines, "PB2GL", "PB2GLNEW", 48);
    if (m.receivables) AddKeyedFile(lines, "ARUNAPCR", "PBUNAPCR", 128);
    AddKeyedFile(lines, "JOB", "PBEOMJOB", 128);
  }
  return lines;
}

// Names are written without any escaping, so a quote inside one would end it early when
// ParseCopyList reads it back.
std::string FormatCopyList(const std::vector<CopyListLine>& lines) {
  std::string out;
  for (const CopyListLine& l : lines) {
    out += "\"" + l.source + "\",\"" + l.target + "\"," + std::to_string(l.number) + "\r\n";
  }
  return out;
}

// When it returns false, lines still holds the entries accepted before the fault, so a caller must
// not take them for a whole list.
bool ParseCopyList(std::string_view text, std::vector<CopyListLine>& lines, std::string& fault) {
  lines.clear();
  // Blank lines are counted too, so the number in a fault is the line's real place in the file.
  for (int number = 1; !text.empty(); ++number) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line feed is still read; taking the whole rest then ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    CopyListLine l;
    if (!TakeQuoted(line, l.source) || !TakeQuoted(line, l.target) || !TakeNumber(line, l.number)) {
      fault = where + "not \"SOURCE\",\"TARGET\",number";
      return false;
    }
    // The target is checked as strictly as the source, because both names are meant to stay within
    // the data directory.
    for (const std::string* name : {&l.source, &l.target}) {
      if (!IsSafeFileName(*name)) {
        fault = where + "\"" + *name + "\" is not a file name in the data directory";
        return false;
      }
    }
    lines.push_back(std::move(l));
  }
  return true;
}

std::string CopyListFileName(const std::string& operatorCode) {
  return "KVOCOPY." + operatorCode;
}

void WriteCopyList(const std::string& dataDirectory, const std::string& operatorCode,
                   CopyListWriter writer, const InstalledModules& modules,
                   const DataFileMode& fileMode) {
  const std::string path = ResolveInDirectory(dataDirectory, CopyListFileName(operatorCode));
  const std::string bytes = FormatCopyList(CopyListLines(writer, modules));
  FileDescriptor out =
      CreateDataDirectoryFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, fileMode);
  // errno must be read before another call can change it.
  if (!out) throw RunTimeError(RunTimeNumberForErrno(errno), path);
  // A write may take just part of the bytes, so the loop goes on from where it stopped; an
  // interrupted write is tried again.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t put = ::write(out.Get(), bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) throw RunTimeError(kDeviceIOError, path);
    done += static_cast<size_t>(put);
  }
  // Some write errors show up only at the close, so its result is checked here instead of leaving
  // the close to the destructor.
  if (!out.Close()) throw RunTimeError(kDeviceIOError, path);
}

}  // namespace pb
