// The "done with this record?" question of the single-record form programs.
#include "forms/confirm_record_done.h"

#include <algorithm>
#include <string>

#include "forms/form_engine.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"

namespace pb {

// Asks in a loop until the field editor returns Y or N, and turns N into a reject status for the
// engine. A record already marked completed skips the question and leaves the screen alone.
bool ConfirmRecordDone(FormEngine& engine) {
  if (engine.completedFlag) return true;
  ProgramContext& ctx = engine.ctx;
  ClearMessageLines(ctx);
  SetNormalColours(ctx);
  ctx.messageText = std::string(kRecordDoneQuestion);
  ShowMessageAtCursor(ctx);
  const int length = static_cast<int>(kRecordDoneQuestion.size());
  // With the question's 32 characters this is (80 - 32) / 2 + 32 + 1 = 57, the column after a
  // centred question.
  const int column = std::min(80, (80 - length) / 2 + length + 1);
  std::string answer;
  for (;;) {
    // Set up anew on every pass, since RunFieldEditor ends the answer mode and the last answer may
    // have replaced the "Y".
    engine.SetUpAnswerField(25, column, "Y");
    engine.insertMode = true;
    engine.RunFieldEditor();
    engine.insertMode = false;
    if (engine.editResult == kEditEscape) continue;
    answer = engine.editValue.substr(0, 1);
    if (answer == "Y" || answer == "N") break;
    ctx.env.sound->Beep();
  }
  ctx.messageText.clear();
  ClearMessageLines(ctx);
  if (answer == "N") {
    engine.statusWord = kReject;
    return false;
  }
  return true;
}

}  // namespace pb
