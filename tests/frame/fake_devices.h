// Test doubles of the devices and the program starter, and a test
// environment built from them. Header-only, so every test folder can use it.
//
// FakeKeyboard: keys given with Type() arrive one by one when the program
// waits for a key; keys given with TypeAhead() are already waiting (Poll and
// a flush see only those). Reading past the end of the script throws
// ScriptExhausted, so a test that waits for a key it never gets fails at once.
#pragma once

#include <ctime>
#include <deque>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/process/environment.h"
#include "platform/run_time_error.h"
#include "platform/terminal/scripted_keyboard.h"

namespace pb::test {

// A KeyScriptExhausted, so that the frame lets it through as it does the
// scripted keyboard's: the test fails instead of trapping it as an error.
struct ScriptExhausted : KeyScriptExhausted {
  ScriptExhausted() : KeyScriptExhausted("the key script has run out") {}
};

// Key texts for scripts.
inline const std::string kEsc = "\x1b";
inline const std::string kEnter = "\r";
inline std::string Extended(int code) {
  return std::string(1, '\0') + static_cast<char>(code);
}
inline std::string FKey(int n) {
  return Extended(58 + n);
}

class FakeKeyboard : public Keyboard {
 public:
  void Type(std::vector<std::string> keys) {
    for (auto& k : keys) script_.push_back(std::move(k));
  }
  void TypeAhead(std::vector<std::string> keys) {
    for (auto& k : keys) waiting_.push_back(std::move(k));
  }
  std::string Read() override {
    ++reads;
    std::deque<std::string>& from = waiting_.empty() ? script_ : waiting_;
    if (from.empty()) throw ScriptExhausted();
    std::string key = from.front();
    from.pop_front();
    return key;
  }
  std::optional<std::string> Poll() override {
    if (waiting_.empty()) return std::nullopt;
    std::string key = waiting_.front();
    waiting_.pop_front();
    return key;
  }
  size_t left() const { return script_.size() + waiting_.size(); }
  int reads = 0;

 private:
  std::deque<std::string> script_;
  std::deque<std::string> waiting_;
};

class RecordingSound : public Sound {
 public:
  void Beep() override { ++beeps; }
  void Tone(int frequency, int duration) override { tones.push_back({frequency, duration}); }
  int beeps = 0;
  std::vector<std::pair<int, int>> tones;
};

class FixedClock : public Clock {
 public:
  FixedClock(int year, int month, int day) {
    now.tm_year = year - 1900;
    now.tm_mon = month - 1;
    now.tm_mday = day;
    now.tm_hour = 9;
  }
  std::tm Now() override { return now; }
  std::tm now{};
};

// Keeps the text of the screen each time it is presented (before every wait
// for a key).
class RecordingRenderer : public Renderer {
 public:
  void Present(const VirtualScreen& screen) override {
    std::string all;
    for (int r = 1; r <= kScreenRows; ++r) all += screen.RowText(r) + "\n";
    shown.push_back(all);
  }
  // How many presented screens contained text.
  int CountShowing(const std::string& text) const {
    int n = 0;
    for (const auto& s : shown) n += s.find(text) != std::string::npos;
    return n;
  }
  std::vector<std::string> shown;
};

// Records every hand-over; programs named in `missing` cannot be started.
class RecordingStarter : public ProgramStarter {
 public:
  void ChainToProgram(const std::string& name, const HandoverBlock& block,
                      const VirtualScreen&) override {
    attempts.push_back(name);
    if (missing.count(name)) throw RunTimeError(kFileNotFound, "program " + name);
    started.push_back(name);
    lastBlock = block;
  }
  std::vector<std::string> attempts;
  std::vector<std::string> started;
  std::set<std::string> missing;
  HandoverBlock lastBlock;
};

// A profile of 301 characters with the operator code, colours and date order.
inline std::string TestProfile(const std::string& operatorCode = "ABC", int dateOrder = 1) {
  std::string p(301, ' ');
  p[0] = 0;  // single user
  p.replace(1, 3, operatorCode);
  p.replace(4, 9, "Test User");
  const unsigned char colours[] = {
      /*62*/ 15, /*63*/ 1, /*64*/ 14, /*65*/ 3,  /*66*/ 2, /*67*/ 7,
      /*68*/ 0,  /*69*/ 0, /*70*/ 7,  /*71*/ 12, /*72*/ 0, /*73*/ 11, /*74*/ 1};
  for (int i = 0; i < 13; ++i) p[61 + i] = static_cast<char>(colours[i]);
  p[105] = static_cast<char>(dateOrder);
  p[182] = 0x34;
  p[183] = 0x12;
  return p;
}

// An environment of fakes, with a block as the menu leaves it.
struct TestEnvironment {
  TestEnvironment() : env(std::make_unique<Environment>()) {
    auto k = std::make_unique<FakeKeyboard>();
    auto s = std::make_unique<RecordingSound>();
    auto c = std::make_unique<FixedClock>(1990, 3, 7);
    auto st = std::make_unique<RecordingStarter>();
    auto r = std::make_unique<RecordingRenderer>();
    renderer = r.get();
    env->renderer = std::move(r);
    keyboard = k.get();
    sound = s.get();
    clock = c.get();
    starter = st.get();
    env->keyboard = std::move(k);
    env->sound = std::move(s);
    env->clock = std::move(c);
    env->starter = std::move(st);
    env->programName = "TESTPROG";
    HandoverBlock& b = env->block;
    b.runMode = "1";
    b.programTitle = "TEST PROGRAM";
    b.callerProgram = "CRVMENU";
    b.profile = TestProfile();
  }
  HandoverBlock& block() { return env->block; }
  VirtualScreen& screen() { return env->screen; }

  std::unique_ptr<Environment> env;
  FakeKeyboard* keyboard;
  RecordingSound* sound;
  FixedClock* clock;
  RecordingStarter* starter;
  RecordingRenderer* renderer;
};

}  // namespace pb::test
