// The key decoder on the raw bytes that terminals send: every key the
// programs use under the sequences of xterm, VT220, the Linux console, tmux
// and screen, decoded alike whichever TERM is set; Alt+key, unknown
// sequences and a key split over two reads.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/terminal/dos_keys.h"

namespace pb {
namespace {

const DecodedKey kIgnored{DecodedKey::Kind::kIgnored, {}};

DecodedKey K(std::string key) {
  return DecodedKey{DecodedKey::Kind::kKey, std::move(key)};
}
DecodedKey X(int scan) {
  return K(ExtendedKey(scan));
}
DecodedKey F(int n) {
  return K(FunctionKey(n));
}
DecodedKey ShiftF(int n) {
  return X(kScanShiftF1 - 1 + n);
}

// Everything the bytes decode to, the input pausing after them.
std::vector<DecodedKey> Decode(std::string_view bytes, std::string_view term = "xterm") {
  KeyDecoder d(KeyDecoderOptionsFor(term, true));
  d.Feed(bytes);
  std::vector<DecodedKey> out;
  while (auto k = d.Next(true)) out.push_back(*k);
  EXPECT_FALSE(d.Pending());
  return out;
}

struct Sequence {
  const char* bytes;
  DecodedKey key;
  const char* terminals;
};

// Every named key in the forms the common terminals send.
const Sequence kSequences[] = {
    {"\x1bOP", F(1), "xterm screen tmux vt220 PF1"},
    {"\x1bOQ", F(2), "xterm screen tmux vt220"},
    {"\x1bOR", F(3), "xterm screen tmux vt220"},
    {"\x1bOS", F(4), "xterm screen tmux vt220"},
    {"\x1b[11~", F(1), "xterm (old), rxvt"},
    {"\x1b[12~", F(2), "rxvt"},
    {"\x1b[13~", F(3), "rxvt"},
    {"\x1b[14~", F(4), "rxvt"},
    {"\x1b[[A", F(1), "linux"},
    {"\x1b[[B", F(2), "linux"},
    {"\x1b[[C", F(3), "linux"},
    {"\x1b[[D", F(4), "linux"},
    {"\x1b[[E", F(5), "linux"},
    {"\x1b[15~", F(5), "xterm screen tmux"},
    {"\x1b[17~", F(6), "all"},
    {"\x1b[18~", F(7), "all"},
    {"\x1b[19~", F(8), "all"},
    {"\x1b[20~", F(9), "all"},
    {"\x1b[21~", F(10), "all"},
    {"\x1b[1;2P", ShiftF(1), "xterm tmux"},
    {"\x1bO2P", ShiftF(1), "xterm (old)"},
    {"\x1b[1;2S", ShiftF(4), "xterm tmux"},
    {"\x1b[15;2~", ShiftF(5), "xterm tmux"},
    {"\x1b[21;2~", ShiftF(10), "xterm tmux"},
    {"\x1b[25~", ShiftF(3), "linux rxvt (F13 of vt220)"},
    {"\x1b[34~", ShiftF(10), "linux rxvt"},
    {"\x1b[A", X(kScanUp), "normal cursor mode"},
    {"\x1b[B", X(kScanDown), "normal cursor mode"},
    {"\x1b[C", X(kScanRight), "normal cursor mode"},
    {"\x1b[D", X(kScanLeft), "normal cursor mode"},
    {"\x1bOA", X(kScanUp), "application cursor mode"},
    {"\x1bOB", X(kScanDown), "application cursor mode"},
    {"\x1bOC", X(kScanRight), "application cursor mode"},
    {"\x1bOD", X(kScanLeft), "application cursor mode"},
    {"\x1b[H", X(kScanHome), "xterm"},
    {"\x1bOH", X(kScanHome), "xterm application mode"},
    {"\x1b[1~", X(kScanHome), "vt220 Find, linux, screen, tmux"},
    {"\x1b[7~", X(kScanHome), "rxvt"},
    {"\x1b[F", X(kScanEnd), "xterm"},
    {"\x1bOF", X(kScanEnd), "xterm application mode"},
    {"\x1b[4~", X(kScanEnd), "vt220 Select, linux, screen, tmux"},
    {"\x1b[8~", X(kScanEnd), "rxvt"},
    {"\x1b[2~", X(kScanIns), "all"},
    {"\x1b[3~", X(kScanDel), "all"},
    {"\x1b[5~", X(kScanPgUp), "all"},
    {"\x1b[6~", X(kScanPgDn), "all"},
    {"\x1b[Z", X(kScanShiftTab), "all"},
    {"\x1bOM", K("\r"), "keypad Enter"},
    {"\x1bOq", K("1"), "keypad 1"},
    {"\x1bOm", K("-"), "keypad minus"},
    {"\r", K("\r"), "Enter"},
    {"\t", K("\t"), "Tab"},
    {"\x7f", K("\b"), "Backspace"},
    {"\b", K("\b"), "Backspace (^H)"},
    {"a", K("a"), "a letter"},
    {"\xc3\xa9", K("\x82"), "e acute in UTF-8, code page 437 byte 130"},
};

TEST(KeyDecoder, EveryNamedKeyUnderEveryTerm) {
  for (const char* term : {"xterm-256color", "screen", "tmux-256color", "linux", "vt220", ""}) {
    for (const Sequence& s : kSequences) {
      EXPECT_EQ(Decode(s.bytes, term), std::vector<DecodedKey>{s.key})
          << "TERM=" << term << " " << s.terminals;
    }
  }
}

TEST(KeyDecoder, TheTwoSequencesTermSettles) {
  EXPECT_EQ(Decode("\x1b[23~\x1b[24~", "xterm"),
            (std::vector<DecodedKey>{X(kScanF11), X(kScanF12)}));
  EXPECT_EQ(Decode("\x1b[23~\x1b[24~", "linux"), (std::vector<DecodedKey>{ShiftF(1), ShiftF(2)}));
  EXPECT_EQ(Decode("\x1b[23~", "rxvt-unicode"), std::vector<DecodedKey>{ShiftF(1)});
}

TEST(KeyDecoder, AltKeysAndUnknownSequencesAreIgnoredWhole) {
  const struct {
    const char* bytes;
    std::vector<DecodedKey> keys;
  } cases[] = {
      {"\x1b"
       "a",
       {kIgnored}},  // Alt+a
      {"\x1b"
       "A"
       "b",
       {kIgnored, K("b")}},                    // Alt+A, then b
      {"\x1b\xc3\xa9", {kIgnored}},            // Alt+e acute
      {"\x1b[", {kIgnored}},                   // Alt+[
      {"\x1bO", {kIgnored}},                   // Alt+O
      {"\x1b[1;5A", {kIgnored}},               // Ctrl+Up
      {"\x1b[3;3~", {kIgnored}},               // Alt+Del
      {"\x1b[99~x", {kIgnored, K("x")}},       // a number no key has
      {"\x1b[<0;10;5M", {kIgnored}},           // a mouse report
      {"\x1b[200~", {kIgnored}},               // the start of a paste
      {"\x1b[E", {kIgnored}},                  // keypad 5
      {"\x1b[1;2", {kIgnored}},                // cut short
      {"\x1b[12\x01", {kIgnored, K("\x01")}},  // broken by a control character
      {"\x1b[[Z", {kIgnored}},                 // not a console key
      {"\xe2\x82\xac", {kIgnored}},            // the euro sign: not in the code page
      {"\xff"
       "a",
       {kIgnored, K("a")}},  // not UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << c.bytes + 1;
  }
  // Character 0 would read as the start of an extended key.
  EXPECT_EQ(Decode(std::string_view("\0", 1)), std::vector<DecodedKey>{kIgnored});
}

TEST(KeyDecoder, LoneEscIsEscOnceTheInputPauses) {
  KeyDecoder d;
  d.Feed("\x1b");
  EXPECT_FALSE(d.Next());  // could be the start of a sequence
  EXPECT_TRUE(d.Pending());
  EXPECT_EQ(d.Next(true), K("\x1b"));
  EXPECT_EQ(Decode("\x1b\x1b"), (std::vector<DecodedKey>{K("\x1b"), K("\x1b")}));
  EXPECT_EQ(Decode("\x1b\x1b[A"), (std::vector<DecodedKey>{K("\x1b"), X(kScanUp)}));
}

TEST(KeyDecoder, ASequenceSplitOverReadsIsOneKey) {
  const std::string bytes = "\x1b[15;2~";
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    KeyDecoder d;
    d.Feed(bytes.substr(0, cut));
    EXPECT_FALSE(d.Next()) << cut;
    d.Feed(bytes.substr(cut));
    EXPECT_EQ(d.Next(), ShiftF(5)) << cut;
    EXPECT_FALSE(d.Pending());
  }
  KeyDecoder d;
  d.Feed("\xc3");
  EXPECT_FALSE(d.Next());
  d.Feed("\xa9");
  EXPECT_EQ(d.Next(), K("\x82"));
}

TEST(KeyDecoder, KeysTypedAheadComeOneByOne) {
  EXPECT_EQ(Decode("ab\x1bOP\x1b[6~\r"),
            (std::vector<DecodedKey>{K("a"), K("b"), F(1), X(kScanPgDn), K("\r")}));
}

TEST(KeyDecoder, WithoutUtf8EveryByteIsACharacter) {
  KeyDecoder d(KeyDecoderOptionsFor("xterm", false));
  d.Feed("\xe9");  // e acute in Latin-1
  EXPECT_EQ(d.Next(), K("\x82"));
}

}  // namespace
}  // namespace pb
