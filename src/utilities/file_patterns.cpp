// Name patterns and the deletion of matching files.
#include "utilities/file_patterns.h"

#include <filesystem>
#include <vector>

#include "platform/files/data_path.h"

namespace pb {

// Matches names against patterns with ? and *, ignoring case, and deletes the regular files of one
// directory that fit both the pattern and the DOS name form.
bool MatchesNamePattern(std::string_view pattern, std::string_view name) {
  const std::string p = UpperAscii(pattern);
  const std::string n = UpperAscii(name);
  // Iterative match with one back-track point for the last '*'.
  size_t pi = 0, ni = 0, star = std::string::npos, resume = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      resume = ni;
    } else if (star != std::string::npos) {
      // Lets the last star take one more character and tries again from there. With "*B" and
      // "ABB", the star first takes A, then AB, and the final B matches.
      pi = star + 1;
      ni = ++resume;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

bool IsDosFileName(std::string_view name) {
  const size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  // A name ending in its dot, such as "NAME.", is refused.
  if (dot != std::string_view::npos && extension.empty()) return false;
  for (const char c : name) {
    if (c == ' ' || static_cast<unsigned char>(c) < 32) return false;
  }
  // Catches a second dot that the length test lets through, as in "A.B.C".
  return extension.find('.') == std::string_view::npos;
}

int DeleteMatchingFiles(const std::string& directory, std::string_view pattern) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
  // Paths are collected first, so that nothing is removed while the directory is being read.
  std::vector<fs::path> matching;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(typeError) && IsDosFileName(name) &&
        MatchesNamePattern(pattern, name)) {
      matching.push_back(it->path());
    }
  }
  int deleted = 0;
  for (const fs::path& path : matching) {
    std::error_code removeError;
    // Counts only files really removed; a failure is skipped without throwing.
    if (fs::remove(path, removeError)) ++deleted;
    // The index engine's lock file of an index part (NAME.IDX-lock).
    fs::remove(path.string() + "-lock", removeError);
  }
  return deleted;
}

}  // namespace pb
