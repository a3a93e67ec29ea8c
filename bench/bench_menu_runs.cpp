// The module's long programs run from the menu on a terminal, against a
// plain copy of the charge master timed in the same run.
//
// Work: pbdemogen's agency of PB_BENCH_RECORDS charges (default 1,000,000),
// written raw and indexed by pbdata. The suite (pbsuite, operator ADM) runs
// on a pseudo-terminal of 80x25 and is driven by keys, as an operator would:
// each program is chosen from the menu, its options accepted (the employee
// time reports over every date), its questions answered, and its end seen on
// the screen (the menu, the options or the program's last question coming
// back). The time of a program runs from the key that starts it to that
// screen. Reports print to the printer file. Runs that change the company
// (the invoice run, month end, the category conversion) work on a fresh copy
// of it. A run that does not end within PB_BENCH_TIMEOUT seconds (default
// 600) is reported as timed out and its programs are ended. The scratch
// directory (under TMPDIR) is removed at the end unless PB_BENCH_KEEP is set;
// PB_BENCH_BIN names another directory of the programs (a profiling build).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/demo/demo_generator.h"
#include "../tools/pbdata/pbdata_commands.h"
#include "platform/files/file_descriptor.h"
#include "pty_terminal.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using pb::bench::PtyTerminal;
using Texts = std::vector<std::string>;

constexpr char kMenu[] = "Production Billing Menu";
constexpr char kOptions[] = "<F10> Accept  <Esc> Return";
constexpr char kPrinted[] = "printed successfully";
constexpr char kAnyKeyToReturn[] = "Press any key to return.";
constexpr double kScreenWait = 60;  // for a screen that needs no long work

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the whole run shares: the company, the settings and the results.
struct Bench {
  long records = 1000000;
  double timeout = 600;
  std::string scratch;
  std::string company;  // the indexed company, for the runs that only read
  std::string binDir = PB_BIN_DIR;
  std::string sourceDir = PB_SOURCE_DIR;
  double copySeconds = 0;
  std::map<std::string, double> seconds;        // per program, the runs that ended
  std::map<std::string, std::string> failures;  // per program, why it has no time
  std::vector<std::string> order;
};

// A program's run: its seconds, or why there are none.
struct Outcome {
  double seconds = 0;
  std::string failure;
};

bool CopyFile(const std::string& from, const std::string& to) {
  pb::FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  pb::FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!in || !out) return false;
  std::vector<char> buf(1 << 20);
  for (;;) {
    const ssize_t n = ::read(in.Get(), buf.data(), buf.size());
    if (n < 0) return false;
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out.Get(), buf.data() + done, static_cast<size_t>(n - done));
      if (w <= 0) return false;
      done += w;
    }
  }
  return out.Close();
}

// The demo configuration with the company as its data directory.
std::string WriteSuiteConfig(const Bench& b, const std::string& company) {
  const std::string path = company + ".conf";
  std::ifstream demo(b.sourceDir + "/demo/suite.conf");
  std::ofstream conf(path);
  conf << "data-directory = " << company << "\n";
  for (std::string line; std::getline(demo, line);) {
    if (line.rfind("demo-", 0) != 0) conf << line << "\n";
  }
  return path;
}

