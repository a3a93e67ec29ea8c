// HelpFile: the help texts of a form program, read from the text file named
// after the program (programName + ".HLP").
//
// Layout: plain text lines. A line "[n]" (n = 1..200) starts the help of
// field n, whose first line is also the field's prompt line shown during
// entry; "[0]" (or the lines before the first section) is the general help
// of the program. Lines are shown as they stand, cut to the window width.
//
// The file is looked for in the data directory first, then in the folder of
// the program's executable; names are matched case-insensitively.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pb {

class HelpFile {
 public:
  // Reads `text` (the whole file).
  explicit HelpFile(const std::string& text);

  // The file for programName in dataPath or programFolder; none when it is
  // missing or unreadable, or the name could not be a program name.
  static std::optional<HelpFile> Open(const std::string& programName, const std::string& dataPath,
                                      const std::string& programFolder);

  // The help lines of field n (0 = general); empty when there are none.
  const std::vector<std::string>& Lines(int field) const;
  // The first line of field n's help; empty when there is none.
  std::string PromptLine(int field) const;

 private:
  std::map<int, std::vector<std::string>> sections_;
};

}  // namespace pb
