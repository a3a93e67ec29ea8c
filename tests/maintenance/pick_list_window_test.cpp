// The pick list of the job window on its own: which items the rows show, the
// arrows, the page keys and their tones, the letter search, the first key,
// and what reaches the callback.
#include "maintenance/pick_list_window.h"

#include <gtest/gtest.h>

#include "frame/fake_devices.h"
#include "frame/program_context.h"

namespace pb::test {
namespace {

const std::string kDown = Extended(80);
const std::string kPgDn = Extended(81);
const std::string kPgUp = Extended(73);

class PickListTest : public ::testing::Test {
 protected:
  void Items(int count) {
    items.assign(static_cast<size_t>(count) + 1, "");
    marks.assign(static_cast<size_t>(count) + 1, 0);
    for (int i = 1; i <= count; ++i) items[size_t(i)] = (i % 2 ? "A" : "B") + std::to_string(i);
    v.itemCount = static_cast<int16_t>(count);
    v.itemWidth = 4;
    v.items = &items;
    v.marks = &marks;
  }
  void Run(std::vector<std::string> keys) {
    t.keyboard->Type(std::move(keys));
    ProgramContext ctx(*t.env);
    PickListWindow(ctx, v, [this](int16_t& item, const std::string& key) {
      if (item < 0) seen.push_back(key);
      return false;
    });
  }
  // Row `row` of the n-th screen shown, columns 3 to 79.
  std::string Row(size_t n, int row) const {
    return t.renderer->shown.at(n).substr(size_t(row - 1) * 81 + 2, 77);
  }
  std::string Text(size_t n, int row) const {
    std::string s = Row(n, row).substr(4, 4);
    return s.substr(0, s.find(' '));
  }

  TestEnvironment t;
  PickListValues v;
  std::vector<std::string> items;
  std::vector<int16_t> marks;
  std::vector<std::string> seen;
};

TEST_F(PickListTest, SixteenRowsShowWithoutArrowAndTheSeventeenthBringsIt) {
  Items(16);
  Run({"\x1b"});
  EXPECT_EQ(Text(0, 5), "A1");
  EXPECT_EQ(Text(0, 20), "B16");
  EXPECT_EQ(Row(0, 20)[75], ' ');
  EXPECT_EQ(v.currentItem, 0);

  Items(17);
  Run({kPgDn, kPgDn, kPgUp, kPgUp, "\x1b"});
  EXPECT_EQ(Row(1, 20)[75], '\x19') << "the down arrow";
  EXPECT_EQ(Text(2, 5), "A17");
  EXPECT_EQ(Row(2, 5)[75], '\x18') << "the up arrow";
  EXPECT_EQ(Text(2, 6), "");
  EXPECT_EQ(Text(4, 5), "A1");
  // PgDn on the last page and PgUp on the first sound the edge tone.
  EXPECT_EQ(t.sound->tones, (std::vector<std::pair<int, int>>{{1000, 27}, {1000, 27}}));
}

TEST_F(PickListTest, PointerMarksAndLettersFollowTheKeys) {
  Items(20);
  Run({"b", "0", "b", "b", "+", "\x1b"});
  // "b" goes to B2, "0" marks it and moves to A3, two "b" reach B6, "+" marks.
  EXPECT_EQ(Row(1, 6).substr(0, 6), "\xC4\xC4\x10 B2");
  EXPECT_EQ(Row(2, 6).substr(0, 6), "   +B2");
  EXPECT_EQ(Row(2, 7).substr(0, 6), "\xC4\xC4\x10 A3");
  EXPECT_EQ(marks[2], -1);
  EXPECT_EQ(marks[6], -1);
  EXPECT_EQ(marks[3] + marks[4] + marks[5], 0);
  // "b" from B16 on the first page finds B18 on the second.
  Items(20);
  v.itemCount = -20;
  v.currentItem = 16;
  marks[0] = 0;
  t.renderer->shown.clear();
  Run({"b", "\x1b"});
  EXPECT_EQ(Text(1, 5), "A17");
  EXPECT_EQ(Row(1, 6).substr(0, 3), "\xC4\xC4\x10");
  EXPECT_EQ(marks[0], 16) << "the scroll position is handed back";
}

TEST_F(PickListTest, TheFirstKeyIsTakenBeforeTheKeyboardAndNotShownToTheCallback) {
  Items(3);
  items[0] = "+";
  v.itemWidth = -4;
  v.itemCount = -3;
  v.currentItem = 2;
  Run({"\x1b"});
  EXPECT_EQ(marks[2], -1);
  EXPECT_EQ(Row(0, 7).substr(0, 3), "\xC4\xC4\x10") << "the pointer moved on to item 3";
  EXPECT_EQ(seen, std::vector<std::string>{"\x1b"});
  EXPECT_EQ(v.itemWidth, 4);
}

TEST_F(PickListTest, ACallbackThatSetsTheItemTo0EndsTheWindow) {
  Items(3);
  t.keyboard->Type({kDown, Extended(63)});
  ProgramContext ctx(*t.env);
  int16_t endedAt = 0;
  PickListWindow(ctx, v, [&](int16_t& item, const std::string& key) {
    if (item < 0 && key == Extended(63)) {
      endedAt = static_cast<int16_t>(-item);
      item = 0;
    }
    return false;
  });
  EXPECT_EQ(endedAt, 2);
  EXPECT_EQ(v.currentItem, 0);
  EXPECT_EQ(t.keyboard->left(), 0u);
}

}  // namespace
}  // namespace pb::test
