// Record search and browsing on the found-record bar.
//
// BuildSearchKey (the run-time module's part): the key range of a search is
// the leading run of entered key fields (searchKeyFields, in key order) up
// to the first blank one; a key field entered only in part ends the run
// with its entered characters. Every other entered field, key fields after
// the run included, becomes a criterion: its value without surrounding
// blanks, in capitals. Fields outside the run are blanked before the search
// starts, so StartSearch starts at the first key of the range (or at the
// first record when there is no range).
//
// NextSearchStep: a waiting Esc stops the scan; direction 5 reads the first
// record from the search's start, 2 and 3 step forward and backward, 1 and 4
// read the first and the last record (the direction then goes on forward or
// backward).
#include <cctype>

#include "forms/form_engine.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "frame/string_helpers.h"

namespace pb {

namespace {

std::string Capitals(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<uint8_t>(c)));
  return s;
}

}  // namespace

void FormEngine::SearchRecords() {
  currentMode = kSearchMode;
  EnterSearchValues();
  if (statusWord == kReject) return;
  searchDirection_ = 5;
  browseMode_ = false;
  ScanForMatch();
  if (scanState_ == 1) {
    if (currentPage != 0) {
      currentPage = 0;
      DrawFormPage();
    }
    commandIndex_ = 0;
    RunFoundRecordBar();
    return;
  }
  if (scanState_ == 3) return;
  ClearMessageLines(ctx);
  DisplayMessage(ctx, 25, kNotFoundMessage);
  WaitForAnyKey(ctx);
}

void FormEngine::EnterSearchValues() {
  for (int i = 1; i <= fieldCount; ++i) fieldValue[i] = FitToWidth("", field[i].length);
  entryPrompt = kSearchPrompt;
  if (!HookProceeds(&ProgramHooks::PrepareSearch)) return;
  if (searchFieldCount > 0) std::swap(searchFieldCount, fieldCount);
  searchEntry = true;
  EnterFormFields();
  searchEntry = false;
  if (searchFieldCount > 0) {
    fieldCount = searchFieldCount;
    searchFieldCount = 0;
  }
  if (statusWord == kReject) return;
  BuildSearchKey();
  CallMain(kStartSearch);
  statusWord = kProceed;
  hooks.OnSearchStarted(*this);
}

void FormEngine::BuildSearchKey() {
  searchKeyPrefix_.clear();
  std::vector<bool> inRange(size_t(fieldCount) + 1, false);
  for (int16_t k : searchKeyFields) {
    if (k < 1 || k > fieldCount) break;
    const std::string value = FitToWidth(fieldValue[k], field[k].length);
    const size_t last = value.find_last_not_of(' ');
    if (last == std::string::npos) break;
    inRange[size_t(k)] = true;
    if (last + 1 < value.size()) {
      searchKeyPrefix_ += value.substr(0, last + 1);
      break;
    }
    searchKeyPrefix_ += value;
  }
  for (int i = 1; i <= fieldCount; ++i) {
    if (inRange[size_t(i)]) {
      searchCriterion[i].clear();
      continue;
    }
    searchCriterion[i] = Capitals(TrimBlanks(fieldValue[i]));
    fieldValue[i] = FitToWidth("", field[i].length);
  }
}

void FormEngine::NextSearchStep() {
  if (std::optional<std::string> key = ctx.env.keyboard->Poll()) {
    if (*key == kEscKey) {
      scanState_ = 3;
      return;
    }
  }
  switch (searchDirection_) {
    case 5:
      data.call.operation = kReadNext;
      searchDirection_ = 2;
      break;
    case 1:
      data.call.operation = kReadFirst;
      searchDirection_ = 2;
      break;
    case 4:
      data.call.operation = kReadLast;
      searchDirection_ = 3;
      break;
    case 3:
      data.call.operation = kReadPrevious;
      break;
    default:
      data.call.operation = kReadNext;
      break;
  }
}

void FormEngine::ScanForMatch() {
  SetNormalColours(ctx);
  ctx.screen.Write(24, 1, kBlankLine, ctx.currentAttribute);
  SetPromptColours(ctx);
  ctx.screen.Write(24, 2, kSearchingMessage, ctx.currentAttribute);
  SetNormalColours(ctx);
  scanState_ = 0;
  StepSearch();
  while (scanState_ == 0) {
    TestMatch();
    if (matchFlag_) {
      scanState_ = 1;
    } else {
      StepSearch();
    }
  }
}

void FormEngine::StepSearch() {
  NextSearchStep();
  if (scanState_ == 3) return;
  CallMain(data.call.operation);
  if (data.call.status != kStatusDone) scanState_ = 2;
  CallMain(kSearchNext);
  if (!browseMode_ &&
      data.lastSearchKey.compare(0, searchKeyPrefix_.size(), searchKeyPrefix_) != 0) {
    scanState_ = 2;
  }
}

void FormEngine::TestMatch() {
  matchFlag_ = true;
  if (!browseMode_) MatchNonKeyFields();
  if (matchFlag_) {
    statusWord = kProceed;
    hooks.FilterSearchMatch(*this);
    if (statusWord == kReject) matchFlag_ = false;
  }
}

void FormEngine::MatchNonKeyFields() {
  for (int i = 1; i <= fieldCount && matchFlag_; ++i) {
    const std::string& criterion = searchCriterion[i];
    if (criterion.empty() || fieldValue[i] == criterion) continue;
    if (Capitals(fieldValue[i]).find(criterion) == std::string::npos) matchFlag_ = false;
  }
}

void FormEngine::BrowseRecords() {
  SaveBookmark();
  savedBookmark_ = bookmark_;
  searchDirection_ = browseDirection_;
  ScanForMatch();
  if (scanState_ == 2) {
    ShowRecordConflict(browseDirection_ == 2 ? 3 : 4);
    bookmark_ = savedBookmark_;
    ReturnToBookmark();
    if (data.call.status != kStatusDone) scanState_ = 3;
  }
  if (scanState_ == 3) currentMode = kNoMode;
  bookmark_ = Bookmark{};
}

void FormEngine::SaveBookmark() {
  CallMain(kGetBookmark);
  bookmark_ = Bookmark{};
  if (data.call.status != kStatusDone) return;
  bookmark_.empty = false;
  bookmark_.position = data.call.recordCount;
  bookmark_.key = data.call.keyValue;
}

void FormEngine::ReturnToBookmark() {
  if (bookmark_.empty) {
    data.call.status = kStatusEndOrNotFound;
    return;
  }
  data.call.recordCount = bookmark_.position;
  data.call.keyValue = bookmark_.key;
  CallMain(kReadBookmark);
}

void FormEngine::ShowRecordConflict(int code) {
  static const char* const kTexts[] = {
      "",
      "This record was changed at another workstation.  Press any key to continue.",
      "This record was changed or removed at another workstation.  Press any key to continue.",
      "There are no further records forward.  Press any key to continue.",
      "There are no further records backward.  Press any key to continue.",
  };
  const int16_t status = data.call.status;
  ctx.env.sound->Beep();
  ClearMessageLines(ctx);
  DisplayMessage(ctx, 25, kTexts[code >= 1 && code <= 4 ? code : 0]);
  WaitForAnyKey(ctx);
  ClearMessageLines(ctx);
  data.call.status = status;
}

}  // namespace pb
