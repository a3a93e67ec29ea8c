// Reading the invoice program's own input files: format files and the
// letterhead, both read whole (they are small).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

// The bytes of the file at path; nullopt when it does not exist. Any other
// failure to read it is a RunTimeError with the matching number.
std::optional<std::string> ReadFileIfExists(const std::string& path);

// The lines of a DOS text file: ended by CR LF (or a lone LF), the last line
// also without an end; a byte 26 (end-of-file mark) ends the text.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace pb
