// The help, list and pop-up windows of the field editor, and the help file.
//
// Help window: general help (the help file's general section) when asked
// from a command bar; from a field, the question "Press <1> for general
// information or <2> for field information." first, then the general help
// or the field's own help with its bounds. A field whose program named a
// lookup file gets the lookup list instead. The window closes with Esc or
// Enter; PgUp and PgDn page through a long text. Help is shown for field
// numbers up to 200 (a higher field shows field 200's help).
//
// List window: the records of the lookup file whose key 0 begins with
// lookupKey1 and whose rest of the key lies within lookupKey2..lookupKey3
// (either bound may be empty), each as the value it gives and the rest of
// the record, or, without a lookup file, the field's allowed values. Up, Down, PgUp, PgDn, Home and
// End move, Enter takes the rest of the key (the allowed value), Esc leaves the value as it was.
//
// Pop-up tool: a small note window holding the field's text; Enter takes
// the (changed) text as the field's value, Esc leaves it.
#include <algorithm>

#include "data/data_file_table.h"
#include "forms/field_editor.h"
#include "forms/form_engine.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "platform/process/session.h"

namespace pb {

namespace {

constexpr int kWindowTop = 4;
constexpr int kWindowLeft = 3;
constexpr int kWindowWidth = 76;
constexpr int kWindowRows = 16;  // text rows inside the frame
constexpr size_t kMaxListItems = 500;
constexpr int kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanEnd = 79, kScanDown = 80,
              kScanPgDn = 81;

std::string Printable(const std::string& bytes, size_t width) {
  std::string shown;
  for (char c : bytes) {
    if (shown.size() >= width) break;
    shown += static_cast<uint8_t>(c) < 32 ? ' ' : c;
  }
  return shown;
}

// A record of the list: the value it gives (the rest of its key), two blanks,
// then the record, less the key when the record begins with it, so that a
// code and its name never run together.
std::string ListLine(const std::string& key, const std::string& value, const std::string& record) {
  const bool keyFirst = !key.empty() && record.compare(0, key.size(), key) == 0;
  return value + "  " + (keyFirst ? record.substr(key.size()) : record);
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// value < bound, numerically when both are digits, else as text.
int CompareKeyPart(const std::string& value, const std::string& bound) {
  std::string v = value, b = bound;
  while (!v.empty() && v.back() == ' ') v.pop_back();
  if (AllDigits(v) && AllDigits(b)) {
    const long long x = std::stoll(v), y = std::stoll(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return v.compare(b);
}

}  // namespace

void FormEngine::OpenHelpFile() {
  helpTried_ = true;
  helpFile_.reset();
  windowResult_ = -1;
  helpFile_ = HelpFile::Open(ctx.block.programName, ctx.block.dataPath, ExecutableDirectory());
}

void FormEngine::CloseHelpFile() {
  helpFile_.reset();
}

void FormEngine::ShowFieldPrompt() {
  SetNormalColours(ctx);
  ctx.screen.Write(25, 1, kBlankLine, ctx.currentAttribute);
  const std::string prompt = helpFile_ ? helpFile_->PromptLine(I) : std::string();
  if (prompt.empty()) return;
  SetMessageColours(ctx);
  ctx.screen.Write(25, 2, prompt.substr(0, 78), ctx.currentAttribute);
  SetNormalColours(ctx);
}

void FormEngine::SetLookupFile(DataFileId id) {
  data.call.fileSlot = data.file(id).fileSlot;
  data.call.fileState = data.file(id).fileState;
  data.call.keyNumber = 0;
}

int FormEngine::FindLookupFile() const {
  if (data.call.fileSlot == 0 && data.call.fileState == 0) return -1;
  for (int id = 0; id < kDataFileCount; ++id) {
    const KeyedFile& f = data.file(static_cast<DataFileId>(id));
    if (f.fileState > 0 && f.fileSlot == data.call.fileSlot && f.fileState == data.call.fileState) {
      return id;
    }
  }
  return -1;
}

void FormEngine::OpenFieldWindow() {
  const Cursor cursor = ctx.screen.cursor();
  ctx.screenBuffer.Save(4001, ctx.screen);
  data.call.fileSlot = 0;
  data.call.fileState = 0;
  windowFieldNumber_ = I;
  const int16_t kept = entryLength;
  hooks.SetUpFieldLookup(*this);
  entryLength = kept;
  if (!lookupHandled) {
    if (!helpTried_) OpenHelpFile();
    if (listRequested_) {
      ShowFieldList();
    } else {
      ShowFieldHelp();
    }
  }
  lookupHandled = false;
  ctx.screenBuffer.Restore(4001, ctx.screen);
  ctx.screenBuffer[4001] = 0;
  ctx.screen.cursor() = cursor;
  if (!answerEdit_ && I >= 1 && I <= fieldCount) {
    fieldValue[I] = FitToWidth(editValue, field[I].length);
    DisplayField();
  }
  windowResult_ = 0;
}

void FormEngine::ShowFieldHelp() {
  if (!helpTried_) OpenHelpFile();
  if (fieldCount >= 1 && (I < 0 || I > fieldCount)) I = 1;
  valueBeforeEdit_ = editValue;
  if (windowFieldNumber_ > kMaxFormFields) windowFieldNumber_ = kMaxFormFields;
  FieldHelpWindow();
  TakeWindowResult();
  windowResult_ = 0;
}

void FormEngine::ShowFieldList() {
  valueBeforeEdit_ = editValue;
  if (windowFieldNumber_ > kMaxFormFields) windowFieldNumber_ = kMaxFormFields;
  FieldListWindow();
  TakeWindowResult();
}

void FormEngine::TakeWindowResult() {
  if (windowResult_ > 0 && windowResult_ < 256) {
    const int number = windowResult_;
    windowResult_ = 0;
    throw RunTimeError(number, "help window");
  }
  if (editValue != valueBeforeEdit_) {
    enteredLength = static_cast<int16_t>(editValue.size());
    editResult = kEditDone;
    keyClass = 0;
  }
}

void FormEngine::ShowTextWindow(const std::vector<std::string>& lines) {
  const int rows = std::max(1, std::min<int>(kWindowRows, static_cast<int>(lines.size())));
  size_t top = 0;
  for (;;) {
    DrawWindowFrame(ctx, ctx.colours.window.foreground, ctx.colours.window.background, kWindowTop,
                    kWindowLeft, kWindowWidth, rows + 2);
    SetWindowColours(ctx);
    for (int r = 0; r < rows && top + size_t(r) < lines.size(); ++r) {
      ctx.screen.Write(kWindowTop + 1 + r, kWindowLeft + 2,
                       Printable(lines[top + size_t(r)], kWindowWidth - 4), ctx.currentAttribute);
    }
    SetNormalColours(ctx);
    const std::string key = ReadKeystroke(ctx);
    if (key == kEscKey || key == kEnterKey) return;
    if (key.size() == 2 && key[0] == '\0' && key[1] == kScanPgDn) {
      if (top + size_t(rows) < lines.size()) top += size_t(rows);
    } else if (key.size() == 2 && key[0] == '\0' && key[1] == kScanPgUp) {
      top = top >= size_t(rows) ? top - size_t(rows) : 0;
    } else {
      ctx.env.sound->Beep();
    }
  }
}

bool FormEngine::ChooseFromList(const std::string& title, const std::vector<std::string>& lines,
                                const std::vector<std::string>& values) {
  if (lines.empty()) {
    ctx.env.sound->Beep();
    return false;
  }
  const int rows = std::min<int>(kWindowRows, static_cast<int>(lines.size()));
  size_t current = 0, top = 0;
  const uint8_t normal = Attribute(ctx.colours.window.foreground, ctx.colours.window.background);
  const uint8_t marked = Attribute(ctx.colours.window.background, ctx.colours.window.foreground);
  for (;;) {
    if (current < top) top = current;
    if (current >= top + size_t(rows)) top = current - size_t(rows) + 1;
    DrawWindowFrame(ctx, ctx.colours.window.foreground, ctx.colours.window.background, kWindowTop,
                    kWindowLeft, kWindowWidth, rows + 2);
    if (!title.empty()) ctx.screen.Write(kWindowTop, kWindowLeft + 2, title, normal);
    for (int r = 0; r < rows && top + size_t(r) < lines.size(); ++r) {
      const size_t item = top + size_t(r);
      std::string text = Printable(lines[item], kWindowWidth - 4);
      text.resize(kWindowWidth - 4, ' ');
      ctx.screen.Write(kWindowTop + 1 + r, kWindowLeft + 2, text,
                       item == current ? marked : normal);
    }
    const std::string key = ReadKeystroke(ctx);
    if (key == kEscKey) return false;
    if (key == kEnterKey) {
      editValue = values[current];
      return true;
    }
    const int code = key.size() == 2 && key[0] == '\0' ? static_cast<uint8_t>(key[1]) : -1;
    const size_t last = lines.size() - 1;
    if (code == kScanDown) {
      if (current < last) ++current;
    } else if (code == kScanUp) {
      if (current > 0) --current;
    } else if (code == kScanPgDn) {
      current = std::min(last, current + size_t(rows));
    } else if (code == kScanPgUp) {
      current = current >= size_t(rows) ? current - size_t(rows) : 0;
    } else if (code == kScanHome) {
      current = 0;
    } else if (code == kScanEnd) {
      current = last;
    } else {
      ctx.env.sound->Beep();
    }
  }
}

void FormEngine::FieldListWindow() {
  std::vector<std::string> lines, values;
  const int width = std::max<int>(1, entryLength);
  const int lookup = FindLookupFile();
  if (lookup >= 0) {
    const auto id = static_cast<DataFileId>(lookup);
    const int16_t keptOperation = data.call.operation;
    const int16_t keptKey = data.call.keyNumber;
    data.call.keyNumber = 0;
    data.call.operation = kReadFirst;
    CallDataFile(data, id);
    while (data.call.status == kStatusDone && lines.size() < kMaxListItems) {
      data.call.operation = kGetBookmark;
      CallDataFile(data, id);
      const std::string key = data.call.keyValue;
      const std::string record = data.buffer(id).bytes();
      const int order = key.compare(0, lookupKey1.size(), lookupKey1);
      if (order > 0) break;  // past every key that begins with lookupKey1
      if (order == 0) {
        const std::string rest = key.substr(lookupKey1.size());
        if ((lookupKey2.empty() || CompareKeyPart(rest, lookupKey2) >= 0) &&
            (lookupKey3.empty() || CompareKeyPart(rest, lookupKey3) <= 0)) {
          lines.push_back(ListLine(key, rest, record));
          values.push_back(FitToWidth(rest, width));
        }
      }
      data.call.operation = kReadNext;
      CallDataFile(data, id);
    }
    data.call.operation = keptOperation;
    data.call.keyNumber = keptKey;
  } else if (I >= 1 && I <= fieldCount) {
    const std::string& list = field[I].allowedLetters;
    for (size_t at = 0; at < list.size();) {
      size_t end = list.find('\0', at);
      if (end == std::string::npos) end = list.size();
      lines.push_back(list.substr(at, end - at));
      values.push_back(list.substr(at, end - at));
      at = end + 1;
    }
  }
  ChooseFromList("", lines, values);
}

void FormEngine::FieldHelpWindow() {
  if (FindLookupFile() >= 0 && !generalHelp) {
    FieldListWindow();
    return;
  }
  bool general = generalHelp;
  generalHelp = false;
  if (!general) {
    SetNormalColours(ctx);
    ctx.screen.Write(25, 1, kBlankLine, ctx.currentAttribute);
    SetPromptColours(ctx);
    DisplayMessage(ctx, 25, ctx.formHelpChoiceText);
    SetNormalColours(ctx);
    for (;;) {
      const std::string key = ReadKeystroke(ctx);
      if (key == kEscKey) return;
      if (key == "1" || key == "2") {
        general = key == "1";
        break;
      }
      ctx.env.sound->Beep();
    }
  }
  std::vector<std::string> lines;
  if (general) {
    if (helpFile_) lines = helpFile_->Lines(0);
  } else {
    const int n = windowFieldNumber_ >= 1 ? windowFieldNumber_ : 1;
    if (helpFile_) lines = helpFile_->Lines(n);
    if (I >= 1 && I <= fieldCount) {
      const FormField& f = field[I];
      auto shown = [](const std::string& s) {
        std::string t;
        for (char c : s) t += c == '\0' ? ' ' : c;
        return t;
      };
      if (!lines.empty()) lines.push_back("");
      if (f.required == 1) lines.push_back("Required.");
      if (f.defaultValue != kKeepMarker &&
          f.defaultValue.find_first_not_of(' ') != std::string::npos) {
        lines.push_back("Default: " + f.defaultValue);
      }
      if (!f.minValue.empty()) lines.push_back("Minimum: " + f.minValue);
      if (f.maxValue != kNoUpperBound) lines.push_back("Maximum: " + f.maxValue);
      if (!f.allowedLetters.empty()) lines.push_back("Allowed: " + shown(f.allowedLetters));
    }
  }
  if (lines.empty()) {
    ctx.env.sound->Beep();
    return;
  }
  ShowTextWindow(lines);
}

void FormEngine::PopUpTool(const std::string& text, const std::string& /*key*/) {
  const Cursor cursor = ctx.screen.cursor();
  ctx.screenBuffer.Save(ScreenBuffer::kErrorWindowElement, ctx.screen);
  DrawWindowFrame(ctx, ctx.colours.window.foreground, ctx.colours.window.background, 10, 9, 62, 3);
  FieldEditRequest request;
  request.length = 58;
  request.row = 11;
  request.column = 11;
  request.attribute = Attribute(ctx.block.entryForeground, ctx.block.entryBackground);
  std::string note = text;
  bool insert = false;
  const FieldEditOutcome out = FieldEditor(ctx, request, note, insert);
  ctx.screenBuffer.Restore(ScreenBuffer::kErrorWindowElement, ctx.screen);
  ctx.screen.cursor() = cursor;
  if (out.editResult == kEditDone && out.keyClass == kKeyNext) {
    editValue = note;
    windowResult_ = -1;
  } else {
    windowResult_ = 0;
  }
}

}  // namespace pb
