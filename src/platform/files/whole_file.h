// ReadWholeFile: the whole content of a file, as bytes.
#pragma once

#include <optional>
#include <string>

namespace pb {

// The whole content of a file; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace pb
