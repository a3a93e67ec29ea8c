// The directory search: the matching names are read once, at the first
// call, into the search block, and handed out one per call.
#include "frame/directory_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/files/data_path.h"

namespace pb {

namespace {

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Glob match of one part ("*" any run, "?" one character), ignoring case.
bool MatchesPart(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void SplitExtension(std::string_view name, std::string_view& base, std::string_view& extension) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    base = name;
    extension = {};
  } else {
    base = name.substr(0, dot);
    extension = name.substr(dot + 1);
  }
}

FoundFile Take(FileSearchBlock& block) {
  if (!block.filled || block.next >= block.entries.size()) return {};
  const FileSearchBlock::Entry& e = block.entries[block.next++];
  return {e.name, e.attribute};
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  std::string_view patternBase, patternExtension, base, extension;
  SplitExtension(pattern, patternBase, patternExtension);
  SplitExtension(name, base, extension);
  return MatchesPart(patternBase, base) && MatchesPart(patternExtension, extension);
}

FoundFile FindFirstFile(std::string_view pattern, uint8_t attributeMask, FileSearchBlock& block) {
  block = FileSearchBlock{};
  const size_t nul = pattern.find('\0');
  if (nul != std::string_view::npos) pattern = pattern.substr(0, nul);
  std::string dir, name;
  SplitPath(pattern, dir, name);
  if (name.find('.') == std::string::npos) name += ".*";

  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.empty() ? "." : dir.c_str()), closedir);
  if (!d) return {};
  block.filled = true;
  while (dirent* e = readdir(d.get())) {
    const std::string entry = e->d_name;
    if (entry == "." || entry == ".." || !MatchesDosPattern(name, entry)) continue;
    struct stat st {};
    if (stat((dir + entry).c_str(), &st) != 0) continue;
    uint8_t attribute = 0;
    if (S_ISDIR(st.st_mode)) {
      attribute = kAttributeDirectory;
    } else if (S_ISREG(st.st_mode)) {
      attribute = kAttributeArchive;
    } else {
      continue;
    }
    if (entry[0] == '.') attribute |= kAttributeHidden;
    const uint8_t optional = attribute & (kAttributeDirectory | kAttributeHidden);
    if ((optional & attributeMask) != optional) continue;
    block.entries.push_back({UpperAscii(entry), attribute});
  }
  std::sort(block.entries.begin(), block.entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  return Take(block);
}

FoundFile FindNextFile(FileSearchBlock& block) {
  return Take(block);
}

}  // namespace pb
