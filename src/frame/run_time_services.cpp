// The run-time module services drawn on the virtual screen.
#include "frame/run_time_services.h"

#include <algorithm>
#include <vector>

#include "frame/operator_profile.h"
#include "frame/program_context.h"
#include "frame/run_presentation.h"
#include "frame/text_wrap.h"
#include "platform/files/data_path.h"

namespace pb {

namespace {

// Draws the run-time services on the context's virtual screen and hands out file numbers and
// operator file names. The drawing functions only change the virtual screen; ReadKeystroke is the
// one place here that presents it, so a picture must be complete before a key is awaited.
// ReportRunTimeError builds on the others: it saves the screen, draws a frame, waits for a key and
// puts the screen back. The file services work on the handover block and the name they are given,
// not on the screen.
constexpr uint8_t kBoxTopLeft = 201, kBoxTopRight = 187, kBoxBottomLeft = 200,
                  kBoxBottomRight = 188, kBoxHorizontal = 205, kBoxVertical = 186;

// The error window: white on red, rows 8 to 17, columns 11 to 70; its texts
// on rows 9 to 15, the prompt on row 16.
constexpr int kErrorTop = 8, kErrorLeft = 11, kErrorWidth = 60, kErrorHeight = 10;
// Ten rows less the two frame rows and the prompt row leave seven for texts.
constexpr int kErrorRows = kErrorHeight - 3;
constexpr int kErrorForeground = 15, kErrorBackground = 4;

// Callers that centre a text cut it first, so that the width minus size() cannot wrap round as an
// unsigned number.
std::string Cut(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

}  // namespace

// The cursor is copied apart from the cells, because the ScreenBuffer keeps only characters and
// attributes and the window hides the cursor. Saving has to come before the frame is drawn, or the
// window itself would be put back.
void ReportRunTimeError(ProgramContext& ctx, const RunTimeError& error) {
  VirtualScreen& screen = ctx.screen;
  const Cursor cursor = screen.cursor();
  ctx.screenBuffer.Save(ScreenBuffer::kErrorWindowElement, screen);

  DrawWindowFrame(ctx, kErrorForeground, kErrorBackground, kErrorTop, kErrorLeft, kErrorWidth,
                  kErrorHeight);
  std::vector<std::string> lines;
  lines.push_back("Run-time error " + std::to_string(error.number()) + ": " +
                  DescribeRunTimeError(error.number()));
  if (!error.detail().empty()) lines.push_back(error.detail());
  lines.push_back("Program " +
                  (ctx.env.programName.empty() ? std::string("(unknown)") : ctx.env.programName));
  const FileContext& file = error.file();
  // Errors that carry no file name get no file line, which leaves more rows for the others.
  if (!file.fileName.empty()) {
    lines.push_back("File " + file.fileName + "  Operation " + std::to_string(file.operation) +
                    "  Status " + std::to_string(file.status) + "/" +
                    std::to_string(file.secondaryStatus));
  }
  lines.push_back("Operator " + ctx.profile.operatorCode);
  const uint8_t attribute = Attribute(kErrorForeground, kErrorBackground);
  // Each text is wrapped within the window (a word cut at the edge gets its
  // "-" inside too); the rows between the frame and the prompt hold them.
  const int inner = kErrorWidth - 4;
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    // Wrapping at 55 leaves room for the "-" of a cut word, which makes 56 characters, columns 13
    // to 68. Only a text that overflows its lines can be longer, and Cut shortens that one.
    for (std::string& part : WrapText(line, kErrorRows, inner - 1).lines) {
      rows.push_back(Cut(std::move(part), size_t(inner)));
    }
  }
  int row = kErrorTop + 1;
  for (const std::string& text : rows) {
    // Texts beyond row 15 are dropped so that the prompt row and the frame stay whole.
    if (row > kErrorTop + kErrorRows) break;
    screen.Write(row++, kErrorLeft + 2, text, attribute);
  }
  const std::string prompt = "Press any key to continue.";
  screen.Write(kErrorTop + kErrorHeight - 2, kErrorLeft + (kErrorWidth - prompt.size()) / 2, prompt,
               attribute);
  screen.cursor().visible = false;

  ReadKeystroke(ctx);

