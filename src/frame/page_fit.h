// The page state of a report that fills its pages block by block, and the
// page-fit routine that starts a new page when the next block does not fit.
//
// A block (a section, a totals block, a line) sets blockLines to the number
// of lines it is about to print, calls FitOnPage, prints, and adds its lines
// to linesUsed. The program's PrintPageHeading starts the page (form feed,
// heading) and sets linesUsed to the lines it printed; pageNumber counts the
// pages of the current job (0 before its first page).
#pragma once

namespace pb {

class Program;
class ProgramContext;

inline constexpr int kReportPageLength = 60;

struct PageState {
  int pageLength = kReportPageLength;
  int linesUsed = 0;
  int blockLines = 1;
  int pageNumber = 0;
};

// True when the block of blockLines lines does not fit below linesUsed.
inline bool NeedsNewPage(const PageState& page) {
  return page.pageLength < page.blockLines + page.linesUsed;
}

// Calls the program's PrintPageHeading when the block does not fit.
void FitOnPage(ProgramContext& ctx, Program& program, const PageState& page);

}  // namespace pb
