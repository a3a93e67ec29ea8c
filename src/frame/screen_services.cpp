// The screen, message and keyboard routines on the context's virtual screen.
#include "frame/screen_services.h"

#include "frame/program_context.h"
#include "frame/run_time_services.h"

namespace pb {

namespace {
// Builds screens, messages and questions from small steps that share the context. The colour
// routines set currentAttribute, and later writes use whatever is current, so the order of calls
// decides the colours. The cursor likewise carries the row from ClearMessageLines to
// ShowMessageAtCursor. What is drawn reaches the operator when a routine waits for a key through
// ReadKeystroke.
void Use(ProgramContext& ctx, const ColourPair& pair) {
  ctx.currentAttribute = Attribute(pair.foreground, pair.background);
}

// The shape of the cursor, its start and stop line, comes from the handover block each time it is
// shown.
void ShowCursor(ProgramContext& ctx, int row, int column) {
  Cursor& cursor = ctx.screen.cursor();
  cursor.row = row;
  cursor.column = column;
  cursor.visible = true;
  cursor.startLine = ctx.block.cursorStartLine;
  cursor.stopLine = ctx.block.cursorStopLine;
}
}  // namespace

void SetScreenColours(ProgramContext& ctx) {
  Use(ctx, ctx.colours.screen);
}
void SetWindowColours(ProgramContext& ctx) {
  Use(ctx, ctx.colours.window);
}
void SetNormalColours(ProgramContext& ctx) {
  Use(ctx, ctx.colours.normal);
}
void SetMessageColours(ProgramContext& ctx) {
  Use(ctx, ctx.colours.message);
}
void SetPromptColours(ProgramContext& ctx) {
  Use(ctx, ctx.colours.prompt);
}
void SetFieldColours(ProgramContext& ctx) {
  Use(ctx, ctx.colours.field);
}

void ClearScreen(ProgramContext& ctx) {
  SetNormalColours(ctx);
  ctx.screen.Clear(ctx.currentAttribute);
  ctx.screen.cursor().row = 1;
  ctx.screen.cursor().column = 1;
}

void ClearMessageLines(ProgramContext& ctx) {
  SetNormalColours(ctx);
  ctx.screen.Write(24, 1, kBlankLine, ctx.currentAttribute);
  ctx.screen.Write(25, 1, kBlankLine, ctx.currentAttribute);
  ctx.screen.cursor().row = 25;
  ctx.screen.cursor().column = 1;
  // Set last: the blanks above need the normal colours, the message that follows needs these.
  SetMessageColours(ctx);
}

void ShowMessageAtCursor(ProgramContext& ctx) {
  DisplayMessage(ctx, ctx.screen.cursor().row, ctx.messageText);
}

void ClearAndShowMessage(ProgramContext& ctx) {
  ClearMessageLines(ctx);
  ShowMessageAtCursor(ctx);
}

void ShowMessageAndWait(ProgramContext& ctx) {
  ClearAndShowMessage(ctx);
  // Drops keys typed ahead, which could otherwise dismiss the message before it was read.
  FlushKeyboard(ctx);
  WaitForEnterOrEscape(ctx);
  ClearMessageLines(ctx);
}

void WaitForAnyKey(ProgramContext& ctx) {
  ctx.keyText = ReadKeystroke(ctx);
}

void FlushKeyboard(ProgramContext& ctx) {
  ctx.env.keyboard->Flush();
}

void WaitForEnterOrEscape(ProgramContext& ctx) {
  for (;;) {
    WaitForAnyKey(ctx);
    if (ctx.keyText == kEnterKey || ctx.keyText == kEscKey) return;
    ctx.env.sound->Beep();
  }
}

void DrawProgramScreen(ProgramContext& ctx) {
  ClearScreen(ctx);
  DrawStandardHeading(ctx, ctx.colours.screen.foreground, ctx.colours.screen.background,
                      ctx.colours.screenBorder, ctx.profile.operatorCode);
}

void ClearToEndOfWorkArea(ProgramContext& ctx) {
  const Cursor cursor = ctx.screen.cursor();
  // From row 23, column 1 this gives 80 * 2 - 1 = 159: all of row 23 and 79 columns of row 24. On
  // row 25 the count is negative and nothing is written.
  const int count = kScreenColumns * (25 - cursor.row) - cursor.column;
  if (count > 0) {
    ctx.screen.Write(cursor.row, cursor.column, std::string(count, ' '), ctx.currentAttribute);
  }
  ctx.screen.cursor() = cursor;
}

void ReserveFileNumber(ProgramContext& ctx) {
  // workNumber is both the start of the search and the result, so callers set it beforehand.
  if (GetFreeFileNumber(ctx.block, ctx.workNumber) != 0) {
    throw RunTimeError(kNoFreeFileNumber);
  }
}

// Overwrites messageText, so a message held there must be shown before; the default in keyText is
// kept.
void AskYesNo(ProgramContext& ctx) {
  ctx.messageText = "YN";
  AskChoice(ctx);
}

void AskChoice(ProgramContext& ctx) {
  const std::string letters = ctx.messageText;
  const int row = ctx.screen.cursor().row;
  const int column = ctx.screen.cursor().column;
  std::string choice = ctx.keyText;
  FlushKeyboard(ctx);

  std::string question = " ( ";
  for (size_t i = 0; i < letters.size(); ++i) {
    if (i > 0) question += '/';
    question += letters[i];
  }
  question += " ) ";
  ctx.screen.Write(row, column, question + choice, ctx.currentAttribute);
  // The brackets with their blanks take 6 columns, n letters and their slashes 2n - 1, together 2n
  // + 5. For "YN" asked at column 1 the answer stands at column 10, where the default was just
  // written.
  const int answerColumn = column + 2 * static_cast<int>(letters.size()) + 5;

  std::string answer;
  // Enter without a default leaves answer empty, so the loop goes on without a beep.
  while (answer.empty()) {
    ShowCursor(ctx, row, answerColumn);
    std::string key = ReadKeystroke(ctx);
    ctx.screen.cursor().visible = false;
    // Keys are compared as capitals, so the letters in messageText must be capitals to be chosen.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
    if (key.size() == 1 && key[0] != '\0' && letters.find(key[0]) != std::string::npos) {
      choice = key;
      ctx.screen.Write(row, answerColumn, choice, ctx.currentAttribute);
    } else if (key == kEnterKey) {
      answer = choice;
    } else {
      ctx.env.sound->Beep();
    }
  }
  ctx.keyText = choice;
  const size_t position = letters.find(choice);
  // A default that is not among the letters can still be confirmed with Enter; its position is
  // then 0.
  ctx.workNumber = static_cast<int16_t>(position == std::string::npos ? 0 : position + 1);
}

}  // namespace pb
