// Case-insensitive name matching in a directory, with a check of every name.
#include "platform/files/data_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>

#include "platform/run_time_error.h"

namespace pb {

bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

bool IsProgramName(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string ResolveInDirectory(std::string_view dir, std::string_view name) {
  if (!IsSafeFileName(name)) throw RunTimeError(kBadFileName, std::string(name));
  std::string prefix(dir);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  const std::string wanted(name);
  // The name as given is there: no need to read the directory (an exact
  // match wins over one that differs in case).
  struct stat st;
  if (::lstat((prefix + wanted).c_str(), &st) == 0) return prefix + wanted;
  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(prefix.empty() ? "." : prefix.c_str()), closedir);
  if (d) {
    // An exact match made since the lstat still wins.
    std::string found;
    while (dirent* e = readdir(d.get())) {
      if (wanted == e->d_name) return prefix + wanted;
      if (found.empty() && strcasecmp(wanted.c_str(), e->d_name) == 0) found = e->d_name;
    }
    if (!found.empty()) return prefix + found;
  }
  return prefix + UpperAscii(name);
}

void SplitPath(std::string_view path, std::string& dir, std::string& name) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    dir.clear();
    name = std::string(path);
  } else {
    dir = std::string(path.substr(0, slash + 1));
    name = std::string(path.substr(slash + 1));
  }
}

std::string ResolvePath(std::string_view path) {
  std::string dir, name;
  SplitPath(path, dir, name);
  return ResolveInDirectory(dir, name);
}

}  // namespace pb
