// SortEntryOrder: index entries put in the engine's order.
//
// Entries are fixed-width texts laid side by side: the key text, then the
// record number (4 bytes, high first). `order` lists the entries to sort by
// their place; entries made in record-number order sort by key text, then
// by place, which is the order the engine keeps them in. The first sixteen
// bytes of each text are compared as two numbers, so most comparisons never
// touch the entries themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pb {

void SortEntryOrder(const char* entries, size_t width, std::vector<uint32_t>& order);

}  // namespace pb
