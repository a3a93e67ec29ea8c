// Code page 437, DOS colours and terminal keys as the ncurses terminal maps them.
#include <gtest/gtest.h>
#include <ncurses.h>

#include "platform/terminal/cp437.h"
#include "platform/terminal/dos_keys.h"
#include "platform/terminal/ncurses_terminal.h"

namespace pb {
namespace {

TEST(Cp437, GlyphsOfTheWholeCodePage) {
  const struct {
    uint8_t byte;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x1A, U'\u2192'}, {'A', U'A'},       {0x7F, U'\u2302'},
      {0x80, U'\u00C7'}, {0x9B, U'\u00A2'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'},
      {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'},
      {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'}, {0xFB, U'\u221A'}, {0xFC, U'\u207F'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, EveryByteButZeroMapsBackToItself) {
  // Starts at 1 because byte 0 is drawn as a blank, and a blank maps back to 32.
  for (int b = 1; b < 256; ++b) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << b;
  }
  EXPECT_FALSE(UnicodeToCp437(U'\u20AC'));  // the euro sign is not in the code page
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
}

// The low four bits are the foreground and bits 4 to 6 the background. For 0x1F that is 15, bright
// white, on 1, blue. With 8 colours brightness becomes the bold flag; with 16 or more it adds 8 to
// the colour instead. DOS and ncurses number colours differently, so DOS 1 becomes COLOR_BLUE,
// which is 4.
TEST(TerminalColours, DosAttributesOnEightAndSixteenColours) {
  const struct {
    uint8_t attribute;
    int colours;
    TerminalStyle style;
  } cases[] = {
      {0x07, 8, {COLOR_WHITE, COLOR_BLACK, false}},
      {0x1F, 8, {COLOR_WHITE, COLOR_BLUE, true}},
      {0x1F, 256, {COLOR_WHITE + 8, COLOR_BLUE, false}},
      {0x4E, 8, {COLOR_YELLOW, COLOR_RED, true}},     // yellow on red
      {0x36, 16, {COLOR_YELLOW, COLOR_CYAN, false}},  // brown on cyan
      {0x70, 8, {COLOR_BLACK, COLOR_WHITE, false}},
      {0x9A, 8, {COLOR_GREEN, COLOR_BLUE, true}},  // the blink bit is not a colour
      {0x5D, 16, {COLOR_MAGENTA + 8, COLOR_MAGENTA, false}},
  };
  for (const auto& c : cases) {
    // The casts print numbers; a uint8_t would be streamed as a character.
    EXPECT_EQ(MapDosAttribute(c.attribute, c.colours), c.style)
        << int(c.attribute) << "/" << c.colours;
  }
}

TEST(TerminalKeys, TypedCharactersBecomeCodePageBytes) {
  EXPECT_EQ(DosKeyForCharacter(U'a'), "a");
  EXPECT_EQ(DosKeyForCharacter(27), "\x1B");
  EXPECT_EQ(DosKeyForCharacter(13), "\r");
  // Many terminals send 127 for the Backspace key, while DOS programs expect 8.
  EXPECT_EQ(DosKeyForCharacter(127), "\b");
  EXPECT_EQ(DosKeyForCharacter(U'\u00E9'), "\x82");  // e acute
  // A character outside the code page gives no key at all, not a substitute byte.
  EXPECT_FALSE(DosKeyForCharacter(U'\u20AC'));
}

}  // namespace
}  // namespace pb
