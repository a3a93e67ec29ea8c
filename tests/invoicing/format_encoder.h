// Test-only writer of invoice format files, so that tests can state a format
// as readable text.
//
// Source syntax, one record per line: "NNN: text" sets record NNN (1-based) to
// text, which the encoder packs and scrambles as the format-loading program
// does; "NNN! bytes" stores bytes as the record's packed text unchanged (for
// broken runs). In both, \xNN is a byte and \\ a backslash. Blank lines and
// lines starting with "#" are ignored. The file holds records 1 to the highest
// one named, at least 240; records not named are empty.
#pragma once

#include <string>
#include <string_view>

namespace pb::test {

// Run-length packing: runs of four or more equal characters (at most 250 per
// run) become 252 c k, and every byte 252 becomes 252 252.
std::string PackFormatText(std::string_view text);

// A record: length byte and the scrambled packed bytes. Throws
// std::invalid_argument when the packed text is longer than 255 bytes.
std::string EncodeFormatRecord(std::string_view packed);

// Appends the checksum trailer.
std::string WithFormatTrailer(std::string body);

// A whole format file from source text (see above).
std::string EncodeFormatSource(std::string_view source);

// Expands \xNN and \\ escapes.
std::string Unescape(std::string_view text);

}  // namespace pb::test
