// The text form of fixed-length records used by pbdata's load and dump.
//
// One record per line. Printable ASCII stands for itself; a backslash starts
// an escape: "\\" a backslash, "\xHH" any byte. A line shorter than the record
// is padded with blanks, so typed records need no trailing blanks. Lines that
// begin with '#' are comments. (A named-field form will use lines of the form
// "@field=value"; '@' at the start of a record line is therefore escaped.)
#pragma once

#include <string>
#include <string_view>

namespace pb {

std::string EscapeRecord(std::string_view record);
// False when the line holds a malformed escape.
bool UnescapeRecord(std::string_view line, std::string& out);

}  // namespace pb
