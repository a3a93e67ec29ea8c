// A small company for the month-end tests: the demo index dictionary, a
// control record for period 12-2026 (retention 3 months), three billing
// categories (time 140, expense 300, purchase 500) and the working copies
// KTCLOSE's second pass expects, with a run of KTCLOSE over them and the
// files read back as named-field text.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "monthend/ktclose.h"

namespace pb::test {

struct MonthEndFixture {
  MonthEndFixture();

  // Builds the directory: the standard control record and categories unless
  // `files` names PBCONTRL or BILLCAT; empty PBMASTER, PBEOMJOB, PBGLJRLN
  // and PB2GLNEW unless given.
#ifdef PB_SOURCE_DIR
  void Build(std::map<std::string, std::string> files) {
    BuildWith(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt", std::move(files));
  }
#endif
  void BuildWith(const std::string& dictionaryPath, std::map<std::string, std::string> files);

  // Runs KTCLOSE once with the block as it stands.
  FrameResult Run();

  // The file's records in record order (deleted ones as "deleted").
  std::vector<std::string> Records(const std::string& name);
  // The lines of a text file in the data directory ("" when missing).
  std::vector<std::string> Lines(const std::string& fileName);
  bool Exists(const std::string& fileName);

  std::string dir;
  TestEnvironment t;
};

// A job line of PBEOMJOB: client ALPN, the job number, status, completion
// period (year then month, "" for none), last update and opening periods.
std::string JobText(const std::string& job, char status, const std::string& completed,
                    const std::string& lastUpdate = "2601", const std::string& opened = "2501");

}  // namespace pb::test