  ctx.screenBuffer.Restore(ScreenBuffer::kErrorWindowElement, screen);
  screen.cursor() = cursor;
}

// Presenting comes first; otherwise the operator would be asked to answer a screen not yet shown.
std::string ReadKeystroke(ProgramContext& ctx) {
  PresentScreen(ctx);
  return ctx.env.keyboard->Read();
}

// A text of 10 characters starts at column 69 / 2 + 1 = 35. Nothing around it is blanked, so the
// caller clears the row when an older message may be longer.
void DisplayMessage(ProgramContext& ctx, int row, const std::string& text) {
  const std::string shown = Cut(text, 79);
  const int column = static_cast<int>(79 - shown.size()) / 2 + 1;
  ctx.screen.Write(row, column, shown, ctx.currentAttribute);
}

void DrawStandardHeading(ProgramContext& ctx, int foreground, int background, int /*border*/,
                         const std::string& operatorCode) {
  VirtualScreen& screen = ctx.screen;
  const uint8_t attribute = Attribute(foreground, background);
  screen.Write(1, 1, std::string(kScreenColumns, ' '), attribute);
  screen.Write(1, 2, Cut(operatorCode, 3), attribute);
  const std::string title = Cut(ctx.block.programTitle, 60);
  // A title of the full 60 characters covers columns 11 to 70; a date of 8 characters then starts
  // at column 71.
  screen.Write(1, static_cast<int>(kScreenColumns - title.size()) / 2 + 1, title, attribute);
  const std::tm now = ctx.env.clock->Now();
  auto two = [](int v) {
    std::string s = std::to_string(v % 100);
    return s.size() < 2 ? "0" + s : s;
  };
  // tm_mon counts from 0, hence the + 1; tm_year counts from 1900, so 124 is cut to "24" by the
  // remainder in two.
  const std::string date =
      ShownDate(ctx.profile.dateOrder, two(now.tm_mon + 1), two(now.tm_mday), two(now.tm_year));
  screen.Write(1, kScreenColumns - 1 - static_cast<int>(date.size()), date, attribute);
  screen.Write(2, 1, std::string(kScreenColumns, static_cast<char>(kBoxHorizontal)), attribute);
}

void DrawWindowFrame(ProgramContext& ctx, int foreground, int background, int top, int left,
                     int width, int height) {
  // A smaller size would make width - 2 negative, which turns into a huge string length.
  if (width < 2 || height < 2) return;
  VirtualScreen& screen = ctx.screen;
  const uint8_t attribute = Attribute(foreground, background);
  const std::string horizontal(width - 2, static_cast<char>(kBoxHorizontal));
  const std::string inside(width - 2, ' ');
  screen.Write(top, left,
               static_cast<char>(kBoxTopLeft) + horizontal + static_cast<char>(kBoxTopRight),
               attribute);
  for (int r = top + 1; r < top + height - 1; ++r) {
    screen.Write(r, left,
                 static_cast<char>(kBoxVertical) + inside + static_cast<char>(kBoxVertical),
                 attribute);
  }
  screen.Write(top + height - 1, left,
               static_cast<char>(kBoxBottomLeft) + horizontal + static_cast<char>(kBoxBottomRight),
               attribute);
}

// A start below 1 is raised to 1, and any non-zero mark counts as in use. The search does not come
// back to numbers below the start: from 87, with 87 taken, the next one tried is 89. When none is
// free, number keeps its value.
int GetFreeFileNumber(HandoverBlock& block, int16_t& number) {
  for (int n = std::max<int>(number, 1); n < kFileNumberCount; ++n) {
    if (n == kHelpFileNumber || block.fileNumberInUse[n] != 0) continue;
    block.fileNumberInUse[n] = -1;
    number = static_cast<int16_t>(n);
    return 0;
  }
  return 1;
}

// A name without "?" returns before the operator code is looked at, so a bad code matters only
// where it would be used. The name is assigned at the very end and stays unchanged when the error
// is thrown.
void ResolveFileName(std::string& fileName, const std::string& operatorCode) {
  if (fileName.find('?') == std::string::npos) return;
  if (!IsSafeFileName(operatorCode) || operatorCode.find_first_of("?*") != std::string::npos) {
    throw RunTimeError(kBadFileName, "operator code \"" + operatorCode + "\"");
  }
  std::string out;
  for (char c : fileName) {
    if (c == '?') {
      out += operatorCode;
    } else {
      out += c;
    }
  }
  fileName = out;
}

int RegisterSharedFile(const std::string& /*fullFileName*/) {
  return 0;
}

}  // namespace pb