// The suite on its own terminal, signed on as ADM, at the menu.
class MenuSession {
 public:
  MenuSession(const Bench& b, const std::string& company) : bench_(b) {
    std::string why;
    const std::string conf = WriteSuiteConfig(b, company);
    if (!term_.Start({b.binDir + "/pbsuite", conf, "-o", "ADM"},
                     {"TERM=xterm", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"}, why)) {
      failure_ = why;
    } else if (term_.WaitFor({kMenu}, kScreenWait) < 0) {
      failure_ = "the menu did not come up: " + term_.Tail();
    }
  }
  ~MenuSession() {
    if (!failure_.empty()) return;  // ~PtyTerminal ends what is left
    term_.Send("<Esc>");
    if (term_.WaitFor({"( Y/N )"}, 10) >= 0) term_.Send("Y<Enter>");
    if (!term_.WaitExit(10)) term_.Kill();
  }

  bool ok() const { return failure_.empty(); }
  double RunBound() const { return bench_.timeout; }
  const std::string& failure() const { return failure_; }

  // Waits for one of the texts; on none, notes what was on the screen.
  int Expect(const Texts& texts, double seconds = kScreenWait) {
    if (!ok()) return -1;
    const int found = term_.WaitFor(texts, seconds);
    if (found < 0) {
      failure_ =
          (seconds >= bench_.timeout ? "timed out" : "stopped waiting for \"" + texts[0] + "\"") +
          "; last on the screen: " + term_.Tail(300);
    } else {
      term_.Settle(0.3);  // a program may empty the keyboard just after its screen is drawn
    }
    return found;
  }
  void Send(const std::string& keys) {
    if (ok()) term_.Send(keys);
  }
  void Settle(double seconds) {
    if (ok()) term_.Settle(seconds);
  }
  // Sends the keys that start a run and waits (up to the run's bound) for
  // one of the texts; the seconds from the keys to the text go to `seconds`.
  int Timed(const std::string& keys, const Texts& ends, double& seconds) {
    if (!ok()) return -1;
    const auto start = Clock::now();
    term_.Send(keys);
    const int found = term_.WaitFor(ends, bench_.timeout);
    seconds = Since(start);
    if (found < 0) {
      failure_ = "timed out; last on the screen: " + term_.Tail(300);
      term_.Kill();
      return -1;
    }
    term_.Settle(0.3);
    return found;
  }
  // From the end of a report back to the menu: the options are left with
  // Esc, a question whether the output printed is answered Y, a last key.
  void BackToMenu(int shown) {
    for (int i = 0; ok() && i < 6; ++i) {
      switch (shown) {
        case 0:
          return;
        case 1:
          Send("<Esc>");
          break;
        case 2:
          Send("Y<Enter>");
          break;
        case 3:
          Send("<Enter>");
          break;
      }
      shown = Expect({kMenu, kOptions, kPrinted, kAnyKeyToReturn});
    }
  }

 private:
  const Bench& bench_;
  PtyTerminal term_;
  std::string failure_;
};

const Texts kAfterRun = {kMenu, kOptions, kPrinted, kAnyKeyToReturn};

// A report from the menu: the entry, the option keys, F10, back to the menu.
Outcome Report(MenuSession& s, const std::string& entry, const std::string& optionKeys) {
  Outcome o;
  s.Send(entry);
  s.Expect({kOptions});
  if (!optionKeys.empty()) s.Send(optionKeys);
  const int shown = s.Timed("<F10>", kAfterRun, o.seconds);
  s.BackToMenu(shown);
  return o;
}

// Billing and the invoice run: the warnings about the earlier run and the
// approved jobs are passed with Enter; the billing is timed from the last of
// them to the invoice options, the invoice run from F10 to its question.
Outcome InvoiceRun(MenuSession& s, Outcome& billing) {
  Outcome o;
  s.Send("1");
  s.Expect({kOptions});
  const Texts warnings = {"First invoice number", "Return if you want continue",
                          "Return to contuine", "unless advised otherwised",
                          "continue with billing ALL jobs"};
  int shown = s.Timed("<F10>", warnings, billing.seconds);
  for (int i = 0; s.ok() && shown > 0 && i < 8; ++i) {
    shown = s.Timed("<Enter>", warnings, billing.seconds);
  }
  billing.failure = s.failure();
  shown = s.Timed("<F10>", kAfterRun, o.seconds);
  s.BackToMenu(shown);
  return o;
}

// Month end as offered; its follow-up's closing screen ends the run.
Outcome MonthEnd(MenuSession& s) {
  Outcome o;
  s.Send("C");
  s.Expect({kOptions});
  const int shown = s.Timed("<F10>", {kAnyKeyToReturn, kMenu}, o.seconds);
  s.BackToMenu(shown == 0 ? 3 : 0);
  return o;
}

// File verification (bad records removed, not printed; every field
// verified) and the re-index it hands over to.
Outcome Verify(MenuSession& s, Outcome& reindex) {
  Outcome o;
  s.Send("K");
  s.Expect({"Choice ?"});
  s.Send("2<Enter>");
  s.Expect({"Second options"});
  s.Send("1<Enter>");
  s.Expect({"Press the <Enter> key to begin"});
  s.Send("<Enter>");
  s.Expect({"Press any key to continue."});
  double check = 0, finish = 0;
  s.Timed("<Enter>", {"Invalid records were removed"}, check);
  s.Expect({"Press any key to continue."});
  s.Timed("<Enter>", {"Press any key to reindex"}, finish);
  o.seconds = check + finish;
  s.Timed("<Enter>", {"Do you want to print your master"}, reindex.seconds);
  reindex.failure = s.failure();
  s.Send("N<Enter>");
  s.Expect({kMenu});
  return o;
}

// The category codes of BILLCAT but the tax codes, in record order.
std::vector<std::string> CategoryCodes(const std::string& company) {
  std::vector<std::string> codes;
  std::ifstream in(company + "/BILLCAT.DAT", std::ios::binary);
  std::string record(136, ' ');
  while (in.read(record.data(), static_cast<std::streamsize>(record.size()))) {
    if (record.substr(0, 3) < "995") codes.push_back(record.substr(0, 3));
  }
  return codes;
}

// The category conversion: step 1 takes the ranges as they are and moves
// every category but the retainer and the advance billing up by one; step 2
// is timed from F9 to its closing message, step 3 from there to its question
// before the re-index.
Outcome Conversion(MenuSession& s, const std::string& company, Outcome& step3) {
  Outcome step2;
  s.Send("J");
  // Each warning has its own text (the prompt under it may not be drawn again).
  for (int i = 0; s.ok() && i < 8; ++i) {
    if (s.Expect({"-Old Ranges-", "Warning"}) != 1) break;
    s.Send("<Enter>");
  }
  s.Send(
      "10<Enter>100<Enter>299<Enter>250<Enter>299<Enter>300<Enter>499<Enter>500<Enter>799<Enter>"
      "900<Enter>");
  s.Expect({"Are you done with this record?"});
  s.Send("<Enter>");
  s.Expect({"New Billing Cateqory"});
  for (const std::string& code : CategoryCodes(company)) {
    const std::string to =
        code == "010" || code == "900" ? code : std::to_string(std::stoi(code) + 1);
    // The same question at the same place for every category: typed ahead.
    s.Send(std::string(3 - std::min<size_t>(3, to.size()), '0') + to + "<Enter>");
    s.Settle(0.2);
    s.Send("<Enter>");
    s.Settle(0.2);
  }
  s.Expect({"This operation is complete."});
  s.Send("<Enter>");
  s.Expect({"Press <F9> to begin the update."});
  // Step 3 is a program of its own: its first screen is drawn whole, title
  // and all (step 2's closing message may be replaced before it is shown).
  s.Timed("<F9>",
          {"All files in the Production Billing module have been updated.",
           "ADM Convert Billing Categories"},
          step2.seconds);
  const auto start = Clock::now();
  s.Expect({"Press <Enter> to start re-indexing."}, s.RunBound());
  step3.seconds = Since(start) + 0.3;  // (Expect's pause after the first screen)
  step3.failure = s.failure();
  s.Send("<Enter>");
  s.Expect({kMenu}, s.RunBound());
  return step2;
}

void Note(Bench& b, const std::string& name, const Outcome& o, const std::string& failure,
          benchmark::State& state) {
  b.order.push_back(name);
  if (failure.empty() && o.failure.empty()) {
    b.seconds[name] = o.seconds;
    state.SetIterationTime(o.seconds);
    state.counters["x_copy"] = o.seconds / b.copySeconds;
  } else {
    const std::string& why = failure.empty() ? o.failure : failure;
    b.failures[name] = why;
    state.SkipWithError(why.c_str());
  }
}

// A fresh copy of the company for a run that changes it. The files keep
// their modification times, as a copy of a company made to keep it does:
// otherwise the file manager sees every data part as changed behind its
// index and each run would start by rebuilding the indexes.
std::string FreshCopy(const Bench& b, const std::string& name) {
  const std::string dir = b.scratch + "/" + name;
  fs::remove_all(dir);
  fs::copy(b.company, dir, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(b.company)) {
    if (!entry.is_regular_file()) continue;
    fs::last_write_time(dir / fs::relative(entry.path(), b.company), entry.last_write_time());
  }
  return dir;
}

using Flow = std::function<Outcome(MenuSession&)>;

// One benchmark: a menu session on the company (or a fresh copy of it).
void Register(Bench& b, const std::string& name, bool onCopy, Flow flow) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [&b, name, onCopy, flow](benchmark::State& state) {
                                 for (auto _ : state) {
                                   const std::string dir =
                                       onCopy ? FreshCopy(b, "copy") : b.company;
                                   fs::remove(dir + "/LPT1.PRN");
                                   Outcome o;
                                   std::string failure;
                                   {
                                     MenuSession s(b, dir);
                                     o = flow(s);
                                     failure = s.failure();
                                   }
                                   Note(b, name, o, failure, state);
                                 }
                               })
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
}

