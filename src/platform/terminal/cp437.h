// Code page 437: the character set of the virtual screen.
//
// Every cell of the screen holds one code-page-437 byte. Cp437ToUnicode gives
// the glyph a terminal shows for it (the control range 1-31 and 127 are the
// classic symbols, the high half holds the accented letters, box drawing and
// shading); byte 0 shows as a blank. UnicodeToCp437 maps a typed character
// back to its byte, when the code page has it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pb {

char32_t Cp437ToUnicode(uint8_t byte);

// The byte for a Unicode character; none when code page 437 lacks it.
std::optional<uint8_t> UnicodeToCp437(char32_t c);

// UTF-8 of a run of code-page-437 bytes (each byte through Cp437ToUnicode).
std::string Cp437ToUtf8(std::string_view bytes);

// Appends the UTF-8 encoding of c to out.
void AppendUtf8(char32_t c, std::string& out);

}  // namespace pb
