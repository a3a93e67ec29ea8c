// The hand-over block file: how a HandoverBlock passes from one program to
// the next.
//
// Layout (every integer little-endian): the magic word "PBHB", the version
// (16-bit), then every field of HandoverBlock in its declared order. A text is
// its length (32-bit) and its bytes, unchanged (8-bit clean); an integer field
// is 16 bits; an array is its element count (16-bit) and its elements (texts
// or 16-bit integers; the index-definition area as raw bytes). The suite
// slots come last, one text each. A file that is short, too long, of another
// version, or has a count that does not match is refused as a whole.
//
// WriteBlockFile writes a temporary file (mode 0600) beside the target and
// renames it over the old one, so a reader never sees half a block.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/whole_file.h"
#include "platform/process/handover_block.h"

namespace pb {

inline constexpr char kBlockMagic[4] = {'P', 'B', 'H', 'B'};
inline constexpr uint16_t kBlockVersion = 1;

std::string EncodeBlock(const HandoverBlock& block);
std::optional<HandoverBlock> DecodeBlock(std::string_view bytes);

// Throws RunTimeError (the errno mapping) when the file cannot be written.
void WriteBlockFile(const std::string& path, const HandoverBlock& block);

// None when the file is missing, unreadable or not a valid block.
std::optional<HandoverBlock> ReadBlockFile(const std::string& path);

// Writes bytes to a temporary file (mode 0600) in the target's directory and
// renames it over path. Throws RunTimeError on failure.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace pb
