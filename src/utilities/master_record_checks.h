// The tests KTVERIFY applies to each record of the charge master's data
// part, and the lines of its reports.
//
// A record is blank or unprintable when its first character is code 0 (a
// deleted record) or any of its characters lies outside codes 32 to 126;
// otherwise it is bad when its record type is not a digit 1 to 7, and, when
// all fields are verified, when its client code, job number or billing
// category holds a wrong character or names no record of CLIENT, JOB or
// BILLCAT (the first failing test decides). Blank or unprintable records
// are removed without being listed; bad ones are removed and listed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pb {

inline constexpr int kMasterRecordLength = 185;

inline const std::string kUnprintableReason = "Unprintable characters ";
inline const std::string kRecordTypeReason = "Invalid record type";

enum class MasterVerdict { kGood, kUnprintable, kBad };

struct MasterCheck {
  MasterVerdict verdict = MasterVerdict::kGood;
  std::string reason;
};

// The look-ups of the field tests: true when the record exists.
struct MasterLookups {
  std::function<bool(std::string_view client)> client;
  std::function<bool(std::string_view client, std::string_view job)> job;
  std::function<bool(std::string_view category)> category;
};

// Tests one record; `lookups` is null when only the record type is verified.
MasterCheck CheckChargeRecord(std::string_view record, const MasterLookups* lookups);

// The names of record types 1 to 7; blank for any other.
std::string RecordTypeName(std::string_view recordType);

// A line of the bad-record report (client, job, category, serial number,
// record type, reason).
std::string BadRecordLine(std::string_view record, std::string_view reason);

// A line of the master file list (client, job, category, serial number,
// the record type's name).
std::string MasterListLine(std::string_view record);

}  // namespace pb
