// The "done with this record" question of the completion hooks.
#include "forms/confirm_record_done.h"

#include <algorithm>

#include "forms/form_engine.h"
#include "frame/screen_services.h"

namespace pb {

void ConfirmRecordDone(FormEngine& engine) {
  if (engine.completedFlag) return;
  ProgramContext& ctx = engine.ctx;
  ClearMessageLines(ctx);
  SetNormalColours(ctx);
  ctx.messageText = kRecordDoneQuestion;
  ctx.screen.cursor().row = 25;
  ShowMessageAtCursor(ctx);
  const int length = static_cast<int>(kRecordDoneQuestion.size());
  const int column = std::min(80, (80 - length) / 2 + length + 1);
  std::string answer;
  for (;;) {
    engine.SetUpAnswerField(25, column, "Y");
    engine.insertMode = true;
    engine.RunFieldEditor();
    engine.insertMode = false;
    if (engine.editResult != kEditDone) continue;
    answer = engine.editValue.substr(0, 1);
    if (answer == "Y" || answer == "N") break;
    ctx.env.sound->Beep();
  }
  ctx.messageText.clear();
  ClearMessageLines(ctx);
  SetNormalColours(ctx);
  if (answer == "N") engine.statusWord = kReject;
}

}  // namespace pb
