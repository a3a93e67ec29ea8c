// Options, selection test and look-ups of the employee time reports.
#include "reports/staff_selection.h"

#include "data/data_file_table.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/report_work_records.h"
#include "frame/money_text.h"
#include "frame/operator_profile.h"

namespace pb {

namespace {

// Turns the options, a string of fixed positions, into a StaffSelection, tests charges against it
// and fetches the names printed with a charge. The two functions that build a selection share
// ReadCommon but open blank bounds differently; IsTimeChargeSelected then compares the resulting
// bounds as plain text. LookUp makes four keyed reads through Read, which answers repeated keys
// from memory, and needs the current charge in its buffer.
const std::string kNoUpperLimit = "\xFF";

// Positions count from 1 as in the option layout: Part(o, 8, 6) takes indexes 7 to 12. substr
// throws std::out_of_range when position - 1 lies beyond the end of the string.
std::string Part(const std::string& options, int position, int width) {
  return options.substr(static_cast<size_t>(position - 1), static_cast<size_t>(width));
}

// MMDDYY -> YYMMDD
std::string SortableDate(const std::string& mmddyy) {
  // "031599" becomes "990315", so comparing two dates as text compares year, then month, then day.
  return mmddyy.substr(4, 2) + mmddyy.substr(0, 2) + mmddyy.substr(2, 2);
}

// Month then day when the operator reads dates so, else day then month.
std::string ShownOptionDate(const std::string& mmddyy, int dateOrder) {
  return ShownDate(dateOrder, mmddyy.substr(0, 2), mmddyy.substr(2, 2), mmddyy.substr(4, 2));
}

void ReadCommon(StaffSelection& s, const std::string& o, int dateOrder) {
  s.descriptions = o[0] == 'Y';
  s.toScreen = o[35] == 'S';
  const std::string start = Part(o, 8, 6);
  const std::string end = Part(o, 14, 6);
  s.startDate = SortableDate(start);
  s.endDate = SortableDate(end);
  s.dateRangeText = ShownOptionDate(start, dateOrder) + " thru " + ShownOptionDate(end, dateOrder);
}

// KTSTAFFJ's rule for one pair of bounds.
void OpenPair(std::string& from, std::string& thru) {
  // Both blank opens the top; "100" with a blank upper bound selects 100 alone; a blank lower
  // bound with "200" stays as it is and selects everything up to 200, as blanks sort below letters
  // and digits.
  if (IsBlank(from) && IsBlank(thru)) {
    thru = kNoUpperLimit;
  } else if (IsBlank(thru)) {
    thru = from;
  }
}

}  // namespace

StaffSelection FromStaffByJobOptions(const std::string& o, int dateOrder) {
  StaffSelection s;
  ReadCommon(s, o, dateOrder);
  s.employeeFrom = Part(o, 2, 3);
  s.employeeThru = Part(o, 5, 3);
  s.clientFrom = Part(o, 20, 4);
  s.jobFrom = Part(o, 24, 4);
  s.clientThru = Part(o, 28, 4);
  std::string jobThru = Part(o, 32, 4);
  OpenPair(s.employeeFrom, s.employeeThru);
  OpenPair(s.clientFrom, s.clientThru);
  OpenPair(s.jobFrom, jobThru);
  s.clientJobFrom = s.clientFrom + s.jobFrom;
  // Client and job are compared as one text, so the job bounds count only at the first and last
  // client. With an open client range the first character, 255, already decides, whatever job text
  // follows it.
  s.clientJobThru = s.clientThru + jobThru;
  s.employeeRangeText = s.employeeFrom + " thru " + s.employeeThru;
  if (s.employeeRangeText.find(kNoUpperLimit) != std::string::npos) {
    s.employeeRangeText = "All employees";
  }
  s.jobRangeText = s.clientFrom + "-" + s.jobFrom + " thru " + s.clientThru + "-" + jobThru;
  if (s.jobRangeText.find(kNoUpperLimit) != std::string::npos) s.jobRangeText = "All jobs";
  return s;
}

StaffSelection FromStaffByDateOptions(const std::string& o, int dateOrder) {
  StaffSelection s;
  ReadCommon(s, o, dateOrder);
  s.employeeFrom = Part(o, 2, 3);
  s.employeeThru = Part(o, 5, 3);
  // The text is built before a blank upper bound is replaced, so the marker character stays out of
  // the heading.
  s.employeeRangeText = IsBlank(s.employeeFrom) && IsBlank(s.employeeThru)
                            ? "All employees"
                            : "Employees " + s.employeeFrom + " thru " + s.employeeThru;
  if (IsBlank(s.employeeThru)) s.employeeThru = kNoUpperLimit;
  s.clientJobFrom = Part(o, 20, 8);
  s.clientJobThru = Part(o, 28, 8);
  const bool noClients =
      IsBlank(s.clientJobFrom.substr(0, 4)) && IsBlank(s.clientJobThru.substr(0, 4));
  s.jobRangeText = noClients ? "All jobs"
                             : "Jobs " + Part(o, 20, 4) + "-" + Part(o, 24, 4) + " thru " +
                                   Part(o, 28, 4) + "-" + Part(o, 32, 4);
  // The client part alone decides: the whole bound is replaced even when a job number was given.
  // clientThru below then becomes the single marker character.
  if (IsBlank(s.clientJobThru.substr(0, 4))) s.clientJobThru = kNoUpperLimit;
  s.clientFrom = s.clientJobFrom.substr(0, 4);
  s.jobFrom = s.clientJobFrom.substr(4, 4);
  s.clientThru = s.clientJobThru.substr(0, 4);
  return s;
}

bool IsTimeChargeSelected(const StaffSelection& s, const Record& charge) {
  if (charge.View(charge::recordType) != "1") return false;
  const std::string employee = charge.Get(charge::time::employeeCode);
  // Both bounds are inclusive. std::string compares characters as unsigned values, so the marker
  // 255 sorts above letters, digits and blanks.
  if (employee < s.employeeFrom || employee > s.employeeThru) return false;
  const std::string date = charge.Get(charge::time::workYear) +
                           charge.Get(charge::time::workMonth) + charge.Get(charge::time::workDay);
  if (date < s.startDate || date > s.endDate) return false;
  const std::string clientJob = charge.Get(charge::clientCode) + charge.Get(charge::jobNumber);
  return clientJob >= s.clientJobFrom && clientJob <= s.clientJobThru;
}

// The record used last is tried first, then the map, and only then the file. kept.last may point
// into the map from one call to the next because std::unordered_map keeps its elements in place
// when it grows, and nothing is erased here.
template <typename SetKey>
void ChargeNameLookUp::Read(DataContext& data, DataFileId id, std::string_view key,
                            KeptRecords& kept, const SetKey& setKey) {
  KeyedFile& file = data.file(id);
  FileManagerCall& call = data.call;
  if (!kept.last || kept.last->first != key) {
    const auto it = kept.byKey.find(key);
    kept.last = it == kept.byKey.end() ? nullptr : &*it;
  }
  if (kept.last) {
    file.buffer.Assign(kept.last->second.record);
    call.fileName = std::string(DataFileSpecFor(id).fileName);
    call.operation = kReadByKey;
    call.keyNumber = 0;
    call.fileSlot = file.fileSlot;
    call.fileState = file.fileState;
    call.status = kStatusDone;
    call.errorCode = 0;
    call.recordCount = kept.last->second.recordNumber;
    if (file.fileState > 0) data.wholeRecord = &file.buffer;
    return;
  }
  setKey(file.buffer);
  CallDataFile(data, id, kReadByKey);
  // A file whose module is missing was not read at all: nothing to keep.
  if (call.status == kStatusDone && kept.byKey.size() < kKeptRecords &&
      !IsModuleMissing(data, DataFileSpecFor(id).module)) {
    // Reached only for a record that was found and while there is room. Otherwise kept.last stays
    // null, and a later charge with that key asks the file again.
    kept.last = &*kept.byKey.emplace(key, KeptRecord{file.buffer.bytes(), call.recordCount}).first;
  }
}

ChargeNames ChargeNameLookUp::LookUp(DataContext& data, int dateOrder,
                                     const std::string& outputName) {
  const Record& charge = data.buffer(DataFileId::kCharge);
  ChargeNames names;

  // These views point into the charge buffer; the reads below fill the buffers of other files, so
  // the keys stay valid through all four.
  const std::string_view clientCode = charge.View(charge::clientCode);
  const std::string_view jobNumber = charge.View(charge::jobNumber);
  jobKey_.assign(clientCode).append(jobNumber);
  Read(data, DataFileId::kJob, jobKey_, jobs_, [&](Record& job) {
    job.Set(job::clientCode, clientCode);
    job.Set(job::jobNumber, jobNumber);
  });
  const Record& job = data.buffer(DataFileId::kJob);
  names.jobTitle = job.Get(job::title);
  names.jobSecondTitle = job.Get(job::secondTitle);

  const std::string_view categoryCode = charge.View(charge::billingCategory);
  Read(data, DataFileId::kBillingCategory, categoryCode, categories_,
       [&](Record& category) { category.Set(billing_category::categoryCode, categoryCode); });
  names.categoryDescription =
      data.buffer(DataFileId::kBillingCategory).Get(billing_category::description);

  Read(data, DataFileId::kClient, clientCode, clients_,
       [&](Record& client) { client.Set(client::clientCode, clientCode); });
  names.clientName = data.buffer(DataFileId::kClient).Get(client::name);

  const std::string_view employeeCode = charge.View(charge::time::employeeCode);
  Read(data, DataFileId::kEmployee, employeeCode, employees_,
       [&](Record& employee) { employee.Set(employee::employeeCode, employeeCode); });
  names.employeeName = data.buffer(DataFileId::kEmployee).Get(employee::employeeName);

  names.dateText =
      ShownDate(dateOrder, charge.View(charge::time::workMonth), charge.View(charge::time::workDay),
                charge.View(charge::time::workYear));
  data.call.fileName = outputName;
  return names;
}

}  // namespace pb
