// Record maintenance: the form program's life (set-up, files, form, the main
// command bar or the direct change of the first record, the exit), the main
// bar's commands, the found-record bar and the Add command.
#include <cctype>

#include "data/file_manager_call.h"
#include "forms/form_engine.h"
#include "frame/operator_profile.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"

namespace pb {

namespace {

const std::vector<std::string> kRecordBarHelp = {
    "change this record",
    "delete this record, after confirmation",
    "search for and display the next matching record",
    "search for and display a previous matching record",
    "display the next record in the file",
    "display the previous record in the file",
    "return to the previous screen",
    "get information about this program",
};
const std::vector<std::string> kMainBarHelp = {
    "ADD a new record to this file",
    "SEARCH for an existing record, to then be changed or deleted",
    "return to the previous operation",
    "get information about this program",
    "view the next page of this data record, if another exists",
    "view the previous page of this data record, if another exists",
};

std::string Extended(int code) {
  // An extended key is two characters, a zero byte and the scan code. The count constructor is
  // needed because a "\0" literal would give an empty string.
  return std::string(1, '\0') + static_cast<char>(code);
}

// These stand above the two key tables because the tables copy them while the file's constants are
// initialised from top to bottom.
const std::string kF1 = Extended(59), kF2 = Extended(60), kF3 = Extended(61), kF4 = Extended(62),
                  kF5 = Extended(63), kF6 = Extended(64), kF7 = Extended(65), kF8 = Extended(66),
                  kEnd = Extended(79), kPgUp = Extended(73), kPgDn = Extended(81),
                  kIns = Extended(82), kDel = Extended(83);

// The key each command letter of a bar stands for.
using CommandKeys = std::vector<std::pair<char, std::string>>;
const CommandKeys kMainBarKeys = {{'A', kF1}, {'S', kF4},   {'E', kEscKey},
                                  {'H', "?"}, {'P', kPgUp}, {'N', kPgDn}};
// 'P' is left out: it belongs to two words of this bar, and RunFoundRecordBar settles it from the
// highlight.
const CommandKeys kRecordBarKeys = {{'C', kF2}, {'D', kF3},     {'S', kF5},
                                    {'N', kF7}, {'E', kEscKey}, {'H', "?"}};

// The key a chosen command letter stands for; key itself for any other.
std::string KeyForCommand(char letter, const CommandKeys& keys, const std::string& key) {
  // The '\0' that ChosenCommand gives for function keys matches no entry, so those keys come back
  // unchanged.
  for (const auto& [commandLetter, commandKey] : keys) {
    if (commandLetter == letter) return commandKey;
  }
  return key;
}

char Upper(const std::string& key) {
  // Extended keys have two characters and give '\0', so they never pass for a typed letter. The
  // cast keeps characters above 127 from reaching toupper as negative numbers.
  return key.size() == 1 ? static_cast<char>(std::toupper(static_cast<uint8_t>(key[0]))) : '\0';
}

// Whether key is one of the two pop-up tool keys the operator profile names
// (a zero byte names none).
bool IsPopUpKey(const std::string& profile, const std::string& key) {
  for (int position : {175, 176}) {
    const int code = ProfileByte(profile, position);
    if (code != 0 && key == Extended(code)) return true;
  }
  return false;
}

}  // namespace

FormEngine::FormEngine(ProgramContext& context, DataContext& dataContext,
                       const FormDefinition& definition, ProgramHooks& programHooks)
    : ctx(context), data(dataContext), form(definition), hooks(programHooks) {
  // The value tables exist before the form is loaded, so that the open hook
  // can put values into them.
  const int count = std::max(0, std::min(definition.fieldCount, kMaxFormFields));
  fieldValue.assign(size_t(count) + 1, std::string());
  previousValue.assign(size_t(count) + 1, std::string());
  searchCriterion.assign(size_t(count) + 1, std::string());
  // The declared count and the number of entries may differ, so the loop stops at the smaller:
  // with fieldCount 5 and three entries, values 4 and 5 stay empty strings.
  for (int i = 1; i <= count && size_t(i) <= definition.fields.size(); ++i) {
    fieldValue[size_t(i)] = FitToWidth("", definition.fields[size_t(i) - 1].length);
  }
}

void FormEngine::LoadFormDefinition() {
  // The qualifier is needed because the plain name would find this member function, which takes no
  // arguments. The engine itself is passed as the FormTables to fill.
  pb::LoadFormDefinition(form, *this,
                         FormLoadSettings{ctx.block, ctx.startDate, ctx.profile.dateOrder});
}

void FormEngine::CallMain(int16_t operation) {
  data.call.operation = operation;
  data.call.keyNumber = 0;
  hooks.CallMainFile(*this);
}

bool FormEngine::HookProceeds(void (ProgramHooks::*hook)(FormEngine&)) {
  // Preset, so that a hook which leaves statusWord alone counts as proceeding. Only Reject stops
  // the caller; RejectSilently passes.
  statusWord = kProceed;
  (hooks.*hook)(*this);
  return statusWord != kReject;
}

// Each step runs only while statusWord is still Proceed; a rejected step skips the rest, and both
// paths end in RunFormExit.
void FormEngine::RunFormProgram() {
  InitRecordMaintenance();
  statusWord = kProceed;
  hooks.SetUpProgram(*this);
  if (statusWord == kProceed) OpenFormProgram();
  if (statusWord == kProceed) LoadFormDefinition();
  // Reset before the repeated SetUpProgram, so that a page chosen by the hook there holds for the
  // first drawing.
  currentPage = 0;
  if (statusWord == kProceed && repeatSetUp) hooks.SetUpProgram(*this);
  runFlag_ = statusWord == kProceed;
  if (statusWord == kProceed) {
    if (singleRecordMode) {
      EditSingleRecord();
    } else {
      RunCommandLoop();
    }
  }
  RunFormExit();
}

void FormEngine::RunFormExit() {
  ClearFileStatus();
  DrawProgramScreen(ctx);
  CloseHelpFile();
  hooks.CloseProgramFiles(*this);
  hooks.OnProgramExit(*this);
  data.call.fileName = ctx.block.nextProgram;
  // Tested only after OnProgramExit, which may still change the name.
  if (ctx.block.nextProgram.empty()) return;
  SetNormalColours(ctx);
  ctx.screen.cursor().visible = false;
  ctx.screen.Write(10, 1, kLoadingNextMessage, ctx.currentAttribute);
  ctx.ChainToProgram(ctx.block.nextProgram);
}

void FormEngine::OpenFormProgram() {
  // LoadFormDefinition sets the title as well, but it runs only after the files are open, and this
  // screen is drawn before that.
  ctx.block.programTitle = form.title;
  DrawProgramScreen(ctx);
  SetPromptColours(ctx);
  ctx.screen.cursor().visible = false;
  DisplayMessage(ctx, 10, kOpeningFilesMessage);
  SetNormalColours(ctx);
  statusWord = kProceed;
  hooks.OpenProgramFiles(*this);
}

void FormEngine::InitRecordMaintenance() {
  data.call.operation = kStartUp;
  CallFileManager(data.manager(), data.call, data.lastSearchKey);
  // The editor's first call only prepares it; made here, it does not use up the first real entry.
  RunFieldEditor();
  // One profile mark drives two switches: it turns the blinking off and sets maintenanceFlag.
  const bool marked = ProfileByte(ctx.block.profile, 180) == 'X';
  blinkEnabled_ = !marked;
  maintenanceFlag = marked;
  blinkPhase_ = false;
  recordBarHelp_ = kRecordBarHelp;
  mainBarHelp_ = kMainBarHelp;
}

void FormEngine::ShowMessageRowAndWait(const std::string& text, bool beep) {
  if (beep) ctx.env.sound->Beep();
  ClearMessageLines(ctx);
  DisplayMessage(ctx, 25, text);
  WaitForAnyKey(ctx);
  ClearMessageLines(ctx);
}

std::string FormEngine::ReadBarKey(int16_t selector, const std::string& bar, bool blinking) {
  ClearMessageLines(ctx);
  barSelector_ = selector;
  // ChosenCommand looks keys up in the letters of the bar parsed last, so a bar must be read here
  // before its key is interpreted.
  ParseCommandBar(bar);
  ShowCommandPrompt();
  std::string key;
  while (key.empty()) key = ReadCommandKey(blinking);
  return key;
}

char FormEngine::ChosenCommand(const std::string& key) {
  const char letter = Upper(key);
  // Enter is let through although it is no command letter, since it picks the highlighted word.
  // Any other key outside the bar's letters returns with the prompt lines untouched.
  if ((letter == '\0' || commandLetters_.find(letter) == std::string::npos) && key != kEnterKey) {
    return '\0';
  }
  ClearPromptLines();
  // commandIndex_ counts from 1: on the main bar, Enter at index 2 gives 'S', which kMainBarKeys
  // turns into F4.
  return key == kEnterKey ? commandLetters_[size_t(commandIndex_ - 1)] : letter;
}

void FormEngine::RunCommandLoop() {
  while (runFlag_) {
    // The page is drawn anew in each round, so the commands below only have to set currentPage.
    DrawFormPage();
    std::string key = ReadBarKey(1, kMainCommandBar, true);
    // "0" shares its keypad key with Ins, so the key adds a record with Num Lock on or off.
    if (key == "0" || key == kIns) key = kF1;
    key = KeyForCommand(ChosenCommand(key), kMainBarKeys, key);
    if (key == kF1) {
      ClearPromptLines();
      AddRecords();
      currentPage = 0;
    } else if (key == kF4) {
      // The found-record bar moves the same commandIndex_, so the main bar's highlight is put back
      // after the search.
      const int16_t kept = commandIndex_;
      ClearPromptLines();
      SearchRecords();
      currentPage = 0;
      commandIndex_ = kept;
    } else if (key == kF8) {
      ClearPromptLines();
      SearchRecords();
      currentPage = 0;
    } else if (key == "?" || key == kEnd) {
      ClearPromptLines();
      generalHelp = true;
      ShowFieldHelp();
      currentPage = 0;
    } else if (IsPopUpKey(ctx.block.profile, key)) {
      ClearPromptLines();
      PopUpTool("", key);
    } else if (key == kEscKey) {
      ClearPromptLines();
      runFlag_ = false;
    } else if (key == kPgDn) {
      ClearPromptLines();
      // Paging wraps round: with lastPageIndex 2 the pages go 0, 1, 2, 0, and a one-page form
      // stays on 0.
      currentPage = currentPage >= lastPageIndex ? 0 : int16_t(currentPage + 1);
    } else if (key == kPgUp) {
      ClearPromptLines();
      currentPage = currentPage <= 0 ? lastPageIndex : int16_t(currentPage - 1);
    } else {
      ctx.env.sound->Beep();
      FlushKeyboard(ctx);
    }
  }
}

void FormEngine::RunFoundRecordBar() {
  // Whatever changes currentMode ends the loop; Esc does so by setting NoMode.
  while (currentMode == kSearchMode) {
    RedisplayFields();
    std::string key = ReadBarKey(0, kRecordCommandBar, false);
    // "." shares its keypad key with Del, as "0" does with Ins on the main bar.
    if (key == "." || key == kDel) key = kF3;
    const char chosen = ChosenCommand(key);
    // Counted along the bar (Chg, Del, Srch nxt, prv, nxt, prv), the two words are numbers 4 and
    // 6. With the highlight elsewhere a typed P stays as it is and ends in the beep.
    if (chosen == 'P') {
      // The one letter of both "prv" words: the highlighted word decides.
      if (commandIndex_ == 4) key = kF6;
      if (commandIndex_ == 6) key = kF8;
    } else {
      key = KeyForCommand(chosen, kRecordBarKeys, key);
    }
    if (key == kF2) {
      ClearPromptLines();
      ChangeRecord();
      // The top of the loop shows only field values again, so going back to the first page needs
      // its text drawn here.
      if (currentPage != 0) {
        currentPage = 0;
        DrawFormPage();
      }
    } else if (key == kF3) {
      ClearPromptLines();
      DeleteRecord();
    } else if (key == kF5 || key == kF6) {
      ClearPromptLines();
      // browseMode_ separates the matching records of the search (F5, F6) from the file's
      // neighbouring records (F7, F8); direction 2 is next, 3 previous.
      browseMode_ = false;
      browseDirection_ = key == kF5 ? 2 : 3;
      BrowseRecords();
    } else if (key == kF7 || key == kF8) {
      ClearPromptLines();
      browseMode_ = true;
      browseDirection_ = key == kF7 ? 2 : 3;
      BrowseRecords();
    } else if (key == "?" || key == kEnd) {
      ClearPromptLines();
      generalHelp = true;
      ShowFieldHelp();
      DrawFormPage();
    } else if (IsPopUpKey(ctx.block.profile, key)) {
      ClearPromptLines();
      PopUpTool("", key);
    } else if (key == kEscKey) {
      ClearPromptLines();
      currentMode = kNoMode;
    } else if (key == kPgUp || key == kPgDn) {
      // RaiseEvent acts only while eventCode is Idle; inside another event the hook could not
      // answer, so the key is dropped.
      if (eventCode != kIdle) continue;
      ClearPromptLines();
      // Refused unless the hook clears it during the event; keyClass, set before the event, tells
      // the hook which way the operator wants to go.
      pageKeyRefused = true;
      keyClass = key == kPgUp ? kKeyPageUp : kKeyPageDown;
      RaiseEvent(kPageKey);
      if (pageKeyRefused) continue;
      if (key == kPgUp) {
        currentPage = currentPage <= 0 ? lastPageIndex : int16_t(currentPage - 1);
      } else {
        currentPage = currentPage >= lastPageIndex ? 0 : int16_t(currentPage + 1);
      }
      DrawFormPage();
    } else {
      ctx.env.sound->Beep();
      FlushKeyboard(ctx);
    }
  }
}

void FormEngine::EditSingleRecord() {
  DrawFormPage();
  CallMain(kReadFirst);
  if (data.call.status != kStatusDone) {
    // When there is no first record to read, a blank one is added and read back, so that the read
    // fills fieldValue. The assign keeps the record's length and only blanks its text.
    mainRecord.assign(mainRecord.size(), ' ');
    CallMain(kAddRecord);
    if (data.call.status == kStatusDone) CallMain(kReadFirst);
  }
  // Without a record even now, nothing is edited and RunFormProgram goes on to the exit.
  if (data.call.status != kStatusDone) return;
  RedisplayFields();
  ChangeRecord();
}

void FormEngine::AddRecords() {
  currentMode = kAddMode;
  while (currentMode == kAddMode) {
    mainRecord.assign(mainRecord.size(), ' ');
    statusWord = kProceed;
    eventCode = kIdle;
    // Called directly with eventCode Idle, which marks a new record. It runs before the defaults,
    // so a value the hook puts into a field with a default is overwritten below.
    hooks.OnFormEvent(*this);
    if (statusWord == kReject) {
      currentMode = kNoMode;
      return;
    }
    for (int i = 1; i <= fieldCount; ++i) {
      const std::string& d = field[i].defaultValue;
      // A field with the keep marker is passed over and carries its value into the next record.
      // Others are filled to width: "AB" in a field of length 4 becomes "AB" and two blanks.
      if (!d.empty() && d != kKeepMarker) fieldValue[i] = FitToWidth(d, field[i].length);
    }
    RedisplayFields();
    entryPrompt = ctx.formHelpText;
    // A rejected record comes back to the entry without the defaults being applied again; only a
    // stored one leaves for the next blank record.
    for (;;) {
      EnterFormFields();
      if (statusWord == kReject) {
        currentMode = kNoMode;
        break;
      }
      ClearFileStatus();
      StoreNewRecord();
      // Clears the status a failed add leaves behind; the outcome itself travels in statusWord.
      ClearFileStatus();
      if (statusWord == kProceed) break;
    }
  }
}

void FormEngine::StoreNewRecord() {
  if (!HookProceeds(&ProgramHooks::ValidateNewRecord)) return;
  CallMain(kAddRecord);
  if (data.call.status != kStatusDone) {
    // Makes AddRecords repeat the entry; with Proceed it would move on to a new record and lose
    // this one.
    statusWord = kReject;
    ShowMessageRowAndWait(kDuplicateMessage, true);
    return;
  }
  RaiseEvent(kRecordAdded);
}

}  // namespace pb
