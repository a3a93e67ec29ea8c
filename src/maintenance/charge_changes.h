// The trace that the charge-maintenance programs (KTMOVE, KTFLAGS) leave of
// every charge they change: the change stamp in the charge, the before/after
// pair in the operator's entry log PBLOG<operatorCode>, and for time charges
// that feed the time-history module the before/after pair in PBTIMADJ.
//
// The entry log is made on first use from the index dictionary's "PBLOG?"
// entry, which describes the log of every operator. An entry-log record is
// the action letter and the 185-byte charge image (byte 187 is the access
// routine's); a time-adjustment record is the action letter joined to the
// charge image, cut to its 138 bytes. Neither caller tests the status of an
// add: a duplicate key is passed over, a file-manager error is raised by the
// access routine. PBTIMADJ's routine does nothing while time history is not
// installed.
#pragma once

#include <string_view>

#include "data/data_context.h"
#include "data/record.h"

namespace pb {

inline constexpr std::string_view kEntryLogDictionaryName = "PBLOG?";

// Opens CVIDX, builds the definition of "PBLOG?" (error 244 when the
// dictionary has no such entry), creates PBLOG<operatorCode> (left open) and
// closes CVIDX. Answers the status of the create.
int16_t CreateEntryLog(DataContext& data);

// False when FileExists reports the index part dataPath + "PBLOG" +
// operatorCode + ".IDX" missing (the operator's first change).
bool EntryLogExists(const DataContext& data);

// CreateEntryLog when the log does not exist yet, else Open. Answers the
// status of the create or the open.
int16_t OpenOrCreateEntryLog(DataContext& data);

// Adds one entry: `action` (an entry_action letter) and the charge image.
void AddEntryLogRecord(DataContext& data, char action, std::string_view chargeImage);

// Adds the "F" record of `before` and the "T" record of `after` to PBTIMADJ.
void WriteTimeAdjustments(DataContext& data, std::string_view before, std::string_view after);

// The entry-log pair of one change: "F" + before, then "T" + after; then,
// when `timeAdjustments`, the same pair to PBTIMADJ.
void LogChargeChange(DataContext& data, std::string_view before, std::string_view after,
                     bool timeAdjustments);

// changedMonth, changedDay, changedYear := the program's start date;
// changedHour, changedMinute := the hour and minute of the time of day.
void StampChangeTime(ProgramContext& ctx, Record& charge);

}  // namespace pb
