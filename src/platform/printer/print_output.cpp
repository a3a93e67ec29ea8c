// PrintOutput: counts the print statements (for injected faults), keeps the
// line within its width, and turns a sink's failure into the run-time error
// of the statement. Once a fault has been raised the job is marked, so that
// its close stays quiet.
#include "platform/printer/print_output.h"

#include <strings.h>

#include "platform/files/data_path.h"
#include "platform/printer/print_sink.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// True when path names a file directly in directory dir.
bool LiesInDirectory(const std::string& path, std::string_view dir) {
  std::string directory(dir);
  if (!directory.empty() && directory.back() != '/') directory += '/';
  std::string pathDirectory, name;
  SplitPath(path, pathDirectory, name);
  return pathDirectory == directory;
}

}  // namespace

bool IsPrinterDeviceName(std::string_view name) {
  return name.size() == kPrinterDeviceName.size() &&
         strncasecmp(name.data(), kPrinterDeviceName.data(), name.size()) == 0;
}

PrintOutput::PrintOutput(std::unique_ptr<PrintSink> sink, bool printer, std::string name)
    : sink_(std::move(sink)), printer_(printer), name_(std::move(name)) {}

PrintOutput::~PrintOutput() {
  try {
    Close();
  } catch (const RunTimeError&) {
  }
}

std::unique_ptr<PrintOutput> PrintOutput::Open(std::string_view name,
                                               std::string_view printerSetting,
                                               std::string_view dataPath,
                                               const std::optional<DataFileMode>& fileMode) {
  if (!IsPrinterDeviceName(name)) return OpenReportFile(ResolvePath(name), fileMode);
  const PrinterTarget target = ParsePrinterTarget(printerSetting, dataPath);
  // A printer file elsewhere keeps the mode its place gives it.
  const bool shared =
      target.kind != PrinterTarget::Kind::kFile || LiesInDirectory(target.path, dataPath);
  return OpenPrinter(target, shared ? fileMode : std::nullopt);
}

std::unique_ptr<PrintOutput> PrintOutput::OpenPrinter(const PrinterTarget& target,
                                                      const std::optional<DataFileMode>& fileMode) {
  int error = 0;
  std::string detail;
  std::unique_ptr<PrintSink> sink;
  switch (target.kind) {
    case PrinterTarget::Kind::kFile:
      sink = OpenFileSink(target.path, true, fileMode, error, detail);
      break;
    case PrinterTarget::Kind::kSpoolDirectory:
      sink = OpenSpoolSink(target.path, fileMode, error, detail);
      break;
    case PrinterTarget::Kind::kCommand:
      sink = OpenCommandSink(target.command, target.timeoutSeconds, error, detail);
      break;
  }
  if (!sink)
    throw RunTimeError(error, detail, FileContext{.fileName = std::string(kPrinterDeviceName)});
  std::unique_ptr<PrintOutput> out(
      new PrintOutput(std::move(sink), true, std::string(kPrinterDeviceName)));
  out->faults_ = target.faults;
  return out;
}

std::unique_ptr<PrintOutput> PrintOutput::OpenReportFile(
    const std::string& path, const std::optional<DataFileMode>& fileMode) {
  int error = 0;
  std::string detail;
  std::unique_ptr<PrintSink> sink = OpenFileSink(path, false, fileMode, error, detail);
  if (!sink) throw RunTimeError(error, detail, FileContext{.fileName = path});
  return std::unique_ptr<PrintOutput>(new PrintOutput(std::move(sink), false, path));
}

void PrintOutput::Write(std::string_view text) {
  Put(text, false);
}

void PrintOutput::WriteLine(std::string_view text) {
  Put(text, true);
}

void PrintOutput::InjectFault(int writeNumber, int errorNumber) {
  faults_.push_back(InjectedFault{writeNumber, errorNumber});
}

void PrintOutput::Raise(int number, const std::string& detail) {
  faulted_ = true;
  throw RunTimeError(number, detail, FileContext{.fileName = name_});
}

void PrintOutput::Put(std::string_view text, bool endLine) {
  if (closed_) throw RunTimeError(kBadFileNumber, name_ + " is closed");
  ++writes_;
  for (const InjectedFault& f : faults_) {
    if (f.writeNumber == writes_)
      Raise(f.errorNumber, "injected on write " + std::to_string(writes_));
  }
  // What reaches the device: the text, a line end before any character
  // beyond the line width, and the statement's own line end.
  std::string& bytes = bytes_;
  bytes.clear();
  int column = column_;
  // The common line: no line ends in it and no column reaching the width.
  const long end = static_cast<long>(column) + static_cast<long>(text.size());
  const bool wraps = column <= lineWidth_ && end > lineWidth_;
  if (!wraps && text.find('\r') == std::string_view::npos &&
      text.find('\n') == std::string_view::npos) {
    bytes.append(text);
    column = static_cast<int>(end);
    text = {};
  }
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      column = 0;
    } else if (column == lineWidth_) {
      bytes += kPrintLineEnd;
      column = 1;
    } else {
      ++column;
    }
    bytes += c;
  }
  if (endLine) {
    bytes += kPrintLineEnd;
    column = 0;
  }
  std::string detail;
  if (const int error = sink_->Put(bytes, detail); error != 0) Raise(error, detail);
  column_ = column;
}

void PrintOutput::Close() {
  if (closed_) return;
  closed_ = true;
  std::string detail;
  const int error = sink_->Finish(detail);
  sink_.reset();
  if (error != 0 && !faulted_) Raise(error, detail);
}

}  // namespace pb
