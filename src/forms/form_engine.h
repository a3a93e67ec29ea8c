// FormEngine: the form engine of the update programs. It holds the field
// tables of the loaded form and every value the engine shares with the
// program's hooks (ProgramHooks), and runs the parts of a form program:
//
//   field entry      EnterFormFields: the fields one after the other, with
//                    validation, defaults, F9 (completed), F10 (duplicate),
//                    Esc, PgUp/PgDn and the row skip (field_entry.cpp);
//   field editor     RunFieldEditor with the program keys, pop-up, list and
//                    help keys (field_editor.cpp, field_windows.cpp);
//   page display     DrawFormPage, RedisplayFields, DisplayField and the
//                    saved page screens (form_display.cpp);
//   maintenance      RunFormProgram: set-up, files, form, the command loop
//                    of the main bar with Add, or the direct change of the
//                    first record in single-record mode, and the exit
//                    (record_maintenance.cpp, command_bar.cpp);
//   search, change   the found-record bar's commands with the read-back
//   and delete       checks against other workstations (record_search.cpp,
//                    record_update.cpp).
//
// Hooks read and set the public members; everything else is the engine's.
// Screen rows and columns are 1-based; field indexes run 1..fieldCount.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/data_context.h"
#include "forms/form_definition.h"
#include "forms/help_file.h"
#include "forms/program_hooks.h"
#include "frame/program_context.h"

namespace pb {

enum FormMode : int16_t {
  kNoMode = 0,
  kAddMode = 1,
  kChangeMode = 2,
  kSearchMode = 4,
};

enum EditResult : int16_t {
  kEditDone = 0,
  kEditEscape = 1,
  kEditDuplicate = 2,
  kEditContinue = 99,
  kEditSpecialKey = 100,
};

// keyClass after EditResult Done.
enum KeyClass : int16_t {
  kKeyIgnored = -1,
  kKeyNext = 0,       // Enter, Down: the next field
  kKeyUp = 1,         // Up: the previous field
  kKeyBackTab = 2,    // Shift-Tab: the previous field
  kKeyCompleted = 3,  // F9
  kKeyPageDown = 4,   // PgDn
  kKeyPageUp = 5,     // PgUp
  kKeySkipRow = 6,    // Tab: the rest of the row is passed
};

// The command bars and their texts.
inline const std::string kMainCommandBar =
    "<F1>={Add}   <F4>={Search}   <Esc>={Exit}   <?>={Help}   <PgDn>={Nxt pg}   <PgUp>={Prv pg}";
inline const std::string kRecordCommandBar =
    "<F2>={Chg} <F3>={Del} <F5>/<F6>={Srch nxt}/{prv} <F7>/<F8>={nxt}/{prv} <Esc>={Exit}  "
    "<?>={Help}";
inline const std::string kDuplicateMessage =
    "Record already exists.  Duplicates not allowed.  Press <Esc> to continue.";
inline const std::string kSearchPrompt = "Enter search info & press <F9>.";
inline const std::string kSearchingMessage = "Now searching.  Press <Esc> to stop searching.";
inline const std::string kDeleteQuestion = "Should I delete this record? (Y/N)";
inline const std::string kMovementHint = std::string(" Use <Tab>, <Space>, <Backspace>, <") +
                                         '\x1b' + "> or <" + '\x1a' +
                                         "> to change to another command.";
inline const std::string kNotFoundMessage = "Record not found.  Press any key to continue.";
inline const std::string kOpeningFilesMessage = "*** Opening files ***";
inline const std::string kLoadingNextMessage = "Loading next program.";

// A position in the main file: the record number GetBookmark gives and the
// key text it returns. Empty when there is none.
struct Bookmark {
  bool empty = true;
  int32_t position = 0;
  std::string key;
};

class FormEngine : public FormTables {
 public:
  FormEngine(ProgramContext& ctx, DataContext& data, const FormDefinition& form,
             ProgramHooks& hooks);

  ProgramContext& ctx;
  DataContext& data;
  const FormDefinition& form;
  ProgramHooks& hooks;

