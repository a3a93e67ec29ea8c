// The job list of KTASSENT: one client's open jobs as the job window shows
// them, with what each job's approval and update texts were when the list was
// built or last saved, so that the program can tell what the operator changed.
//
// The tables run from index 1 to jobListCount (at most 200). Element 0 of the
// display lines is the key the job window takes first, element 0 of the marks
// the window's scroll position between two window calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb {

inline constexpr int kMaxListedJobs = 200;

// Length of a job's update text: status, invoice message, completion date.
inline constexpr size_t kJobUpdateTextLength = 8;

struct JobListEntry {
  std::string key;           // clientCode + jobNumber
  std::string operatorCode;  // the approver, or the running operator
  std::string jobUpdateText;
  std::string savedUpdateText;

  std::string clientCode() const { return key.substr(0, 4); }
  std::string jobNumber() const { return key.substr(4, 4); }
};

struct JobList {
  JobList()
      : displayLines(kMaxListedJobs + 1),
        entries(kMaxListedJobs + 1),
        marks(kMaxListedJobs + 1, 0),
        savedMarks(kMaxListedJobs + 1, 0) {}

  std::vector<std::string> displayLines;
  std::vector<JobListEntry> entries;
  std::vector<int16_t> marks;  // TRUE: approved (approve mode) or selected (update mode)
  std::vector<int16_t> savedMarks;
  int16_t jobListCount = 0;  // negative: nothing found, minus the previous count
};

// The display line of a job: "CODE-JOB# " + 20 characters of the client's
// name + two blanks + 34 characters of the job's title + two blanks + the
// operator column (3 characters).
std::string JobDisplayLine(const std::string& clientCode, const std::string& jobNumber,
                           const std::string& clientName, const std::string& title,
                           const std::string& operatorColumn);

// Puts a new operator column (3 characters) at the end of a display line.
void SetOperatorColumn(std::string& displayLine, const std::string& operatorColumn);

// The key after job `jobNumber` of a client: the next number with leading
// zeros, or four characters 255 after job 9999.
std::string NextJobNumber(const std::string& jobNumber);

}  // namespace pb
