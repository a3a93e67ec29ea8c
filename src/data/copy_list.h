// CopyList: the list of data files that the suite's copy program copies before
// the billing extract and before month-end processing.
//
// The file is dataPath + "KVOCOPY." + operatorCode, created anew each time.
// Each line is "SOURCE","TARGET",number ended by CR LF; a keyed file's data
// part and index part are listed on separate lines, data part first. Which
// files are listed depends on the writer and on the installed modules. The
// copy program reads the list back with ParseCopyList; the names in it come
// from a file, so each must be a plain file name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/data_file_mode.h"

namespace pb {

enum class CopyListWriter {
  kBillingPreCheck,  // KTPRECHK, before the billing extract
  kMonthEnd,         // KTCLOSE, before month-end processing
};

struct InstalledModules {
  bool receivables = false;
  bool profitReporting = false;  // tested by the billing pre-check only
  bool ledgerInterface = false;
};

struct CopyListLine {
  std::string source;
  std::string target;
  int number = 0;
};

// The lines of a writer's list, in order.
std::vector<CopyListLine> CopyListLines(CopyListWriter writer, const InstalledModules& modules);

// The bytes of the file for the lines.
std::string FormatCopyList(const std::vector<CopyListLine>& lines);

// The name of the operator's list file in the data directory.
std::string CopyListFileName(const std::string& operatorCode);

// Reads the lines of a list file (blank lines are skipped). Returns false at
// the first line that is not "SOURCE","TARGET",number or that names a file
// with a directory part, with `fault` saying which line and why.
bool ParseCopyList(std::string_view text, std::vector<CopyListLine>& lines, std::string& fault);

// Writes the writer's list for the operator into the data directory, replacing
// an earlier list; a new list gets fileMode. Failures are RunTimeErrors.
void WriteCopyList(const std::string& dataDirectory, const std::string& operatorCode,
                   CopyListWriter writer, const InstalledModules& modules,
                   const DataFileMode& fileMode);

}  // namespace pb
