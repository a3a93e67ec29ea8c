// PrintOutput: one open report output, on the printer "LPT1:" or in a plain
// report file, written statement by statement.
//
// The output receives exactly the bytes the program prints, printer control
// texts included; WriteLine ends the line with CR LF, as the printer and the
// report viewer expect. Lines are at most 154 characters: a line that grows
// longer gets a line end before its 155th character (a CR or LF written by the
// program starts a new line). The report file for the screen thus holds the
// same bytes the printer would receive. A program may set a wider line.
//
// Every Write or WriteLine is one print statement, and a failure belongs to
// the statement that caused it. A regular file (the printer file, a report
// file, a spool job) receives the statements in blocks, with the disk space
// for them set aside first, so a full disk is still raised by the statement
// that does not fit (file_sink.cpp); a print command and a device receive
// each statement at once. Everything reaches the destination by Close. On
// the printer
// a failure is run-time error 24 (device timeout), 25 (device fault) or 27
// (out of paper) and the statement may be done again once the operator has
// put the printer right; a report file raises the file error of its cause
// (e.g. 61, disk full), never a printer fault.
//
// Close ends the job (a spool file is renamed into place, a print command
// gets end of input and is waited for). A close failure is raised once, and
// only when no fault was raised before: closing an output whose device has
// failed never raises, so the exit chain can always close every file. Close
// may be called again; the destructor closes without raising.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/data_file_mode.h"
#include "platform/printer/printer_target.h"

namespace pb {

inline constexpr std::string_view kPrinterDeviceName = "LPT1:";
inline constexpr std::string_view kPrintLineEnd = "\r\n";
inline constexpr int kPrintLineWidth = 154;

// True for "LPT1:" in any case.
bool IsPrinterDeviceName(std::string_view name);

class PrintSink;

class PrintOutput {
 public:
  // Opens `name`: the printer when it is "LPT1:", with the destination read
  // from `printerSetting` (see printer_target.h); otherwise the report file
  // of that path, created or replaced, its name matched case-insensitively
  // in its directory. fileMode, when given, is the mode of the files other
  // operators' accounts share: the report file, the printer file when it
  // lies in the data directory, and every job file of a spool directory.
  static std::unique_ptr<PrintOutput> Open(std::string_view name, std::string_view printerSetting,
                                           std::string_view dataPath,
                                           const std::optional<DataFileMode>& fileMode = {});
  // Opens the printer at this destination. A destination that cannot be
  // reached raises 25, so the operator may retry the open. With fileMode, the
  // printer file or spool job file gets it.
  static std::unique_ptr<PrintOutput> OpenPrinter(const PrinterTarget& target,
                                                  const std::optional<DataFileMode>& fileMode = {});
  // Opens (creates or replaces) the report file at this exact path.
  static std::unique_ptr<PrintOutput> OpenReportFile(
      const std::string& path, const std::optional<DataFileMode>& fileMode = {});

  ~PrintOutput();
  PrintOutput(const PrintOutput&) = delete;
  PrintOutput& operator=(const PrintOutput&) = delete;

  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  void Close();

  // The width at which a line gets a line end of its own (default 154).
  void SetLineWidth(int width) { lineWidth_ = width; }

  // Test hook: raise errorNumber instead of doing the writeNumber-th write
  // (counted from 1 over the whole job, failed writes included).
  void InjectFault(int writeNumber, int errorNumber);

  bool isPrinter() const { return printer_; }
  bool faulted() const { return faulted_; }
  const std::string& name() const { return name_; }

 private:
  PrintOutput(std::unique_ptr<PrintSink> sink, bool printer, std::string name);
  void Put(std::string_view text, bool endLine);
  [[noreturn]] void Raise(int number, const std::string& detail);

  std::unique_ptr<PrintSink> sink_;
  bool printer_;
  std::string name_;
  std::vector<InjectedFault> faults_;
  int writes_ = 0;
  int column_ = 0;
  int lineWidth_ = kPrintLineWidth;
  bool faulted_ = false;
  bool closed_ = false;
  std::string bytes_;  // what one statement hands to the sink, kept for the next
};

}  // namespace pb