// Two programs timed in one session: the second's outcome is kept aside and
// noted by a benchmark of its own that runs next. The flow gives the second
// its failure when its run is over; one not reached keeps the default.
struct Pair {
  Outcome second{0, "not reached (see the program before)"};
};

void RegisterPair(Bench& b, const std::string& first, const std::string& second, bool onCopy,
                  std::function<Outcome(MenuSession&, Outcome&)> flow) {
  auto pair = std::make_shared<Pair>();
  Register(b, first, onCopy, [pair, flow](MenuSession& s) { return flow(s, pair->second); });
  benchmark::RegisterBenchmark(second.c_str(),
                               [&b, second, pair](benchmark::State& state) {
                                 for (auto _ : state) {
                                   Note(b, second, pair->second, "", state);
                                 }
                               })
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kSecond);
}

bool MakeCompany(Bench& b) {
  pb::demo::DemoOptions options;
  options.charges = b.records;
  options.format = pb::demo::DemoFormat::kRaw;
  options.outDir = b.company;
  std::ostringstream log, out, err;
  auto start = Clock::now();
  pb::demo::GenerateDemo(options, log);
  std::printf("generated %ld charges in %.2f s\n", b.records, Since(start));
  start = Clock::now();
  if (pb::pbdata::RunCommand({"dictionary", b.company, b.sourceDir + "/demo/cvidx.txt"}, out,
                             err) != 0) {
    std::fprintf(stderr, "%s", err.str().c_str());
    return false;
  }
  for (const auto& e : fs::directory_iterator(b.company)) {
    if (e.path().extension() != ".DAT" || e.path().stem() == "CVIDX") continue;
    if (pb::pbdata::RunCommand({"rebuild", b.company, e.path().stem().string()}, out, err) != 0) {
      std::fprintf(stderr, "%s", err.str().c_str());
      return false;
    }
  }
  const double indexing = Since(start);
  fs::copy_file(b.sourceDir + "/demo/BCREIDX.CTL", b.company + "/BCREIDX.CTL");

  // The baseline: the best of three plain copies of the charge master.
  b.copySeconds = 1e9;
  for (int i = 0; i < 3; ++i) {
    start = Clock::now();
    if (!CopyFile(b.company + "/PBMASTER.DAT", b.scratch + "/PBMASTER.COPY")) return false;
    b.copySeconds = std::min(b.copySeconds, Since(start));
  }
  fs::remove(b.scratch + "/PBMASTER.COPY");
  std::printf("plain copy of PBMASTER.DAT (%ju bytes): %.4f s\n",
              static_cast<uintmax_t>(fs::file_size(b.company + "/PBMASTER.DAT")), b.copySeconds);
  std::printf("indexing (pbdata rebuild, every file): %.2f s, %.1f x the copy\n", indexing,
              indexing / b.copySeconds);
  return true;
}

