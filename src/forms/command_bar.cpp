// The command bars of record maintenance: the bar's words on row 24 with the
// highlighted word in the field colours, the description of the highlighted
// word on row 25, and the idle blinking of the main bar.
//
// Tab, Space and Right move the highlight to the next word, Backspace, Left
// and Shift-Tab to the previous one (both wrap round); such a key is used up
// by the move. The main bar waits for a key at most a little over 7 seconds
// at a time; each wait that passes without a key flips the blink phase.
#include <cctype>

#include "forms/form_engine.h"
#include "frame/run_presentation.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"

namespace pb {

namespace {
constexpr int kBlinkWaitMilliseconds = 7001;
constexpr int kScanLeft = 75, kScanRight = 77, kScanShiftTab = 15;
constexpr uint8_t kBlinkingYellowOnBlack = 0x80 | 14;
}  // namespace

void FormEngine::ParseCommandBar(const std::string& bar) {
  commandWords_.clear();
  commandLetters_.clear();
  for (size_t at = bar.find('{'); at != std::string::npos; at = bar.find('{', at + 1)) {
    const size_t end = bar.find('}', at);
    if (end == std::string::npos) break;
    const std::string word = bar.substr(at + 1, end - at - 1);
    commandWords_.push_back(word);
    commandLetters_ +=
        static_cast<char>(std::toupper(static_cast<uint8_t>(word.empty() ? ' ' : word[0])));
  }
  barText_ = bar;
  if (commandIndex_ < 1) commandIndex_ = 1;
  if (commandIndex_ > static_cast<int16_t>(commandWords_.size())) {
    commandIndex_ = static_cast<int16_t>(commandWords_.size());
  }
  DrawCommandBar();
}

void FormEngine::DrawCommandBar() {
  SetNormalColours(ctx);
  ctx.screen.Write(24, 1, std::string(kScreenColumns, ' '), ctx.currentAttribute);
  const uint8_t normal = ctx.currentAttribute;
  const uint8_t highlight = Attribute(ctx.colours.field.foreground, ctx.colours.field.background);
  int column = 1;
  int word = 0;
  bool inWord = false;
  for (char c : barText_) {
    if (c == '{') {
      inWord = true;
      ++word;
      continue;
    }
    if (c == '}') {
      inWord = false;
      continue;
    }
    if (column > kScreenColumns) break;
    ctx.screen.Write(24, column, std::string(1, c),
                     inWord && word == commandIndex_ ? highlight : normal);
    ++column;
  }
}

void FormEngine::ShowCommandPrompt() {
  const std::vector<std::string>& help = barSelector_ == 0 ? recordBarHelp_ : mainBarHelp_;
  const size_t index = static_cast<size_t>(commandIndex_ > 0 ? commandIndex_ - 1 : 0);
  const std::string description = index < help.size() ? help[index] : std::string();
  SetFieldColours(ctx);
  ctx.screen.Write(25, 1, FitToWidth("Press <Enter> to " + description + ".", kScreenColumns),
                   ctx.currentAttribute);
  SetNormalColours(ctx);
}

void FormEngine::ShowBlinkPhase() {
  if (!blinkPhase_) {
    ShowCommandPrompt();
    return;
  }
  std::string pointer(4, static_cast<char>(196));
  pointer += static_cast<char>(16);
  ctx.screen.Write(25, 1, pointer, kBlinkingYellowOnBlack);
  SetFieldColours(ctx);
  ctx.screen.Write(25, 6, FitToWidth(kMovementHint, kScreenColumns - 5), ctx.currentAttribute);
  SetNormalColours(ctx);
}

void FormEngine::ClearPromptLines() {
  SetNormalColours(ctx);
  ctx.screen.Write(24, 1, std::string(kScreenColumns, ' '), ctx.currentAttribute);
  ctx.screen.Write(25, 1, std::string(kScreenColumns, ' '), ctx.currentAttribute);
  blinkEnabled_ = false;
}

void FormEngine::MoveCommandHighlight(std::string& key) {
  const int16_t count = static_cast<int16_t>(commandWords_.size());
  if (count == 0) return;
  const bool extended = key.size() == 2 && key[0] == '\0';
  const int code = extended ? static_cast<uint8_t>(key[1]) : -1;
  int step = 0;
  if (key == "\t" || key == " " || code == kScanRight) step = 1;
  if (key == "\b" || code == kScanLeft || code == kScanShiftTab) step = -1;
  if (step == 0) return;
  commandIndex_ = static_cast<int16_t>((commandIndex_ - 1 + step + count) % count + 1);
  blinkEnabled_ = !maintenanceFlag;
  key.clear();
  DrawCommandBar();
}

std::string FormEngine::ReadCommandKey(bool blinking) {
  std::string key;
  if (blinking) {
    for (;;) {
      PresentScreen(ctx);
      std::optional<std::string> read = ctx.env.keyboard->ReadWithin(kBlinkWaitMilliseconds);
      if (read) {
        key = *read;
        break;
      }
      if (blinkEnabled_) {
        blinkPhase_ = !blinkPhase_;
        ShowBlinkPhase();
      }
    }
  } else {
    key = ReadKeystroke(ctx);
  }
  ctx.keyText = key;
  RaiseEvent(kCommandKey);
  key = ctx.keyText;
  if (key.empty()) return key;
  const std::string remembered = key;
  MoveCommandHighlight(key);
  if (remembered.size() == 1 &&
      commandLetters_.find(static_cast<char>(std::toupper(static_cast<uint8_t>(remembered[0])))) !=
          std::string::npos) {
    key = remembered;
  }
  ShowCommandPrompt();
  return key;
}

}  // namespace pb
