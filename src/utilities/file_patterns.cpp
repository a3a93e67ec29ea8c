// Name patterns and the deletion of matching files.
#include "utilities/file_patterns.h"

#include <filesystem>
#include <vector>

#include "platform/files/data_path.h"

namespace pb {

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
      pi = star + 1;
      ni = ++resume;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

int DeleteMatchingFiles(const std::string& directory, std::string_view pattern) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
  std::vector<fs::path> matching;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) &&
        MatchesNamePattern(pattern, it->path().filename().string())) {
      matching.push_back(it->path());
    }
  }
  int deleted = 0;
  for (const fs::path& path : matching) {
    std::error_code removeError;
    if (fs::remove(path, removeError)) ++deleted;
  }
  return deleted;
}

}  // namespace pb