void PrintRatios(const Bench& b) {
  std::printf("\n%ld charges; each program's time / a plain copy of PBMASTER.DAT (%.4f s)\n",
              b.records, b.copySeconds);
  for (const std::string& name : b.order) {
    const auto t = b.seconds.find(name);
    if (t == b.seconds.end()) {
      const bool timedOut = b.failures.at(name).rfind("timed out", 0) == 0;
      std::printf("%-34s %s\n", name.c_str(),
                  timedOut ? "timed out" : "did not finish (see above)");
      continue;
    }
    const double ratio = t->second / b.copySeconds;
    const bool monthEnd = name.rfind("KTCLOSE", 0) == 0;
    const bool report = name.find("(report)") != std::string::npos;
    std::printf("%-34s %9.2f s %9.1fx", name.c_str(), t->second, ratio);
    if (monthEnd || report) {
      const double goal = monthEnd ? 30 : 25;
      std::printf("   goal <= %.0fx: %s", goal, ratio <= goal ? "met" : "NOT met");
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Bench b;
  if (const char* n = std::getenv("PB_BENCH_RECORDS")) b.records = std::strtol(n, nullptr, 10);
  if (const char* t = std::getenv("PB_BENCH_TIMEOUT")) b.timeout = std::strtod(t, nullptr);
  if (const char* bin = std::getenv("PB_BENCH_BIN")) b.binDir = bin;  // e.g. a profiling build
  b.scratch = (fs::temp_directory_path() / ("pb_bench_menu_" + std::to_string(getpid()))).string();
  b.company = b.scratch + "/company";
  fs::create_directories(b.scratch);
  if (!MakeCompany(b)) {
    fs::remove_all(b.scratch);
    return 1;
  }

  const std::string allDates = "<Tab><Tab><Tab>010120<Tab>123129<Tab>";
  const std::vector<std::tuple<std::string, std::string, std::string>> reports = {
      {"KTRECAP (report)", "6", ""},        {"KTRECAP with costs (report)", "7", ""},
      {"KTDRAFTS (report)", "5", ""},       {"KTSTAFFJ (report)", "D", allDates},
      {"KTSTAFFD (report)", "E", allDates}, {"KTVOIDS (report)", "F", ""},
      {"KTLOGLST (report)", "G", ""},       {"KTDONE (report)", "H", ""},
      {"KTPAUSED (report)", "I", ""},
  };
  for (const auto& [name, entry, keys] : reports) {
    Register(b, name, false, [entry, keys](MenuSession& s) { return Report(s, entry, keys); });
  }
  RegisterPair(b, "KTBILLS (report)", "KTPRECHK+KTPULL2 (billing)", true,
               [](MenuSession& s, Outcome& billing) { return InvoiceRun(s, billing); });
  Register(b, "KTCLOSE+KTCLOSEX (month end)", true, MonthEnd);
  RegisterPair(
      b, "KTCLASS2 (conversion step 2)", "KTCLASS3 (conversion step 3)", true,
      [&b](MenuSession& s, Outcome& step3) { return Conversion(s, b.scratch + "/copy", step3); });
  RegisterPair(b, "KTVERIFY", "KVOREIDX after KTVERIFY", false,
               [](MenuSession& s, Outcome& reindex) { return Verify(s, reindex); });

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintRatios(b);
  if (!std::getenv("PB_BENCH_KEEP")) fs::remove_all(b.scratch);
  return 0;
}
