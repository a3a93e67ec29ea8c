// IndexDefinitionBlock: the 256-byte index definition a keyed file is created
// from. Programs build it from the index dictionary into the hand-over block's
// definition area; the file manager reads it at CreateFile and keeps it in the
// index part. Its layout is read by IndexLayout (index_layout.h).
#pragma once

#include <array>
#include <cstdint>

namespace pb {

inline constexpr int kIndexDefinitionBytes = 256;

using IndexDefinitionBlock = std::array<uint8_t, kIndexDefinitionBytes>;

}  // namespace pb
