// The blank trims: the eight-bytes-at-a-time end of a text against the
// plain search, for every length and every place of the last non-blank.
#include "frame/string_helpers.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

TEST(StringHelpers, TrailingBlanksGoWhereverTheLastOtherCharacterStands) {
  for (size_t length = 0; length <= 40; ++length) {
    for (size_t last = 0; last <= length; ++last) {
      // last == length: all blanks; otherwise a mark at `last` and blanks after.
      std::string text(length, ' ');
      if (last < length) {
        text[last] = 'x';
        if (last > 0) text[0] = '\0';  // other bytes before it do not matter
      }
      const size_t expected = last < length ? last + 1 : 0;
      EXPECT_EQ(LengthWithoutTrailingBlanks(text), expected) << length << " " << last;
      EXPECT_EQ(TrimTrailingBlanks(text), text.substr(0, expected));
    }
  }
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
}

}  // namespace
}  // namespace pb
