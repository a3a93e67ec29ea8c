// The headless renderer's dump, recorded sound and the fixed clock.
#include <gtest/gtest.h>

#include "platform/process/block_file.h"
#include "platform/temp_dir.h"
#include "platform/terminal/clocks.h"
#include "platform/terminal/headless_renderer.h"
#include "platform/terminal/sounds.h"

namespace pb {
namespace {

// The bytes C9 CD BB are code page 437 box characters and come out as their Unicode equivalents.
// The two characters written at column 79 fill the row to column 80, and the zero byte is shown as
// a blank.
TEST(HeadlessRenderer, DumpShowsTextAttributesAndCursor) {
  VirtualScreen s;
  s.Write(1, 1, "\xC9\xCD\xBB", Attribute(15, 1));
  s.Write(25, 79, std::string("X\0", 2), Attribute(0, 7));
  s.cursor() = {3, 10, true, 6, 7};
  const std::string dump = DumpScreen(s);
  const std::vector<std::string> rows = DumpTextRows(dump);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "\u2554\u2550\u2557" + std::string(77, ' '));
  EXPECT_EQ(rows[24], std::string(78, ' ') + "X ");
  const size_t attrs = dump.find("--\n") + 3;
  EXPECT_EQ(dump.substr(attrs, 8), "1F1F1F07");
  // Attributes follow the "--" line, two hex digits a cell with the background first. A row is 160
  // digits and a newline, so row 25 starts at 24 * 161 and column 79 lies 78 * 2 = 156 further on.
  EXPECT_EQ(dump.substr(attrs + 24 * 161 + 156, 4), "7070");
  EXPECT_NE(dump.find("\ncursor 3 10 1\n"), std::string::npos);
}

TEST(HeadlessRenderer, SuspendDumpsTheLiveScreenOncePerChange) {
  TempDir dir;
  VirtualScreen live;
  {
    HeadlessRenderer r(dir.path(), "KTTEST", &live);
    live.Write(2, 1, "first", 7);
    r.Present(live);
    r.Suspend();
    r.Suspend();  // nothing new: no second dump
    // This change is never presented; the renderer can dump it at its end only through the pointer
    // to the live screen it was given.
    live.Write(2, 1, "again", 7);
    r.Resume();
  }  // the end of the program dumps again
  auto rows = DumpTextRows(ReadWholeFile(dir.File("screen.txt")).value());
  EXPECT_EQ(rows[1].substr(0, 5), "again");
  const std::string log = ReadWholeFile(dir.File("screens.log")).value();
  EXPECT_EQ(log.find("== KTTEST\n"), 0u);
  EXPECT_NE(log.find("first"), std::string::npos);
  // The first header found after the start is also the last one, so the log holds exactly two
  // dumps.
  EXPECT_EQ(log.find("== KTTEST\n", 1), log.rfind("== KTTEST\n"));
  EXPECT_NE(log.rfind("== KTTEST\n"), 0u);
}

// sounds() holds what one object played, while the log gathers the sounds of both objects in
// order, since opening it again keeps what is there.
TEST(RecordedSound, KeepsBeepsAndTonesInMemoryAndInTheLog) {
  TempDir dir;
  RecordedSound a(dir.File("sound.log"));
  a.Beep();
  a.Tone(800, 3);
  RecordedSound b(dir.File("sound.log"));  // the next program of the chain
  b.Beep();
  EXPECT_EQ(a.sounds(), (std::vector<std::string>{"BEEP", "TONE 800 3"}));
  EXPECT_EQ(ReadSoundLog(dir.File("sound.log")),
            (std::vector<std::string>{"BEEP", "TONE 800 3", "BEEP"}));
}

TEST(FixedClock, ParsesDatesAndRefusesNonsense) {
  auto t = ParseClockText("2024-02-29 23:59:58");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->tm_year, 124);
  EXPECT_EQ(t->tm_mon, 1);
  EXPECT_EQ(t->tm_mday, 29);
  EXPECT_EQ(t->tm_hour, 23);
  EXPECT_EQ(t->tm_sec, 58);
  EXPECT_EQ(t->tm_wday, 4);  // a Thursday
  auto midnight = ParseClockText("1999-12-31");
  ASSERT_TRUE(midnight);
  EXPECT_EQ(midnight->tm_hour, 0);
  // Refused are 29 February outside a leap year, month 13, hour 24, a trailing blank, empty text,
  // another date order and a time without seconds.
  for (const char* bad : {"2023-02-29", "2024-13-01", "2024-01-01 24:00:00", "2024-01-01 ", "",
                          "01/02/2024", "2024-01-01 10:00"}) {
    EXPECT_FALSE(ParseClockText(bad)) << bad;
  }
  FixedClock clock(*t);
  EXPECT_EQ(clock.Now().tm_mday, 29);
  clock.Set(*midnight);
  EXPECT_EQ(clock.Now().tm_year, 99);
}

}  // namespace
}  // namespace pb
