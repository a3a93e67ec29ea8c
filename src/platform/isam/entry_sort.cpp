// Sort of index entries on prefix numbers.
#include "platform/isam/entry_sort.h"

#include <algorithm>
#include <cstring>

namespace pb {

void SortEntryOrder(const char* entries, size_t width, std::vector<uint32_t>& order) {
  const size_t textLength = width - 4;
  // Already in order (a file written in key order): nothing to do.
  bool ordered = true;
  // Equal texts must also have rising places to count as ordered. The loop stops at the first pair
  // out of order, and an empty or single-entry list passes at once.
  for (size_t i = 1; ordered && i < order.size(); ++i) {
    const int c =
        std::memcmp(entries + order[i - 1] * width, entries + order[i] * width, textLength);
    ordered = c < 0 || (c == 0 && order[i - 1] < order[i]);
  }
  if (ordered) return;
  struct Item {
    uint64_t high;
    uint64_t low;
    uint32_t index;
  };
  const size_t prefixLength = std::min<size_t>(16, textLength);
  std::vector<Item> items(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const char* text = entries + order[i] * width;
    auto word = [&](size_t from) {
      uint64_t v = 0;
      // The first byte lands highest and is taken as unsigned, so comparing the numbers agrees
      // with memcmp. The text AB gives 0x4142000000000000; the zero filling never decides, as all
      // texts have the same length.
      for (size_t b = from; b < from + 8; ++b) {
        v = v << 8 | (b < prefixLength ? static_cast<unsigned char>(text[b]) : 0u);
      }
      return v;
    };
    items[i] = {word(0), word(8), order[i]};
  }
  std::sort(items.begin(), items.end(),
            [entries, width, prefixLength, textLength](const Item& a, const Item& b) {
              if (a.high != b.high) return a.high < b.high;
              if (a.low != b.low) return a.low < b.low;
              // Reached only when the prefixes are equal; for a 20-byte text, bytes 16 to 19 are
              // still to be compared.
              if (textLength > prefixLength) {
                if (const int c = std::memcmp(entries + a.index * width + prefixLength,
                                              entries + b.index * width + prefixLength,
                                              textLength - prefixLength))
                  return c < 0;
              }
              // std::sort does not keep equal items in order, so the place settles ties.
              return a.index < b.index;
            });
  for (size_t i = 0; i < order.size(); ++i) order[i] = items[i].index;
}

}  // namespace pb
