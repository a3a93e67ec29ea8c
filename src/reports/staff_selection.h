// The selection of the two employee time reports (KTSTAFFJ by job, KTSTAFFD
// by date): their options, the test of a time charge against them, the
// heading texts built from them, and the names looked up for a charge.
//
// Both read the same positions: 1 descriptions "Y"; 2-4 / 5-7 employee from /
// thru; 8-13 / 14-19 start and end date MMDDYY (compared as YYMMDD); 20-27 /
// 28-35 client code + job number from / thru; 36 "S" = screen. They differ in
// how blank bounds are opened (FromStaffByJobOptions, FromStaffByDateOptions)
// and in their heading texts. Character 255 as a bound means no upper limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "data/data_context.h"

namespace pb {

struct StaffSelection {
  bool descriptions = false;
  bool toScreen = false;
  std::string employeeFrom, employeeThru;
  std::string startDate, endDate;  // YYMMDD
  std::string clientJobFrom, clientJobThru;
  // The heading's selection texts.
  std::string dateRangeText, employeeRangeText, jobRangeText;
  // The bounds of the parts, for the start of the scan.
  std::string clientFrom, clientThru, jobFrom;
};

// KTSTAFFJ: per pair (employee, client, job) both bounds blank opens the upper
// one; a blank upper bound takes the lower one's value.
StaffSelection FromStaffByJobOptions(const std::string& options, int dateOrder);
// KTSTAFFD: a blank upper employee bound opens it; the client-job range opens
// when the client part of the upper bound is blank.
StaffSelection FromStaffByDateOptions(const std::string& options, int dateOrder);

// The charge (PBMASTER's buffer) is a time charge within every range.
bool IsTimeChargeSelected(const StaffSelection& s, const Record& charge);

// What the reports print for a charge, after looking up JOB, BILLCAT, CLIENT
// and EMPLOYEE (each buffer then holds the record or its not-found text).
struct ChargeNames {
  std::string jobTitle, jobSecondTitle, categoryDescription, clientName, employeeName;
  std::string dateText;  // MM/DD/YY or DD/MM/YY
};

// Looks the names up for one charge after another. The files are read through
// their routines; afterwards the shared file-name variable is set back to
// `outputName`. A record found once in the run is kept by its key and not
// read again: for a later charge of the same key its file's buffer gets the
// record back as the read left it, and the call variables read as after that
// read. A read that found nothing is always made again (its not-found text
// and status included). At most kKeptRecords records are kept per file; past
// that, keys not kept are read every time.
class ChargeNameLookUp {
 public:
  static constexpr size_t kKeptRecords = 50000;

  ChargeNames LookUp(DataContext& data, int dateOrder, const std::string& outputName);

 private:
  struct KeptRecord {
    std::string record;
    int32_t recordNumber = 0;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  // A file's kept records by key, and the one used last (charges in a row
  // mostly share their names).
  struct KeptRecords {
    std::unordered_map<std::string, KeptRecord, KeyHash, std::equal_to<>> byKey;
    const std::pair<const std::string, KeptRecord>* last = nullptr;
  };

  // The buffer of `id` holds the record of `key` and the call variables read
  // as after its ReadByKey: from the records kept, else by a ReadByKey with
  // the key fields set by `setKey`.
  template <typename SetKey>
  void Read(DataContext& data, DataFileId id, std::string_view key, KeptRecords& kept,
            const SetKey& setKey);

  KeptRecords jobs_, categories_, clients_, employees_;
  std::string jobKey_;
};

}  // namespace pb
