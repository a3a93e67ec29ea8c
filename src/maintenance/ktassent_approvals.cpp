// The job list over the data files: building one client's list of open jobs
// from JOB, CLIENT and PBOKJOBS, telling what the operator changed, and saving
// it (the approvals in PBOKJOBS in approve mode, the update texts of marked
// jobs in JOB in both modes).
#include <ctime>

#include "data/data_file_table.h"
#include "data/records/client_job_records.h"
#include "data/records/shared_records.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "frame/string_helpers.h"
#include "maintenance/ktassent.h"

namespace pb {

namespace {

constexpr int kBadUpdateText = 99;
const std::string kUpdatingMessage = "Updating...";
const std::string kUpdatedMessage = "Updated.  Press a key.";
constexpr int kUpdatedTone = 1400;
constexpr int kTickMilliseconds = 55;  // one tick of the 18.2 Hz clock

// The jobs each mode leaves out of the list.
bool IsListed(char status, bool updateMode) {
  // Inactive and closed jobs are left out in both modes; held jobs are left out in update mode but
  // listed in approve mode.
  if (status == job_status::kInactive || status == job_status::kClosed) return false;
  return !(updateMode && status == job_status::kOpenHeld);
}

// Joins the fields at fixed places: status at 0, invoice message at 1, month at 2, day at 4, year
// at 6. Status "C", message "1" and the date 03, 15, 24 give "C1031524". UpdateJobRecord cuts the
// text at the same places, so the two must change together.
std::string UpdateTextOf(const Record& job) {
  return job.Get(job::jobStatus) + job.Get(job::invoiceMessage) + job.Get(job::completedMonth) +
         job.Get(job::completedDay) + job.Get(job::completedYear);
}

}  // namespace

bool Ktassent::ReadListedClient(const std::string& clientCode) {
  data_->buffer(DataFileId::kClient).Set(client::clientCode, clientCode);
  Call(DataFileId::kClient, kReadByKey);
  return data_->call.status == kStatusDone;
}

// Splits the 8-character list key into client code and job number and replaces what JOB's buffer
// held. A caller that needs its own key there must set it after this read.
bool Ktassent::ReadListedJob(const std::string& key) {
  Record& job = data_->buffer(DataFileId::kJob);
  job.Set(job::clientCode, key.substr(0, 4));
  job.Set(job::jobNumber, key.substr(4, 4));
  Call(DataFileId::kJob, kReadByKey);
  return data_->call.status == kStatusDone;
}

void Ktassent::BuildJobList() {
  ShowBuildingMessage();
  if (!approvalFilesOpen_) OpenApprovalFiles();
  firstClient_.clear();
  Record& job = data_->buffer(DataFileId::kJob);
  // Without a filter the caller decides where reading starts by the key it left in JOB's buffer:
  // blank for the first client, or the number after the last listed job for the next one.
  if (!clientFilter_.empty()) {
    job.Set(job::clientCode, clientFilter_);
    job.Set(job::jobNumber, "");
  }
  const int16_t previousCount = list_.jobListCount;
  list_.jobListCount = 0;

  // The status is tested directly after each JOB read. The CLIENT and PBOKJOBS reads in
  // AddListEntry use the same call block, but their status is overwritten before the loop looks at
  // it again.
  for (Call(DataFileId::kJob, kReadFromKey); data_->call.status == kStatusDone;
       Call(DataFileId::kJob, kReadNext)) {
    // Tested before an entry is added, so index 200, the last element of the tables, is the
    // highest one written.
    if (list_.jobListCount >= kMaxListedJobs) break;
    const std::string clientCode = job.Get(job::clientCode);
    // The filter was stored without trailing blanks, so the record's code is trimmed before the
    // comparison.
    if (!clientFilter_.empty() && job.GetTrimmed(job::clientCode) != clientFilter_) break;
    if (!IsListed(job.View(job::jobStatus)[0], updateMode_)) continue;
    // The first job that passes IsListed fixes the client. A client whose jobs are all left out is
    // therefore passed over, and the first listable job of another client ends the list.
    if (firstClient_.empty()) firstClient_ = clientCode;
    if (clientCode != firstClient_) break;
    AddListEntry(job);
  }

  if (list_.jobListCount > 0) {
    selectedJob_ = 1;
    keptScroll_ = 0;
  } else if (previousCount > 0) {
    // Nothing was added, so the old entries are still intact. A previous count of 12 becomes -12,
    // which tells the caller that the search failed and lets ShowListMessage bring the old list
    // back.
    list_.jobListCount = static_cast<int16_t>(-previousCount);
  }
}

// One more entry from the job record in the buffer.
void Ktassent::AddListEntry(const Record& job) {
  const int c = ++list_.jobListCount;
  const std::string clientCode = job.Get(job::clientCode);
  const std::string jobNumber = job.Get(job::jobNumber);
  // The result is not tested: the name column takes whatever the client buffer holds after the
  // read.
  ReadListedClient(clientCode);
  JobListEntry& entry = list_.entries[c];
  list_.displayLines[c] =
      JobDisplayLine(clientCode, jobNumber, data_->buffer(DataFileId::kClient).Get(client::name),
                     job.Get(job::title), "");
  entry.key = clientCode + jobNumber;
  // The running operator is the default, replaced below by the recorded approver when approve mode
  // finds an approval.
  entry.operatorCode = ctx_->profile.operatorCode;
  entry.jobUpdateText = UpdateTextOf(job);
  // The fixed cuts in UpdateJobRecord rely on exactly 8 characters, so any other length stops the
  // program here.
  if (entry.jobUpdateText.size() != kJobUpdateTextLength) throw RunTimeError(kBadUpdateText);
  entry.savedUpdateText = entry.jobUpdateText;

  Record& approval = data_->buffer(DataFileId::kApprovedJob);
  approval.Set(approved_job::clientCode, clientCode);
  approval.Set(approved_job::jobNumber, jobNumber);
  Call(DataFileId::kApprovedJob, kReadByKey);
  // In update mode an approval on file has no influence: each job starts unmarked, because a mark
  // there means selected for update.
  if (!updateMode_ && data_->call.status == kStatusDone) {
    list_.marks[c] = kTrue;
    entry.operatorCode = approval.Get(approved_job::operatorCode);
    SetOperatorColumn(list_.displayLines[c], entry.operatorCode);
  } else {
    list_.marks[c] = kFalse;
  }
  list_.savedMarks[c] = list_.marks[c];
}

// Compares with the saved copies instead of noting key presses, so a job marked and then unmarked
// again counts as unchanged. A changed update text counts even when the mark is the same.
bool Ktassent::DetectJobChanges() {
  for (int c = 1; c <= list_.jobListCount; ++c) {
    const JobListEntry& entry = list_.entries[c];
    if (list_.marks[c] != list_.savedMarks[c]) return true;
    if (entry.jobUpdateText != entry.savedUpdateText) return true;
  }
  return false;
}

void Ktassent::SaveJobApprovals() {
  ProgramContext& ctx = *ctx_;
  ClearRow(25);
  SetMessageColours(ctx);
  ctx.screen.Write(25, 1, kUpdatingMessage, ctx.currentAttribute);
  const int column = 1 + static_cast<int>(kUpdatingMessage.size());

  // Read once, so every approval written by one save carries the same date. The tm structure
  // counts years from 1900 and months from 0, hence the additions.
  const std::tm now = ctx.env.clock->Now();
  const std::string year = TwoDigits(now.tm_year + 1900);
  const std::string month = TwoDigits(now.tm_mon + 1);
  const std::string day = TwoDigits(now.tm_mday);

  Record& approval = data_->buffer(DataFileId::kApprovedJob);
  // Runs over the whole list, not just the changed jobs, and reads each approval afresh, so the
  // choice below follows what is on file now.
  for (int c = 1; c <= list_.jobListCount; ++c) {
    JobListEntry& entry = list_.entries[c];
    const bool marked = list_.marks[c] != kFalse;
    ctx.screen.Write(25, column, entry.clientCode() + "-" + entry.jobNumber(),
                     ctx.currentAttribute);

    approval.Set(approved_job::clientCode, entry.clientCode());
    approval.Set(approved_job::jobNumber, entry.jobNumber());
    Call(DataFileId::kApprovedJob, kReadByKey);
    const bool found = data_->call.status == kStatusDone;
    // Stays -1 when there is no approval and no mark, which means there is nothing to write.
    int16_t operation = -1;
    if (!found && marked) {
      // A new approval: its reserved fields stay blank.
      approval.Blank();
      // Blank has cleared the key as well, so it is set again.
      approval.Set(approved_job::clientCode, entry.clientCode());
      approval.Set(approved_job::jobNumber, entry.jobNumber());
      approval.Set(approved_job::operatorCode, entry.operatorCode);
      operation = kAddRecord;
    } else if (found && marked) {
      // An approval whose mark did not change keeps the operator code read from the file; a newly
      // marked job takes the code of its list entry.
      if (list_.marks[c] != list_.savedMarks[c]) {
        approval.Set(approved_job::operatorCode, entry.operatorCode);
      }
      operation = kRewriteRecord;
    } else if (found) {
      operation = kDeleteRecord;
    }
    // Set in the buffer in every case, but it reaches the file only through an add or a rewrite.
    approval.Set(approved_job::approvedYear, year);
    approval.Set(approved_job::approvedMonth, month);
    approval.Set(approved_job::approvedDay, day);
    // An unmarked job's update text is not written to JOB, even if it was edited.
    if (marked) UpdateJobRecord(c);

    const bool approved = operation == kAddRecord || operation == kRewriteRecord;
    SetOperatorColumn(list_.displayLines[c], approved ? ctx.profile.operatorCode : "");
    // Update mode makes the same choice of operation above but does not write to PBOKJOBS.
    if (!updateMode_ && operation >= 0) Call(DataFileId::kApprovedJob, operation);
    // From here the list counts as unchanged, so the next DetectJobChanges answers false until the
    // operator changes something again.
    list_.savedMarks[c] = list_.marks[c];
    entry.savedUpdateText = entry.jobUpdateText;
  }

  // Keys typed during the save are dropped, so that they do not dismiss the closing message at
  // once.
  FlushKeyboard(ctx);
  ClearRow(25);
  SetMessageColours(ctx);
  DisplayMessage(ctx, 25, kUpdatedMessage);
  ctx.env.sound->Tone(kUpdatedTone, kTickMilliseconds);
  WaitForAnyKey(ctx);
  ClearRow(25);
}

void Ktassent::UpdateJobRecord(int c) {
  const int16_t callerOperation = data_->call.operation;
  const JobListEntry& entry = list_.entries[c];
  // A job that is no longer in the file is left alone: a rewrite would go to
  // the record read last.
  if (ReadListedJob(entry.key)) {
    Record& job = data_->buffer(DataFileId::kJob);
    // The record has just been read, so fields outside the update text keep their present values
    // on file. The copy of the bytes saves a rewrite when the five fields already hold the same
    // values.
    const std::string before = job.bytes();
    const std::string& text = entry.jobUpdateText;
    job.Set(job::jobStatus, text.substr(0, 1));
    job.Set(job::invoiceMessage, text.substr(1, 1));
    job.Set(job::completedMonth, text.substr(2, 2));
    job.Set(job::completedDay, text.substr(4, 2));
    job.Set(job::completedYear, text.substr(6, 2));
    if (job.bytes() != before) Call(DataFileId::kJob, kRewriteRecord);
  }
  // ReadListedJob and the rewrite change the shared operation code, so the caller's is put back.
  data_->call.operation = callerOperation;
}

}  // namespace pb
