// Entry log, time adjustments and the change stamp of a changed charge.
#include "maintenance/charge_changes.h"

#include <ctime>
#include <string>

#include "data/data_file_table.h"
#include "data/index_definition.h"
#include "data/records/charge_record.h"
#include "data/records/entry_log_records.h"
#include "frame/dos_services.h"
#include "frame/string_helpers.h"
#include "maintenance/maintenance_files.h"

namespace pb {

namespace {}  // namespace

int16_t CreateEntryLog(DataContext& data) {
  CallDataFile(data, DataFileId::kIndexDictionary, kOpen);
  BuildIndexDefinition(data, std::string(kEntryLogDictionaryName));
  const int16_t status = CallDataFile(data, DataFileId::kEntryLog, kCreateFile);
  CallDataFile(data, DataFileId::kIndexDictionary, kClose);
  return status;
}

bool EntryLogExists(const DataContext& data) {
  return FileExists(data.ctx.block.dataPath + "PBLOG" + data.ctx.profile.operatorCode + ".IDX") !=
         kDosFileNotFound;
}

int16_t OpenOrCreateEntryLog(DataContext& data) {
  if (!EntryLogExists(data)) return CreateEntryLog(data);
  return CallDataFile(data, DataFileId::kEntryLog, kOpen);
}

void AddEntryLogRecord(DataContext& data, char action, std::string_view chargeImage) {
  Record& entry = data.buffer(DataFileId::kEntryLog);
  entry.Set(entry_log::entryAction, std::string(1, action));
  entry.Set(entry_log::chargeImage, chargeImage);
  CallDataFile(data, DataFileId::kEntryLog, kAddRecord);
}

void WriteTimeAdjustments(DataContext& data, std::string_view before, std::string_view after) {
  Record& adjustment = data.buffer(DataFileId::kTimeAdjustment);
  for (const auto& [action, image] : {std::pair{entry_action::kChangedFrom, before},
                                      std::pair{entry_action::kChangedTo, after}}) {
    std::string whole = std::string(1, action) + std::string(image);
    whole.resize(static_cast<size_t>(kTimeAdjustmentRecordLength), ' ');
    adjustment.Assign(whole);
    CallDataFile(data, DataFileId::kTimeAdjustment, kAddRecord);
  }
}

void LogChargeChange(DataContext& data, std::string_view before, std::string_view after,
                     bool timeAdjustments) {
  AddEntryLogRecord(data, entry_action::kChangedFrom, before);
  AddEntryLogRecord(data, entry_action::kChangedTo, after);
  if (timeAdjustments) WriteTimeAdjustments(data, before, after);
}

void StampChangeTime(ProgramContext& ctx, Record& charge) {
  charge.Set(charge::changedMonth, ctx.startDate.month);
  charge.Set(charge::changedDay, ctx.startDate.day);
  charge.Set(charge::changedYear, ctx.startDate.year);
  const std::tm now = ctx.env.clock->Now();
  charge.Set(charge::changedHour, TwoDigits(now.tm_hour));
  charge.Set(charge::changedMinute, TwoDigits(now.tm_min));
}

}  // namespace pb
