// The marker's text, its durable writes and the refusal it causes.
#include "utilities/ktclass_marker.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "platform/files/data_path.h"
#include "platform/files/file_copy.h"
#include "platform/files/takeover_journal.h"
#include "platform/files/whole_file.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// Keeps the state of the conversion as a small text file of one word or phrase per line, and shows
// that state to the operator when a start is refused. ConversionMarkerText and
// ParseConversionMarker are inverses, so both depend on the words below and have to change
// together. Writes go through WriteFileDurably, and a converted file and its marker are exchanged
// by a single RunTakeOver call. A failed write or take-over is raised as a RunTimeError with
// kPathFileAccessError, with the reason in its text.
constexpr std::string_view kStepWord = "STEP ";
constexpr std::string_view kFinishedLine = "FINISHED KTCLASS2";
constexpr std::string_view kStoppedLine = "STOPPED";
constexpr std::string_view kDoneWord = "DONE ";
const std::string kNewMarkerName = "KTCLASS.NEW";

// The last character of the program name is the step number: "KTCLASS3" gives "3". An empty name
// gives "?", since size() - 1 would wrap around.
std::string StepNumber(const std::string& program) {
  return program.empty() ? "?" : program.substr(program.size() - 1);
}

}  // namespace

bool ConversionMarker::IsDone(const std::string& file) const {
  return std::find(doneFiles.begin(), doneFiles.end(), file) != doneFiles.end();
}

ConversionMarker StepMarker(const std::string& step, bool stepTwoFinished) {
  ConversionMarker marker;
  marker.step = step;
  marker.stepTwoFinished = stepTwoFinished;
  return marker;
}

// Flags are written only when set. Step KTCLASS3 after a finished step 2, with one file X done,
// reads "STEP KTCLASS3", "FINISHED KTCLASS2", "DONE X".
std::string ConversionMarkerText(const ConversionMarker& marker) {
  std::string text = std::string(kStepWord) + marker.step + "\n";
  if (marker.stepTwoFinished) text += std::string(kFinishedLine) + "\n";
  if (marker.stopped) text += std::string(kStoppedLine) + "\n";
  for (const std::string& file : marker.doneFiles) text += std::string(kDoneWord) + file + "\n";
  return text;
}

// The lines may come in any order, but one unknown line, even an empty one, rejects the whole
// text.
std::optional<ConversionMarker> ParseConversionMarker(const std::string& text) {
  ConversionMarker marker;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(kStepWord)) {
      marker.step = line.substr(kStepWord.size());
    } else if (line == kFinishedLine) {
      marker.stepTwoFinished = true;
    } else if (line == kStoppedLine) {
      marker.stopped = true;
    } else if (line.starts_with(kDoneWord)) {
      marker.doneFiles.push_back(line.substr(kDoneWord.size()));
    } else {
      return std::nullopt;
    }
  }
  // Catches empty text and text without a STEP line too, as step is then still empty.
  if (marker.step != "KTCLASS2" && marker.step != "KTCLASS3") return std::nullopt;
  return marker;
}

std::optional<ConversionMarker> ReadConversionMarker(const std::string& dataPath) {
  const std::optional<std::string> text =
      ReadWholeFile(ResolveInDirectory(dataPath, kConversionMarkerName));
  if (!text) return std::nullopt;
  if (auto marker = ParseConversionMarker(*text)) return marker;
  // Returning nullopt here would mean that no conversion is under way. With stepTwoFinished left
  // false, StepThreeMayRun() is false and the refusal asks for the restore.
  ConversionMarker unknown;
  unknown.step = "KTCLASS2";
  return unknown;
}

void WriteConversionMarker(const std::string& dataPath, const ConversionMarker& marker,
                           const DataFileMode& mode) {
  std::string why;
  if (!WriteFileDurably(ResolveInDirectory(dataPath, kConversionMarkerName),
                        ConversionMarkerText(marker), mode, why)) {
    throw RunTimeError(kPathFileAccessError, why);
  }
}

void TakeOverConvertedFile(const std::string& dataPath, const std::string& copy,
                           const std::string& file, const ConversionMarker& marker,
                           const DataFileMode& mode) {
  std::string why;
  std::vector<TakeOverRename> renames(2);
  renames[0].from = copy;
  renames[0].to = file;
  renames[1].from = kNewMarkerName;
  renames[1].to = kConversionMarkerName;
  // The || fixes the order: the take-over starts only when the new marker's text is on disk under
  // its temporary name.
  if (!WriteFileDurably(ResolveInDirectory(dataPath, kNewMarkerName), ConversionMarkerText(marker),
                        mode, why) ||
      !RunTakeOver(dataPath, renames, mode, why)) {
    throw RunTimeError(kPathFileAccessError, why);
  }
}

void RemoveConversionMarker(const std::string& dataPath) {
  // A marker that is already gone is no error here; the directory sync makes the removal durable.
  std::remove(ResolveInDirectory(dataPath, kConversionMarkerName).c_str());
  std::string why;
  if (!SyncDataDirectory(dataPath, why)) throw RunTimeError(kPathFileAccessError, why);
}

std::vector<std::string> ConversionRefusalLines(const ConversionMarker& marker) {
  const std::string first = "The billing category conversion was interrupted in step " +
                            StepNumber(marker.step) + " (" + marker.step + ").";
  if (marker.StepThreeMayRun()) {
    return {first, "Step 2 had finished: step 3 can be finished now."};
  }
  return {first, "The data must be restored from the copy taken before the conversion."};
}

void ShowConversionRefusal(ProgramContext& ctx, const ConversionMarker& marker,
                           const std::string& prompt) {
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  int row = kRefusalRow;
  for (const std::string& line : ConversionRefusalLines(marker)) {
    ctx.screen.Write(row, 1, line, ctx.currentAttribute);
    row += 2;
  }
  ctx.messageText = prompt;
  ClearAndShowMessage(ctx);
  // Keys typed before the prompt appeared are dropped, so they cannot answer it.
  FlushKeyboard(ctx);
}

}  // namespace pb