  // ---- Shared with the hooks --------------------------------------------
  int16_t statusWord = 0;     // HookStatus, also the result of the checks
  int16_t eventCode = kIdle;  // FormEvent while OnFormEvent runs
  int16_t I = 0;              // the field being entered
  int16_t currentMode = kNoMode;
  int16_t keyClass = 0;
  int16_t editResult = kEditContinue;
  int16_t enteredLength = 0;

  bool singleRecordMode = false;  // SetUpProgram: edit the first record directly
  bool repeatSetUp = false;       // SetUpProgram: call it again after the form is loaded
  std::string extraKeys;          // SetUpProgram: scan codes that raise ProgramKey
  int16_t startField = 0;         // the next entry starts here (used once)
  int16_t searchFieldCount = 0;   // PrepareSearch: enter only the first fields
  bool skipFieldOnce = false;     // BeforeField: pass the field once without editing
  bool pageKeyRefused = false;    // PageKey: set FALSE to have the key carried out
  std::string lookupKey1, lookupKey2, lookupKey3;  // SetUpFieldLookup
  bool lookupHandled = false;                      // SetUpFieldLookup
  // The fields that make up the main file's key 0, in key order (set by
  // SetUpProgram; BuildSearchKey builds the key range of a search from
  // them). Empty: searches scan the whole file.
  std::vector<int16_t> searchKeyFields;

  std::string mainRecord;  // the current record of the main file, whole
  bool searchEntry = false;
  std::string entryPrompt;
  bool completedFlag = false;  // F9 was pressed in the entry
  bool entryEscaped = false;   // the entry was left with Esc
  bool insertMode = false;     // the field editor's insert mode
  bool generalHelp = false;
  bool maintenanceFlag = false;  // profile position 180 is "X"

  // The field being edited (RunFieldEditor); the entry loop copies them
  // from the tables, a question sets them with SetUpAnswerField.
  std::string editValue;
  int16_t entryLength = 0;
  int16_t editRow = 0;
  int16_t editColumn = 0;
  int16_t editFieldType = kTextField;
  bool editUpperCase = false;
  bool editHidden = false;

  // ---- Field entry (field_entry.cpp) --------------------------------------
  // Takes the operator through the fields in currentMode; statusWord 1 when
  // left with Esc, else 0 and fieldValue holds the values.
  void EnterFormFields();
  void ShowEntryPrompt();

  // ---- Field editor and windows (field_editor.cpp, field_windows.cpp) ------
  // Edits editValue at (editRow, editColumn); returns with editResult 0, 1
  // or 2. The first call of a program run only makes the editor ready.
  void RunFieldEditor();
  // A one-character upper-case text answer at (row, column) starting as
  // `value`, for the questions asked through RunFieldEditor.
  void SetUpAnswerField(int row, int column, const std::string& value);
  void ShowFieldHelp();
  void ShowFieldList();
  void OpenHelpFile();
  void CloseHelpFile();
  // For SetUpFieldLookup: names the open data file `id` as the lookup file.
  void SetLookupFile(DataFileId id);
  bool helpOpen() const { return helpFile_.has_value(); }

  // ---- Page display (form_display.cpp) ------------------------------------
  void DrawFormPage();
  void RedisplayFields();
  void DisplayField();
  void SaveFormScreen();
  void RestoreFormScreen();

  // ---- Record maintenance (record_maintenance.cpp) -----------------------
  // The form program's whole life, exit included.
  void RunFormProgram();
  // The exit: closes the help file and the program's files and hands over
  // to nextProgram (or ends the program when it is empty).
  void RunFormExit();
  void LoadFormDefinition();
  void ClearFileStatus() { data.call.status = 0; }
  // Raises a FormEvent when eventCode is Idle.
  void RaiseEvent(FormEvent event);

 private:
  friend class FormEngineTest;

  // field_entry.cpp
  void ChooseFirstField();
  void DispatchFieldByType();
  void EditField();
  void CheckFieldValue();
  void CheckFieldRange();
  void CheckFieldText();
  void CheckDateParts();
  void MeasureFreeDecimals();
  void BeepOnFieldError();
  void MoveToNextField();
  void PickNextField();
  void CopyFieldAttributes();
  bool IsEditedType(int16_t field) const;

