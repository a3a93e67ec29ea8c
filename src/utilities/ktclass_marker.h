// The conversion marker KTCLASS.RUN: while the billing-category conversion is
// changing the data directory, this file says so and which step runs.
//
// KTCLASS2 writes it (durably) before its first change; it says "KTCLASS2"
// until the step's passes have all finished, then that step 2 finished and
// step 3 is next. KTCLASS3 adds each listed file it has converted (each file
// is converted into a copy that replaces it together with the new marker in
// one take-over, so the marker never disagrees with the files) and removes
// the marker once it has installed the new control file and hands over to
// the re-index. A marker that is still there when a step starts means that
// a run was stopped: after a stop in step 2 (or an Esc in either step) the
// data are part converted and must be restored from the copy taken before
// the conversion, which holds no marker; after a stop in step 3, since step
// 2 had finished, step 3 can be finished (KTCLASS1 offers it).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files/data_file_mode.h"

namespace pb {

inline const std::string kConversionMarkerName = "KTCLASS.RUN";

struct ConversionMarker {
  std::string step;                    // the program of the step under way
  bool stepTwoFinished = false;        // step 3 may be run (again)
  bool stopped = false;                // the step was stopped by Esc
  std::vector<std::string> doneFiles;  // listed files step 3 has converted

  // True when step 3 can be started, for the first time or to finish it.
  bool StepThreeMayRun() const { return stepTwoFinished && !stopped; }
  bool IsDone(const std::string& file) const;
};

// The marker of a step that starts (step 3 after step 2 finished).
ConversionMarker StepMarker(const std::string& step, bool stepTwoFinished);

std::string ConversionMarkerText(const ConversionMarker& marker);
std::optional<ConversionMarker> ParseConversionMarker(const std::string& text);

// The marker of the data directory; none when there is none. A marker that
// cannot be read counts as one of a stopped step 2.
std::optional<ConversionMarker> ReadConversionMarker(const std::string& dataPath);

// Writes the marker durably; RunTimeError when it cannot.
void WriteConversionMarker(const std::string& dataPath, const ConversionMarker& marker,
                           const DataFileMode& mode);

// Replaces `file` (a listed file's name) by its converted copy `copy` and
// the marker by `marker`, in one take-over; RunTimeError when it cannot.
void TakeOverConvertedFile(const std::string& dataPath, const std::string& copy,
                           const std::string& file, const ConversionMarker& marker,
                           const DataFileMode& mode);

// Removes the marker (durably).
void RemoveConversionMarker(const std::string& dataPath);

// The two lines that refuse a start while the marker is there.
std::vector<std::string> ConversionRefusalLines(const ConversionMarker& marker);

class ProgramContext;
inline constexpr int kRefusalRow = 10;
inline const std::string kRefusalPrompt = "Press any key to return to the menu.";
inline const std::string kFinishStepThreePrompt =
    "Press <F9> to finish step 3.  Press <Esc> to return to the menu.";

// Shows the refusal lines on the program screen and `prompt` on the message
// rows; the caller waits for the answer.
void ShowConversionRefusal(ProgramContext& ctx, const ConversionMarker& marker,
                           const std::string& prompt);

}  // namespace pb
