// Month end on a generated company against a plain copy of its charge master,
// in one run.
//
// The company is pbdemogen's agency of PB_BENCH_CHARGES charges (default
// 1,000,000), written raw and indexed with pbdata. Each month-end iteration
// starts from a fresh copy of it (not timed) and runs the whole chain
// headless as the menu starts it: KTCLOSE's first pass, KVOCOPY2, the second
// pass and KTCLOSEX with its take-over (then the menu is left). The baseline
// copies PBMASTER.DAT, the file month end reads from end to end, as the copy
// program copies (flushed to disk before it replaces the target). The ratio is
// printed at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/file_copy.h"
#include "platform/process/block_file.h"
#include "platform/process/session.h"
#include "suite/operator_profile.h"

namespace {

namespace fs = std::filesystem;

struct Company {
  std::string root;
  std::string source;  // the generated, indexed company
};

int Shell(const std::string& command) {
  return std::system(command.c_str());
}

Company& TheCompany() {
  static Company c = [] {
    Company made;
    std::string t = (fs::temp_directory_path() / "pbbench-monthend-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    made.root = t;
    made.source = t + "/company";
    const char* n = std::getenv("PB_BENCH_CHARGES");
    const std::string bin = PB_BIN_DIR;
    const std::string quiet = " > /dev/null 2>&1";
    if (Shell(bin + "/pbdemogen --out " + made.source + " --charges " + (n ? n : "1000000") +
              " --raw" + quiet) != 0 ||
        Shell(bin + "/pbdata dictionary " + made.source + " " + PB_SOURCE_DIR + "/demo/cvidx.txt" +
              quiet) != 0) {
      std::abort();
    }
    for (const auto& e : fs::directory_iterator(made.source)) {
      const std::string name = e.path().stem().string();
      if (e.path().extension() == ".DAT" && name != "CVIDX") {
        Shell(bin + "/pbdata rebuild " + made.source + " " + name + quiet);
      }
    }
    return made;
  }();
  return c;
}

// A fresh copy of the company and a session that starts KTCLOSE as the menu
// does; the path of the block file.
std::string PrepareRun(const Company& c) {
  const std::string data = c.root + "/data/";
  const std::string session = c.root + "/session";
  fs::remove_all(data);
  fs::remove_all(session);
  fs::create_directories(session);
  Shell("cp -a " + c.source + " " + c.root + "/data");
  std::ofstream(session + "/" + pb::kKeyScriptFileName) << "x<Esc>Y<Enter>";
  std::ofstream(session + "/" + pb::kHeadlessSettingsFileName) << "clock=2024-03-05 10:30:00\n";
  pb::HandoverBlock b;
  b.runMode = "M";
  b.callerProgram = "CRVMENU";
  pb::OperatorConfig op;
  op.code = "ABC";
  b.profile = pb::BuildOperatorProfile(op);
  b.dataPath = data;
  b.reportOptions = "YYN";
  b.billingFilesInstalled = -1;
  b.ledgerInterfaceInstalled = -1;
  b.timeHistoryInstalled = -1;
  b.suite[pb::kSlotSessionDirectory] = session;
  b.suite[pb::kSlotBinDirectory] = PB_BIN_DIR;
  const std::string file = pb::SessionFile(session, pb::kBlockFileName);
  pb::WriteBlockFile(file, b);
  return file;
}

double monthEndSeconds = 0;
double cpuSeconds = 0;
int cpuRuns = 0;
double copySeconds = 0;

void BM_MonthEnd(benchmark::State& state) {
  const Company& c = TheCompany();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string block = PrepareRun(c);
    const std::string program = std::string(PB_BIN_DIR) + "/KTCLOSE";
    state.ResumeTiming();
    const pid_t pid = fork();
    if (pid == 0) {
      execl(program.c_str(), program.c_str(), block.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("month end failed");
    // The processor time of the run's programs (the process and the children
    // it waited for): steadier than the wall time on a busy machine.
    cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    ++cpuRuns;
  }
  state.counters["cpu_s"] = cpuRuns ? cpuSeconds / cpuRuns : 0;
}

void BM_CopyChargeMaster(benchmark::State& state) {
  const Company& c = TheCompany();
  for (auto _ : state) {
    std::string why;
    if (!pb::CopyFileAtomically(c.source + "/PBMASTER.DAT", c.root + "/COPY.DAT", why)) {
      state.SkipWithError(why.c_str());
    }
  }
}

BENCHMARK(BM_MonthEnd)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_CopyChargeMaster)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const double seconds = r.GetAdjustedRealTime();
      if (r.benchmark_name().starts_with("BM_MonthEnd")) monthEndSeconds = seconds;
      if (r.benchmark_name().starts_with("BM_CopyChargeMaster")) copySeconds = seconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// The largest ratio of an index part left by the last month end to the same
// index rebuilt from scratch: the index parts must stay proportional to what
// they hold, however many records a run added or rewrote.
void PrintIndexGrowth(const Company& c) {
  const std::string data = c.root + "/data";
  const std::string rebuilt = c.root + "/rebuilt";
  if (!fs::exists(data)) return;
  fs::remove_all(rebuilt);
  Shell("cp -a " + data + " " + rebuilt);
  double worst = 0;
  std::string worstName;
  for (const auto& e : fs::directory_iterator(data)) {
    if (e.path().extension() != ".IDX") continue;
    const std::string name = e.path().stem().string();
    const fs::path fresh = fs::path(rebuilt) / e.path().filename();
    fs::remove(fresh);
    if (Shell(std::string(PB_BIN_DIR) + "/pbdata rebuild " + rebuilt + " " + name +
              " > /dev/null 2>&1") != 0 ||
        !fs::exists(fresh)) {
      continue;
    }
    const double ratio =
        static_cast<double>(fs::file_size(e.path())) / static_cast<double>(fs::file_size(fresh));
    if (ratio > worst) {
      worst = ratio;
      worstName = name;
    }
  }
  if (!worstName.empty()) {
    std::printf("largest index part after month end / rebuilt: %.2f (%s; goal at most 3)\n", worst,
                worstName.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (copySeconds > 0) {
    std::printf("month end takes %.1f times a copy of PBMASTER.DAT\n",
                monthEndSeconds / copySeconds);
  }
  PrintIndexGrowth(TheCompany());
  fs::remove_all(TheCompany().root);
  benchmark::Shutdown();
  return 0;
}