  // field_editor.cpp / field_windows.cpp
  void HandleSpecialKey();
  void OpenFieldWindow();
  void TakeWindowResult();
  void PopUpTool(const std::string& text, const std::string& key);
  void FieldHelpWindow();
  void FieldListWindow();
  void ShowFieldPrompt();
  int FindLookupFile() const;
  bool ChooseFromList(const std::string& title, const std::vector<std::string>& lines,
                      const std::vector<std::string>& values);
  void ShowTextWindow(const std::vector<std::string>& lines);

  // command_bar.cpp
  void ParseCommandBar(const std::string& bar);
  void DrawCommandBar();
  void MoveCommandHighlight(std::string& key);
  void ShowCommandPrompt();
  void ClearPromptLines();
  std::string ReadCommandKey(bool blinking);
  void ShowBlinkPhase();

  // record_maintenance.cpp
  void OpenFormProgram();
  void InitRecordMaintenance();
  // Shows a command bar and waits for a key on it.
  std::string ReadBarKey(int16_t selector, const std::string& bar, bool blinking);
  // The command letter a key chooses on the bar: the letter typed, or the
  // highlighted word's with Enter ('\0' for any other key). A chosen command
  // clears the prompt lines.
  char ChosenCommand(const std::string& key);
  void RunCommandLoop();
  void RunFoundRecordBar();
  void EditSingleRecord();
  void AddRecords();
  void StoreNewRecord();
  void CallMain(int16_t operation);
  // Runs a program hook with the status set to proceed; false when it rejects.
  bool HookProceeds(void (ProgramHooks::*hook)(FormEngine&));
  void ShowMessageRowAndWait(const std::string& text, bool beep);

  // record_search.cpp
  void SearchRecords();
  void EnterSearchValues();
  void BuildSearchKey();
  void NextSearchStep();
  void ScanForMatch();
  void StepSearch();
  void TestMatch();
  void MatchNonKeyFields();
  void BrowseRecords();
  void SaveBookmark();
  void ReturnToBookmark();
  void ShowRecordConflict(int code);

  // record_update.cpp
  void ChangeRecord();
  void SaveChangedRecord();
  void UpdateRecordInPlace();
  void UpdateRekeyedRecord();
  void CheckRecordUnchanged();
  // CheckRecordUnchanged, and on a conflict shows it and abandons the update.
  bool RecordStillUnchanged();
  void RepositionAfterUpdate();
  void RewriteWithRetry();
  void ResolveUpdateConflict();
  void DeleteRecord();
  void RemoveRecord();

  // Entry state.
  bool editorReady_ = false;
  bool answerEdit_ = false;  // RunFieldEditor edits a question's answer, not field I
  bool helpTried_ = false;
  bool firstEntry_ = true;
  bool skipToNextPage_ = false;
  int16_t skipRowOf_ = 0;
  bool blankRequired_ = false;
  int16_t checkType_ = kTextField;  // the field type for checks
  int16_t decimalsInForce_ = 0;
  std::string valueBeforeEdit_;
  bool listRequested_ = false;
  int16_t windowFieldNumber_ = 0;
  int16_t windowResult_ = 0;
  std::string rememberedDate_;  // MM-DD-YYYY of the last TodayMonth field
  std::string rememberedTime_;  // HH:MM:SS of the last CurrentHour field
  std::optional<HelpFile> helpFile_;
  std::map<int16_t, SavedScreen> pageScreens_;

  // Command bars.
  std::string barText_;
  std::vector<std::string> commandWords_;
  std::string commandLetters_;
  int16_t commandIndex_ = 1;
  int16_t barSelector_ = 1;  // 1 main bar, 0 found-record bar
  bool blinkEnabled_ = false;
  bool blinkPhase_ = false;
  bool runFlag_ = false;
  std::vector<std::string> recordBarHelp_;
  std::vector<std::string> mainBarHelp_;

  // Search, change and delete.
  Bookmark bookmark_, savedBookmark_, neighbourBookmark_;
  std::string keyBeforeChange_;
  std::string recordBeforeChange_;
  int16_t updateOperation_ = 0;
  int16_t searchDirection_ = 5;
  int16_t scanState_ = 0;
  bool browseMode_ = false;
  int16_t browseDirection_ = 2;
  bool matchFlag_ = false;
  std::string searchKeyPrefix_;
  bool stepStarted_ = false;  // NextSearchStep has read a first record
};

}  // namespace pb
