// The two copy-list tables and the writer of the list file.
#include "data/copy_list.h"

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/files/data_path.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

constexpr int kIndexPartNumber = 256;

void AddKeyedFile(std::vector<CopyListLine>& lines, const std::string& source,
                  const std::string& target, int dataNumber) {
  lines.push_back({source + ".DAT", target + ".DAT", dataNumber});
  lines.push_back({source + ".IDX", target + ".IDX", kIndexPartNumber});
}

}  // namespace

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

std::string FormatCopyList(const std::vector<CopyListLine>& lines) {
  std::string out;
  for (const CopyListLine& l : lines) {
    out += "\"" + l.source + "\",\"" + l.target + "\"," + std::to_string(l.number) + "\r\n";
  }
  return out;
}

std::string CopyListFileName(const std::string& operatorCode) {
  return "KVOCOPY." + operatorCode;
}

void WriteCopyList(const std::string& dataDirectory, const std::string& operatorCode,
                   CopyListWriter writer, const InstalledModules& modules) {
  const std::string path = ResolveInDirectory(dataDirectory, CopyListFileName(operatorCode));
  const std::string bytes = FormatCopyList(CopyListLines(writer, modules));
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw RunTimeError(RunTimeNumberForErrno(errno ? errno : EACCES), path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw RunTimeError(kDeviceIOError, path);
}

}  // namespace pb
