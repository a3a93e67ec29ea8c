// ReportViewer: the report viewer KVODISPL, which shows the ReportFile
// ("REPORT." + operator code) that a report run wrote for the screen.
//
// Row 1 names the file and where the view stands, rows 2-23 show 22 lines of
// the report (printer codes stripped, page ends as a line across the screen;
// see report_text.h), row 24 the keys and row 25 the search prompt and
// messages. Keys: PgUp/PgDn a page, Up/Down a line, Left/Right ten columns
// (lines are up to 154 characters), Home the start of the report, End its
// last page; F2 asks for a text and finds it from the top line of the view
// on, F3 finds the next one (both ignore case, show the line found and mark
// the match, and go on from the report's start after its end, with a note);
// Esc ends the viewer. A key without a use beeps. A missing or
// empty report file shows a message in place of the report.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/devices.h"
#include "platform/terminal/virtual_screen.h"
#include "suite/report_text.h"
#include "suite/suite_attributes.h"

namespace pb {

inline constexpr int kViewerLines = 22;
inline constexpr int kViewerStep = 10;  // columns per Left/Right
inline const std::string kViewerHelp =
    "PgUp/PgDn Up/Down Left/Right Home/End   F2=Find  F3=Find next  Esc=Exit";
inline const std::string kFindPrompt = "Find: ";
inline const std::string kSearchWrappedNote = "The search went on from the start of the report.";

class ReportViewer {
 public:
  ReportViewer(VirtualScreen& screen, Keyboard& keyboard, Sound& sound,
               SuiteAttributes attributes = {});

  // Shows the report at reportPath until the operator presses Esc.
  void Run(const std::string& reportPath, const PrinterCodes& codes);

 private:
  struct Match {
    int line = -1;
    int column = 0;
  };

  void Draw();
  void DrawEmpty(const std::string& message);
  void ShowMessage(const std::string& text);
  bool AskSearchText();  // false when the operator left the prompt with Esc
  void Find(int fromLine);
  int MaxTop() const;
  int MaxLeft() const;

  VirtualScreen& screen_;
  Keyboard& keyboard_;
  Sound& sound_;
  SuiteAttributes attributes_;

  std::string name_;
  std::vector<ReportLine> lines_;
  int widest_ = 0;
  int top_ = 0;   // index of the first line shown
  int left_ = 0;  // columns scrolled off to the left
  std::string searchText_;
  Match match_;
  bool messageShown_ = false;
};

}  // namespace pb
