// Form page display: the page's text lines under the standard heading, the
// field values at their places, and the saved screens of form pages.
//
// A page's text item k goes on row k + 2; the rows stop at 24, so the lines
// of an overlong page are all written one after the other on row 24. Each
// saved page screen has a place of its own (not the ScreenBuffer's page
// places, which would overlap the help and error windows' places).
#include "forms/form_engine.h"
#include "frame/screen_services.h"

namespace pb {

void FormEngine::DrawFormPage() {
  RaiseEvent(kBeforePageDraw);
  DrawProgramScreen(ctx);
  ctx.screen.cursor().row = 3;
  ctx.screen.cursor().column = 1;

  size_t item = 0;
  int16_t passed = 0;
  while (passed < currentPage && item < form.text.size() && form.text[item] != kEndOfText) {
    if (form.text[item] == kEndOfPage) ++passed;
    ++item;
  }
  SetNormalColours(ctx);
  for (; item < form.text.size(); ++item) {
    const std::string& line = form.text[item];
    if (line == kEndOfPage || line == kEndOfText) break;
    ctx.screen.WriteAtCursor(line, ctx.currentAttribute);
    Cursor& cursor = ctx.screen.cursor();
    if (cursor.row < 24) {
      cursor.row += 1;
      cursor.column = 1;
    }
  }
  ctx.messageText.clear();
  ctx.keyText.clear();
  RaiseEvent(kAfterPageDraw);
}

void FormEngine::RedisplayFields() {
  const int16_t kept = I;
  SetNormalColours(ctx);
  for (I = 1; I <= fieldCount; ++I) {
    if (lastPageIndex <= 0 || field[I].page == currentPage) {
      DisplayField();
      hooks.ShowFieldCompanion(*this);
    }
  }
  I = kept;
}

void FormEngine::DisplayField() {
  if (I < 1 || I > fieldCount) return;
  const FormField& f = field[I];
  if (f.row == 0) return;
  SetFieldColours(ctx);
  ctx.screen.cursor().row = f.row;
  ctx.screen.cursor().column = f.column;
  const bool hidden = f.fieldType == kTextField && f.decimals != 0;
  const std::string shown = hidden ? std::string(static_cast<size_t>(f.length), ' ')
                                   : FitToWidth(fieldValue[I], f.length);
  ctx.screen.WriteAtCursor(shown, ctx.currentAttribute);
  SetNormalColours(ctx);
}

void FormEngine::SaveFormScreen() {
  pageScreens_[currentPage] = ctx.screen.Save();
}

void FormEngine::RestoreFormScreen() {
  const auto it = pageScreens_.find(currentPage);
  if (it != pageScreens_.end()) ctx.screen.Restore(it->second);
}

}  // namespace pb
