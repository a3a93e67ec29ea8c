// Month end on the demo company stopped with SIGKILL at each of its stages
// (the copy, the master pass, the time-history adds, the follow-up before
// and during its take-over) and started again: the data directory ends
// exactly as after one run that was never stopped. Data parts and every
// other file are compared byte for byte, index parts by their definition and
// their agreement with the data part (the index engine's lock files and the
// temporary file of a killed copy are left out).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "e2e/demo_company.h"
#include "e2e/headless_chain.h"
#include "platform/files/whole_file.h"
#include "platform/isam/index_rebuild.h"
#include "support/golden.h"

namespace pb {
namespace {

using test::HeadlessChain;

// The follow-up waits for a key; the menu is left with Esc and Y, Enter.
constexpr char kMonthEndKeys[] = "x";
constexpr char kLeaveMenuKeys[] = "<Esc>Y<Enter>";

// A month-end chain on a fresh demo company, started as the menu starts it.
struct MonthEndChain {
  MonthEndChain() : chain(PB_BIN_DIR, kMonthEndKeys) {
    for (const char* name : {"KTCLOSE", "KVOCOPY2", "KTCLOSEX", "CRVMENU"}) chain.Pass(name);
    std::string why;
    EXPECT_TRUE(test::BuildDemoCompany(chain.dataPath(), test::DemoDataFiles(), why)) << why;
    chain.block.reportOptions = "YYN";
    chain.block.billingFilesInstalled = -1;
    chain.block.ledgerInterfaceInstalled = -1;
    chain.block.timeHistoryInstalled = -1;
    chain.block.receivablesInstalled = 0;
  }
  // The whole month end; the chain ends in the menu, which is left.
  int RunMonthEnd(const char* stopAt = nullptr) {
    chain.NewKeys(std::string(kMonthEndKeys) + kLeaveMenuKeys);
    return chain.Run("KTCLOSE", stopAt);
  }
  // The operator goes back to the menu and leaves it.
  int RunMenu() {
    chain.NewKeys(kLeaveMenuKeys);
    return chain.Run("CRVMENU");
  }
  HeadlessChain chain;
};

std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with("-lock")) continue;  // the index engine's lock state, not data
    if (name.ends_with(".IDX")) {
      IndexDefinitionBlock definition{};
      CheckReport check;
      std::string why;
      EXPECT_TRUE(ReadIndexDefinition(e.path().string(), definition, why)) << name << why;
      const std::string data = e.path().string().substr(0, e.path().string().size() - 4) + ".DAT";
      EXPECT_TRUE(CheckIndexPart(data, e.path().string(), check, why)) << name << why;
      EXPECT_TRUE(check.Agrees()) << name;
      files[name] =
          std::string(reinterpret_cast<const char*>(definition.data()), definition.size()) +
          " records " + std::to_string(check.records);
    } else {
      files[name] = ReadWholeFile(e.path().string()).value_or("<unreadable>");
    }
  }
  return files;
}

size_t RecordCount(const std::map<std::string, std::string>& files, const std::string& name,
                   size_t length) {
  const auto it = files.find(name);
  return it == files.end() ? 0 : it->second.size() / length;
}

TEST(MonthEndStop, AStopAtAnyStageEndsAsOneUninterruptedRun) {
  MonthEndChain reference;
  ASSERT_EQ(reference.RunMonthEnd(), 0);
  ASSERT_EQ(reference.chain.Handovers(),
            (std::vector<std::string>{"KTCLOSE", "KVOCOPY2", "KTCLOSE", "KTCLOSEX", "CRVMENU"}));
  const auto expected = Files(reference.chain.dataPath());
  ASSERT_GT(RecordCount(expected, "PBTRINT.DAT", 48), 100u);
  ASSERT_EQ(expected.count("TAKEOVER.JNL"), 0u);

  struct Stage {
    const char* what;
    const char* stopAt;
    bool runAgain;  // the operator starts the month end again (else only the menu)
  };
  const Stage stages[] = {
      {"writing the copy list", "KTCLOSE:write:KVOCOPY.ABC:1", true},
      {"copying the job file", "KVOCOPY2:rename:PBEOMJOB:1", true},
      {"in the master pass", "KTCLOSE:write:PBEOMMAS.DAT:4", true},
      {"adding time history", "KTCLOSE:write:PBTRINTN.DAT:1", true},
      {"writing the ledger interface", "KTCLOSE:write:PB2GLNEW.DAT:1", true},
      {"readying the take-over", "KTCLOSEX:rename:PBEOMMAS.IDX:1", true},
      {"readying the control copy", "KTCLOSEX:rename:PBCTLEOM.IDX:1", true},
      {"between two renames of the take-over", "KTCLOSEX:rename:PBGLJRL.:1", false},
      {"between the two parts of the control file", "KTCLOSEX:rename:PBCONTRL.DAT:1", false},
      {"before the report is taken over", "KTCLOSEX:rename:REPORT.ABC:1", false},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.what);
    MonthEndChain stopped;
    ASSERT_EQ(stopped.RunMonthEnd(stage.stopAt), -1) << "the stop point was never reached";
    if (stage.runAgain) {
      ASSERT_EQ(stopped.RunMonthEnd(), 0);
    } else {
      EXPECT_TRUE(std::filesystem::exists(stopped.chain.dataPath() + "TAKEOVER.JNL"));
      ASSERT_EQ(stopped.RunMenu(), 0);
    }
    const auto got = Files(stopped.chain.dataPath());
    std::vector<std::string> names, expectedNames;
    for (const auto& [name, bytes] : got) names.push_back(name);
    for (const auto& [name, bytes] : expected) expectedNames.push_back(name);
    ASSERT_EQ(names, expectedNames);
    for (const auto& [name, bytes] : expected) {
      EXPECT_TRUE(got.at(name) == bytes) << name << " differs";
    }
  }
}

// One line per file of the directory: its name, its size and an FNV-1a
// digest of its bytes (index parts: their record count).
std::string Digest(const std::map<std::string, std::string>& files) {
  std::string out;
  for (const auto& [name, bytes] : files) {
    if (name.ends_with(".IDX")) {
      out += name + " " + bytes.substr(bytes.rfind(" records ") + 1) + "\n";
      continue;
    }
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char line[64];
    std::snprintf(line, sizeof line, " %zu %016llx\n", bytes.size(),
                  static_cast<unsigned long long>(h));
    out += name + line;
  }
  return out;
}

// The files of the demo company after its month end, as the month end wrote
// them before its posting was made faster: every result stays byte for byte.
TEST(MonthEndResults, TheDemoCompanyEndsWithTheFilesItAlwaysHad) {
  MonthEndChain run;
  ASSERT_EQ(run.RunMonthEnd(), 0);
  test::ExpectGoldenFile("monthend", "demo_month_end_files.txt",
                         Digest(Files(run.chain.dataPath())));
}

}  // namespace
}  // namespace pb
