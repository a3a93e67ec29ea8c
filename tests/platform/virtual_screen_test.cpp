/*
 * Checks the 80-by-25 character screen: text written at a given place or at the cursor, and the
 * whole picture saved and restored, with rows and columns counted from 1.
 */
#include "platform/terminal/virtual_screen.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

TEST(VirtualScreen, WritesWrapAtColumn80AndStopAtRow25) {
  VirtualScreen s;
  s.Write(1, 79, "abc", Attribute(1, 2));
  EXPECT_EQ(s.CharAt(1, 79), 'a');
  EXPECT_EQ(s.CharAt(1, 80), 'b');
  EXPECT_EQ(s.CharAt(2, 1), 'c');
  // The second argument of Attribute fills the high four bits and the first the low four, so (1,
  // 2) gives 0x21.
  EXPECT_EQ(s.AttributeAt(2, 1), 0x21);
  s.Write(25, 80, "xy", 7);
  EXPECT_EQ(s.CharAt(25, 80), 'x');
}

TEST(VirtualScreen, SaveRestoreIs4000BytesCharThenAttribute) {
  VirtualScreen s;
  s.Write(3, 5, "\xDB", Attribute(15, 1));
  SavedScreen saved = s.Save();
  EXPECT_EQ(saved.size(), 4000u);
  // Row 3, column 5 is cell 2 * 80 + 4 = 164, so its character is at byte 328 and its attribute at
  // 329.
  EXPECT_EQ(saved[(2 * 80 + 4) * 2], 0xDB);
  EXPECT_EQ(saved[(2 * 80 + 4) * 2 + 1], 0x1F);
  s.Clear(7);
  s.Restore(saved);
  EXPECT_EQ(s.CharAt(3, 5), 0xDB);
}

TEST(VirtualScreen, WriteAtCursorAdvances) {
  VirtualScreen s;
  s.cursor().row = 2;
  s.cursor().column = 78;
  s.WriteAtCursor("abcd", 7);
  EXPECT_EQ(s.cursor().row, 3);
  EXPECT_EQ(s.cursor().column, 2);
  EXPECT_EQ(s.CharAt(2, 80), 'c');
  EXPECT_EQ(s.CharAt(3, 1), 'd');
}

}  // namespace
}  // namespace pb
