/*
 * Checks key scripts from text to key press: the script is parsed into keys, and a keyboard hands
 * them to code that waits with Read or looks with Poll. Malformed tokens fail while parsing,
 * before a key is delivered; running out shows only at Read. Read, Poll and Flush share one place
 * in the script, and a position file passes it to the next keyboard.
 */
#include "platform/terminal/scripted_keyboard.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/temp_dir.h"
#include "platform/terminal/dos_keys.h"

namespace pb {
namespace {

// Builds the two-byte text of an extended key: a zero byte, then the scan code, so X(59) is F1.
std::string X(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}

TEST(KeyScript, TokensBecomeDosKeyTexts) {
  const struct {
    const char* script;
    std::vector<std::string> keys;
  } cases[] = {
      {"abc", {"a", "b", "c"}},
      {"<F1><f10><F5>", {X(59), X(68), X(63)}},
      {"<Esc><Enter><Tab><Backspace><Space>", {"\x1B", "\r", "\t", "\b", " "}},
      {"<Home><Up><PgUp><Left><Right><End><Down><PgDn><Ins><Del>",
       {X(71), X(72), X(73), X(75), X(77), X(79), X(80), X(81), X(82), X(83)}},
      {"<Shift-Tab><Shift-F1><shift-f10>", {X(15), X(84), X(93)}},
      {"<#255><#0><Lt>x<Gt>", {"\xFF", std::string(1, '\0'), "<", "x", ">"}},
      {"Y\nN\r\n", {"Y", "N"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const ScriptedKey& k : ParseKeyScript(c.script)) got.push_back(k.key);
    EXPECT_EQ(got, c.keys) << c.script;
  }
}

TEST(KeyScript, BadTokensAreRefused) {
  for (const char* bad :
       {"<F11x>", "<F0>", "<F13>", "<Shift-F11>", "<#256>", "<Nope>", "ab<Esc", "<>"}) {
    EXPECT_THROW(ParseKeyScript(bad), std::invalid_argument) << bad;
  }
}

TEST(ScriptedKeyboard, ReadTypesInOrderAndThrowsPastTheEnd) {
  ScriptedKeyboard kb(ParseKeyScript("a<F10>"));
  int waits = 0, exhausted = 0;
  kb.SetBeforeWait([&] { ++waits; });
  kb.SetOnExhausted([&] { ++exhausted; });
  EXPECT_EQ(kb.Read(), "a");
  EXPECT_EQ(kb.Read(), FunctionKey(10));
  EXPECT_THROW(kb.Read(), KeyScriptExhausted);
  // The wait hook also runs before the read that fails, hence three waits for two keys.
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(exhausted, 1);
  EXPECT_FALSE(kb.Poll());
}

TEST(ScriptedKeyboard, PollFindsOnlyKeysPressedWhileBusy) {
  // Only a key marked <Poll> is visible to Poll; an unmarked one blocks it until Read takes it.
  // Flush likewise drops the marked "a" and "b" and stops at <Enter>.
  ScriptedKeyboard kb(ParseKeyScript("<Poll><F10>Y<Poll>a<Poll>b<Enter>"));
  EXPECT_EQ(kb.Poll(), FunctionKey(10));
  EXPECT_FALSE(kb.Poll());  // "Y" waits for the next question
  EXPECT_EQ(kb.Read(), "Y");
  kb.Flush();  // drops the keys typed ahead, not the answer after them
  EXPECT_EQ(kb.Read(), "\r");
  EXPECT_FALSE(kb.Poll());
}

TEST(ScriptedKeyboard, IdleMomentsPlaceBusyKeysAfterAFlush) {
  ScriptedKeyboard kb(ParseKeyScript("<Poll>x<Idle><Idle><Poll><Esc><Idle>Y"));
  kb.Flush();  // drops "x", ends at the first idle moment
  // Uses up the second idle moment and finds nothing, which lets the next poll reach <Esc>.
  EXPECT_FALSE(kb.Poll());
  EXPECT_EQ(kb.Poll(), "\x1B");
  EXPECT_EQ(kb.Read(), "Y");  // a wait skips idle moments
  EXPECT_TRUE(kb.AtEnd());
}

TEST(ScriptedKeyboard, PositionFileCarriesTheScriptToTheNextProgram) {
  TempDir dir;
  std::ofstream(dir.File("keys.txt")) << "ab<Esc>";
  auto first = ScriptedKeyboard::FromFiles(dir.File("keys.txt"), dir.File("keys.pos"));
  EXPECT_EQ(first->Read(), "a");
  // The first keyboard is still alive, so its position must have been saved by the read itself,
  // not on destruction.
  auto second = ScriptedKeyboard::FromFiles(dir.File("keys.txt"), dir.File("keys.pos"));
  EXPECT_EQ(second->Read(), "b");
  EXPECT_EQ(second->Read(), "\x1B");
  auto third = ScriptedKeyboard::FromFiles(dir.File("keys.txt"), dir.File("keys.pos"));
  EXPECT_TRUE(third->AtEnd());
  EXPECT_THROW(third->Read(), KeyScriptExhausted);
  EXPECT_THROW(ScriptedKeyboard::FromFiles(dir.File("none.txt"), dir.File("keys.pos")),
               std::runtime_error);
}

}  // namespace
}  // namespace pb
