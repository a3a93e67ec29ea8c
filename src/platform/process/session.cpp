// Session directory, saved screen file and headless settings.
#include "platform/process/session.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/process/block_file.h"
#include "platform/run_time_error.h"
#include "platform/terminal/clocks.h"

namespace pb {

// Manages a session directory and the files in it that carry the screen and the test settings
// along a chain of programs. Missing files are an ordinary case and give no value, while a
// settings line that makes no sense throws. The path helpers at the end work on text alone, except
// for the lookup of the running executable.
std::string CreateSessionDirectory(const std::string& parent) {
  std::string base = parent;
  if (base.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    base = (tmp && *tmp) ? tmp : "/tmp";
  }
  std::string path = base + "/pbsession-XXXXXX";
  // mkdtemp overwrites the six X characters in place, so path holds the real name afterwards.
  if (!mkdtemp(path.data())) throw RunTimeError(RunTimeNumberForErrno(errno), path);
  chmod(path.c_str(), 0700);  // mkdtemp already makes it 0700; say so plainly
  return path;
}

void RemoveSessionDirectory(const std::string& dir) {
  const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
  // When the directory cannot be opened, d is null and the loop ends at once.
  while (dirent* e = d ? readdir(d.get()) : nullptr) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    unlink(SessionFile(dir, e->d_name).c_str());
  }
  // rmdir takes only an empty directory, so the files have to go first.
  rmdir(dir.c_str());
}

std::string SessionFile(const std::string& dir, std::string_view name) {
  return dir + "/" + std::string(name);
}

std::optional<SavedScreen> LoadSavedScreen(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  // The exact size is what makes the fixed-length copy below valid; a longer file is refused as
  // well.
  if (!bytes || bytes->size() != kSavedScreenBytes) return std::nullopt;
  SavedScreen s;
  std::memcpy(s.data(), bytes->data(), kSavedScreenBytes);
  return s;
}

void StoreSavedScreen(const std::string& path, const SavedScreen& screen) {
  WriteFileReplacing(path,
                     std::string_view(reinterpret_cast<const char*>(screen.data()), screen.size()));
}

std::optional<HeadlessSettings> ReadHeadlessSettings(const std::string& sessionDir) {
  auto text = ReadWholeFile(SessionFile(sessionDir, kHeadlessSettingsFileName));
  if (!text) return std::nullopt;
  HeadlessSettings s;
  s.keyScript = SessionFile(sessionDir, kKeyScriptFileName);
  // The dereference relies on this literal being a valid date and time.
  s.clock = *ParseClockText("2000-01-01 09:00:00");
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    // getline strips only the newline, so a file with CR LF line ends would otherwise leave a
    // carriage return in the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    // Without '=' the key is the whole line and the value is empty, which ends in the throw below.
    // Only the first '=' splits: "keys=a=b" names the file "a=b".
    const std::string key = line.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
    if (key == "keys" && !value.empty()) {
      s.keyScript = value[0] == '/' ? value : SessionFile(sessionDir, value);
    } else if (key == "clock" && ParseClockText(value)) {
      s.clock = *ParseClockText(value);
    } else {
      throw std::runtime_error("headless.conf: cannot use the line \"" + line + "\"");
    }
  }
  return s;
}

std::string ExecutableDirectory() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink adds no terminating zero, so n is the only record of the length.
  if (n <= 0) return ".";
  return DirectoryOf(std::string(buf, static_cast<size_t>(n)));
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string(1, '.');
  // A slash at position 0 is the root itself: "/x" gives "/", not an empty text.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace pb
