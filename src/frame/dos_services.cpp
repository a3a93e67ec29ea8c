// File existence, deletion, print capture and line input on Linux.
#include "frame/dos_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "platform/files/data_path.h"
#include "platform/files/file_descriptor.h"

namespace pb {

namespace {

// The path of the name, or empty when it cannot be a file name.
std::string PathOf(std::string_view name) {
  const size_t nul = name.find('\0');
  if (nul != std::string_view::npos) name = name.substr(0, nul);
  std::string dir, file;
  SplitPath(name, dir, file);
  if (!IsSafeFileName(file)) return {};
  return ResolveInDirectory(dir, file);
}

int StatusForErrno(int err, const std::string& path) {
  switch (err) {
    case ENOENT: {
      std::string dir, file;
      SplitPath(path, dir, file);
      struct stat st {};
      if (!dir.empty() && (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        return kDosPathNotFound;
      }
      return kDosFileNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpenFiles;
    default:
      return kDosAccessDenied;
  }
}

}  // namespace

int FileExists(std::string_view name) {
  const std::string path = PathOf(name);
  if (path.empty()) return kDosPathNotFound;
  const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return StatusForErrno(errno, path);
  struct stat st {};
  const bool directory = fstat(fd.Get(), &st) == 0 && S_ISDIR(st.st_mode);
  return directory ? kDosAccessDenied : kDosOk;
}

int DeleteDosFile(std::string_view name) {
  const std::string path = PathOf(name);
  if (path.empty()) return kDosPathNotFound;
  if (unlink(path.c_str()) != 0) return StatusForErrno(errno, path);
  return kDosOk;
}

void NetworkPrintCapture(int functionCode, const std::function<void()>& flush) {
  if (functionCode == 1 && flush) flush();
}

std::string ReadDosLine(ProgramContext& ctx, int maxLength) {
  VirtualScreen& screen = ctx.screen;
  const int row = screen.cursor().row;
  const int column = screen.cursor().column;
  const size_t room = maxLength > 1 ? static_cast<size_t>(maxLength - 1) : 0;
  std::string line;
  auto redraw = [&](size_t erase) {
    screen.Write(row, column, line + std::string(erase, ' '), ctx.currentAttribute);
    screen.cursor().row = row;
    screen.cursor().column = column;
    for (size_t i = 0; i < line.size(); ++i) {
      if (++screen.cursor().column > kScreenColumns) {
        screen.cursor().column = 1;
        ++screen.cursor().row;
      }
    }
  };
  for (;;) {
    const std::string key = ReadKeystroke(ctx);
    if (key == kEnterKey) break;
    if (key.size() != 1) continue;  // extended keys
    const char c = key[0];
    if (c == '\b') {
      if (!line.empty()) {
        line.pop_back();
        redraw(1);
      }
    } else if (c == '\x1b') {
      const size_t erase = line.size();
      line.clear();
      redraw(erase);
    } else if (static_cast<unsigned char>(c) < 32) {
      continue;
    } else if (line.size() >= room) {
      ctx.env.sound->Beep();
    } else {
      line += c;
      redraw(0);
    }
  }
  return line;
}

}  // namespace pb
