// The screen, message and keyboard routines every program uses on the 80x25
// screen: colours from the profile, the two message rows 24 and 25, waits for
// keys, the standard program screen, the letter-choice question and the
// reservation of a free file number.
//
// They work through the shared variables of the context: messageText (the
// message, or the letters of AskChoice), keyText (the last key; the default
// and the result of AskChoice) and workNumber (in and out of
// ReserveFileNumber; the position AskChoice returns).
#pragma once

namespace pb {

class ProgramContext;

void SetScreenColours(ProgramContext& ctx);
void SetWindowColours(ProgramContext& ctx);
void SetNormalColours(ProgramContext& ctx);
void SetMessageColours(ProgramContext& ctx);
void SetPromptColours(ProgramContext& ctx);
void SetFieldColours(ProgramContext& ctx);

// Normal colours, then the whole screen blank with the cursor at the top.
void ClearScreen(ProgramContext& ctx);

// Normal colours; 79 blanks at rows 24 and 25 (column 80 is never written);
// cursor to row 25 column 1; message colours.
void ClearMessageLines(ProgramContext& ctx);

// messageText on the row that holds the cursor.
void ShowMessageAtCursor(ProgramContext& ctx);

// ClearMessageLines, then ShowMessageAtCursor (so the message is on row 25).
void ClearAndShowMessage(ProgramContext& ctx);

// ClearAndShowMessage, FlushKeyboard, WaitForEnterOrEscape, ClearMessageLines.
void ShowMessageAndWait(ProgramContext& ctx);

// Waits for a key and leaves it in keyText.
void WaitForAnyKey(ProgramContext& ctx);

// Drops every key that is waiting.
void FlushKeyboard(ProgramContext& ctx);

// Waits until the key is Enter or Esc, beeping for every other key; the key
// stays in keyText.
void WaitForEnterOrEscape(ProgramContext& ctx);

// ClearScreen, then the standard heading in the screen colours with the
// operator code (the caller sets programTitle first).
void DrawProgramScreen(ProgramContext& ctx);

// Blanks from the cursor up to column 79 of row 24 and puts the cursor back.
void ClearToEndOfWorkArea(ProgramContext& ctx);

// A free file number from workNumber on, left in workNumber; error 246 when
// none is free.
void ReserveFileNumber(ProgramContext& ctx);

// AskChoice with the letters "YN".
void AskYesNo(ProgramContext& ctx);

// Asks at the cursor for one of the letters in messageText, offering the
// default in keyText: the row reads " ( Y/N ) N". Letters (upper-cased)
// replace the default, Enter confirms a non-empty default, any other key
// beeps. Then keyText holds the letter and workNumber its 1-based position.
void AskChoice(ProgramContext& ctx);

}  // namespace pb
