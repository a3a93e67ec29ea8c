// KTASSENT run in-process on a small data directory: a client ALPN with jobs
// of every status, a second client BAYV, one approval of ALPN's first job by
// operator JCL and one approval of the whole client DLTA, and the charges of
// the open-purchase-order search. A test types its keys, runs the program
// through the frame and looks at the screens shown and the files afterwards.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_file_text.h"
#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "maintenance/ktassent.h"
#include "support/scratch_dir.h"

namespace pb::test {

using Keys = std::vector<std::string>;

inline const std::string kDown = Extended(80);
inline const std::string kUp = Extended(72);
inline const std::string kPgDn = Extended(81);
inline const std::string kPgUp = Extended(73);
inline const std::string kIns = Extended(82);
inline const std::string kDel = Extended(83);

// Every character of text as one key.
inline Keys Typed(const std::string& text) {
  Keys keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}
inline Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::string DemoDictionaryText() {
  std::ifstream in(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string JobLine(const std::string& client, const std::string& job,
                           const std::string& status, const std::string& title,
                           const std::string& more = "") {
  std::string line = "clientCode=" + client + " jobNumber=" + job + " title=\"" + title + "\"";
  if (!status.empty()) line += " jobStatus=" + status;
  if (!more.empty()) line += " " + more;
  return line + "\n";
}

struct ApprovalData {
  std::string clients =
      "clientCode=ALPN name=\"Alpine Ridge Outfitters\"\n"
      "clientCode=BAYV name=\"Bayview Community Bank\"\n";
  std::string jobs = JobLine("ALPN", "2601", "B", "SPRING CATALOGUE", "invoiceMessage=N") +
                     JobLine("ALPN", "2602", "B", "WEBSITE LAUNCH ADS", "invoiceMessage=P") +
                     JobLine("ALPN", "2603", "H", "PRODUCT BROCHURE", "invoiceMessage=N") +
                     JobLine("ALPN", "2604", "C", "CLOSED JOB") +
                     JobLine("ALPN", "2605", "I", "INACTIVE JOB") +
                     JobLine("ALPN", "2606", "", "JOB WITHOUT STATUS") +
                     JobLine("BAYV", "2601", "B", "HOLIDAY PROMOTION", "invoiceMessage=N");
  std::string approvals =
      "clientCode=ALPN jobNumber=2601 operatorCode=JCL approvedYear=89 approvedMonth=12 "
      "approvedDay=21\n"
      "clientCode=DLTA operatorCode=JCL approvedYear=89 approvedMonth=12 approvedDay=22\n";
  std::string charges =
      "clientCode=ALPN jobNumber=2601 billingCategory=100 recordType=3 serialNumber=00001 "
      "billingStatus=B\n"
      "clientCode=ALPN jobNumber=2601 billingCategory=100 recordType=1 serialNumber=00002 "
      "billingStatus=O\n"
      "clientCode=ALPN jobNumber=2602 billingCategory=100 recordType=3 serialNumber=00003 "
      "billingStatus=O\n";
};

class KtassentTest : public ::testing::Test {
 protected:
  void Make(const ApprovalData& d = {}) {
    dir = MakeDataDirectory();
    std::string why;
    ASSERT_TRUE(BuildDataDirectory(dir, DemoDictionaryText(),
                                   {{"CLIENT", d.clients},
                                    {"JOB", d.jobs},
                                    {"PBOKJOBS", d.approvals},
                                    {"PBMASTER", d.charges}},
                                   why))
        << why;
    HandoverBlock& b = t.block();
    b.dataPath = dir;
    b.billingFilesInstalled = -1;
    b.runMode = "1";
    b.callerProgram = "CRVMENU";
  }
  void UpdateMode() { t.block().runMode = std::string(1, kUpdateRunMode); }

  FrameResult Run(const Keys& keys) {
    t.keyboard->Type(keys);
    Ktassent program;
    ProgramContext ctx(*t.env);
    FrameResult r = RunFrame(program, ctx);
    EXPECT_EQ(t.keyboard->left(), 0u) << "keys left over";
    return r;
  }

  // The file's records in key order, one named-field line each.
  std::vector<std::string> Records(const std::string& name) {
    std::ostringstream out;
    std::string why;
    EXPECT_TRUE(DumpDataFile(dir, name, 0, RecordTextForm::kNamed, out, why)) << why;
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The record of a job: its named-field line.
  std::string JobRecordLine(const std::string& client, const std::string& job) {
    for (const std::string& line : Records("JOB")) {
      if (line.find("clientCode=" + client + " jobNumber=" + job) != std::string::npos) return line;
    }
    return "<none>";
  }

  // Row `row` of the n-th screen shown (at a wait for a key), without its
  // trailing blanks; n may count from the end (-1 the last).
  std::string ShownRow(int n, int row) const {
    const auto& shown = t.renderer->shown;
    const size_t i = n < 0 ? shown.size() + static_cast<size_t>(n) : static_cast<size_t>(n);
    std::istringstream in(shown.at(i));
    std::string line;
    for (int r = 1; r <= row; ++r) std::getline(in, line);
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
  }
  int TimesShown(const std::string& text) const { return t.renderer->CountShowing(text); }
  // The first screen shown that holds text; -1 when none.
  int FirstShowing(const std::string& text) const {
    const auto& shown = t.renderer->shown;
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  std::string Started() const {
    return t.starter->started.empty() ? "" : t.starter->started.back();
  }

  TestEnvironment t;
  std::string dir;
};

}  // namespace pb::test
