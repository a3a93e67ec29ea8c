// Smoke test of the menu's entries on the demo company: for each entry, a
// headless chain from CRVMENU chooses it, accepts the options as offered
// (output to the screen where there is an output field) or the program's
// first confirmation, answers its questions with the obvious keys, comes back
// to the menu and ends the session with Esc and Y.
//
// Each case runs on a fresh copy of the demo data directory, which the demo
// loader builds once per run of the test binary. A case passes when the
// chain went through the programs it names and ended back in the menu with
// every key of its script typed, no run-time error window was ever shown, a
// run to the screen left a report file, and every keyed data file is
// consistent with its index afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "../../tools/pbdata/pbdata_commands.h"
#include "e2e/headless_chain.h"
#include "platform/files/data_path.h"
#include "platform/terminal/scripted_keyboard.h"
#include "suite/demo_data.h"
#include "suite/launcher.h"
#include "suite/menu_entries.h"
#include "suite/suite_config.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using test::HeadlessChain;

constexpr char kOperator[] = "ADM";
constexpr char kClock[] = "2026-12-26 10:30:00";
constexpr char kLeaveMenu[] = "<Esc>Y<Enter>";

// One menu entry: the keys after the entry's own key up to the return to the
// menu, and the programs the chain goes through after the first CRVMENU.
struct SmokeCase {
  std::string name;
  char entry;
  std::string keys;
  Names programs;
  bool toScreen;           // the program prints to the report file
  bool toPrinter = false;  // the program prints to the demo's printer file
};

void PrintTo(const SmokeCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<SmokeCase>& SmokeCases() {
  static const std::vector<SmokeCase> cases = {
      // All jobs: Enter at each of the three warnings about the demo's
      // unconfirmed run and at the one about approved jobs; the invoices to
      // the screen; the viewer returns to the menu.
      {"BillClients",
       '1',
       "<F10><Enter><Enter><Enter><Enter><Tab><Tab><Tab><Tab>S<F10><Esc>",
       {"KVOROPTS", "KTPRECHK", "KVOCOPY2", "KTPULL2", "KVOROPTS", "KTBILLS", "KVODISPL",
        "CRVMENU"},
       true},
      // A preview stops at the unconfirmed run: Esc for the menu.
      {"PreviewInvoices", '2', "<F10><Esc>", {"KVOROPTS", "KTPRECHK", "CRVMENU"}, false},
      {"PrintInvoices",
       '3',
       "<Tab><Tab><Tab><Tab>S<F10><Esc>",
       {"KVOROPTS", "KTBILLS", "KVODISPL", "CRVMENU"},
       true},
      {"ReprintInvoices",
       '4',
       "<Tab><Tab><Tab><Tab>S<F10><Esc>",
       {"KVOROPTS", "KTBILLS", "KVODISPL", "CRVMENU"},
       true},
      // The review reports: output (the last field) to the screen; the
      // viewer, then Esc on the options.
      {"JobSummaries",
       '6',
       "<Shift-Tab>S<F10><Esc><Esc>",
       {"KVOROPTS", "KTRECAP", "KVODISPL", "KVOROPTS", "CRVMENU"},
       true},
      {"JobSummariesWithCosts",
       '7',
       "<Shift-Tab>S<F10><Esc><Esc>",
       {"KVOROPTS", "KTRECAP", "KVODISPL", "KVOROPTS", "CRVMENU"},
       true},
      {"Worksheets",
       '5',
       "<Shift-Tab>S<F10><Esc><Esc>",
       {"KVOROPTS", "KTDRAFTS", "KVODISPL", "KVOROPTS", "CRVMENU"},
       true},
      // ALPN 2601 category 140 to ALPN 2602, billed differently, history
      // along, every charge; "done" and the count confirmed; Esc leaves.
      {"TransferCharges",
       '8',
       "ALPN<Enter>2601<Enter>140<Enter><Enter>2602<Enter><Enter>N<Enter>Y<Enter>Y<Enter>"
       "B<Enter><Enter><Enter><Esc>",
       {"KTMOVE", "CRVMENU"},
       false},
      // ALPN 2601, every category, held to billable; Enter: done; Esc after
      // the count; Esc leaves.
      {"ChangeBillingStatus",
       '9',
       "ALPN<Enter>2601<Enter><Enter>H<Enter>B<Enter><Enter><Esc><Esc>",
       {"KTFLAGS", "CRVMENU"},
       false},
      // The first client's second job marked with the keypad's Ins ("0");
      // Esc leaves the window, a key after the save.
      {"ApproveJobs", 'A', "<Down>0<Esc><Enter>", {"KTASSENT", "CRVMENU"}, false},
      // The first client's first job: "+" opens its form, status S, Enter
      // through the rest; Esc leaves the window, a key after the save.
      {"UpdateJobStatus",
       'B',
       "+S<Enter><Enter><Enter><Enter><Enter><Esc><Enter>",
       {"KTASSENT", "CRVMENU"},
       false},
      // Both passes of the month end and its follow-up, which waits for a
      // key; the exception report goes to the report file.
      {"EndOfMonth",
       'C',
       "<F10><Enter>",
       {"KVOROPTS", "KTCLOSE", "KVOCOPY2", "KTCLOSE", "KTCLOSEX", "CRVMENU"},
       true},
      // The management reports: output (the last field) to the screen.
      {"StaffTimeByJob",
       'D',
       "<Shift-Tab>S<F10><Esc><Esc>",
       {"KVOROPTS", "KTSTAFFJ", "KVODISPL", "KVOROPTS", "CRVMENU"},
       true},
      {"StaffTimeByDate",
       'E',
       "<Shift-Tab>S<F10><Esc><Esc>",
       {"KVOROPTS", "KTSTAFFD", "KVODISPL", "KVOROPTS", "CRVMENU"},
       true},
      // The cancelled-billing list's viewer returns to the menu itself.
      {"CancelledBilling",
       'F',
       "<Shift-Tab>S<F10><Esc>",
       {"KVOROPTS", "KTVOIDS", "KVODISPL", "CRVMENU"},
       true},
      {"EntryVerificationList",
       'G',
       "S<F10><Esc><Esc>",
       {"KVOROPTS", "KTLOGLST", "KVODISPL", "KVOROPTS", "CRVMENU"},
       true},
      {"FinishedServices",
       'H',
       "S<F10><Esc><Esc>",
       {"KVOROPTS", "KTDONE", "KVODISPL", "KVOROPTS", "CRVMENU"},
       true},
      {"BillingOnHold",
       'I',
       "S<F10><Esc><Esc>",
       {"KVOROPTS", "KTPAUSED", "KVODISPL", "KVOROPTS", "CRVMENU"},
       true},
      // Over KVOROPTS to itself; bad records not printed, all fields
      // verified, Enter to begin, a key to start, a key for the re-index;
      // back from the re-index, no printed master list.
      {"FileVerification",
       'K',
       "2<Enter>1<Enter><Enter><Enter><Enter><Enter>N<Enter>",
       {"KTVERIFY", "KVOROPTS", "KTVERIFY", "KVOREIDX", "KTVERIFY", "CRVMENU"},
       false},
      // As above, the bad records and the rebuilt master printed.
      {"FileVerificationPrinted",
       'K',
       "1<Enter>1<Enter><Enter><Enter><Enter><Enter>Y<Enter>",
       {"KTVERIFY", "KVOROPTS", "KTVERIFY", "KVOREIDX", "KTVERIFY", "CRVMENU"},
       false,
       true},
      // To the printer as offered, one for each kind of print run: the
      // invoices (asked whether they printed: Y, then the options of the next
      // copy: Esc), a review report, a management report (asked whether it
      // printed: Y).
      {"PrintInvoicesPrinted",
       '3',
       "<F10>Y<Enter><Esc>",
       {"KVOROPTS", "KTBILLS", "KVOROPTS", "CRVMENU"},
       false,
       true},
      {"JobSummariesPrinted", '6', "<F10>", {"KVOROPTS", "KTRECAP", "CRVMENU"}, false, true},
      {"EntryVerificationListPrinted",
       'G',
       "<F10>Y<Enter>",
       {"KVOROPTS", "KTLOGLST", "CRVMENU"},
       false,
       true},
      {"LastScreenReport", 'L', "<Esc>", {"KVODISPL", "CRVMENU"}, false},
      // Enter rebuilds every file of the dictionary, a key at the end.
      {"RebuildIndexes", 'M', "<Enter><Enter>", {"KVOREIDX", "CRVMENU"}, false},
  };
  return cases;
}

// The demo company's data directory, built once by the demo loader.
const std::string& DemoCompany() {
  static test::ScratchDir home;
  static const std::string dir = [] {
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    SuiteConfig config = LoadSuiteConfig(std::string(PB_SOURCE_DIR) + "/demo/suite.conf");
    std::string why;
    if (!EnsureDemoDataDirectory(config, why)) {
      ADD_FAILURE() << why;
      return std::string();
    }
    return config.dataDirectory;
  }();
  return dir;
}

class MenuSmoke : public ::testing::TestWithParam<SmokeCase> {};

TEST_P(MenuSmoke, EntryRunsAndReturnsToTheMenu) {
  const SmokeCase& c = GetParam();
  const MenuEntry* entry = FindMenuEntry(c.entry);
  ASSERT_NE(entry, nullptr);
  if (!fs::exists(fs::path(PB_BIN_DIR) / TargetProgram(*entry))) {
    GTEST_SKIP() << TargetProgram(*entry) << " is not built";
  }
  const std::string& demo = DemoCompany();
  ASSERT_FALSE(demo.empty());

  const std::string keys = std::string(1, c.entry) + c.keys + kLeaveMenu;
  HeadlessChain chain(PB_BIN_DIR, keys, kClock);
  for (const auto& e : fs::directory_iterator(PB_BIN_DIR)) {
    const std::string name = e.path().filename().string();
    if (IsProgramName(name)) chain.Pass(name);
  }
  fs::copy(demo, chain.dataPath(), fs::copy_options::recursive);

  SuiteConfig config = LoadSuiteConfig(std::string(PB_SOURCE_DIR) + "/demo/suite.conf");
  config.dataDirectory = chain.dataPath();
  const OperatorConfig* op = config.FindOperator(kOperator);
  ASSERT_NE(op, nullptr);
  chain.block = BuildLaunchBlock(config, *op, chain.block.suite[kSlotSessionDirectory],
                                 chain.block.suite[kSlotBinDirectory]);
  const int status = chain.Run(kMenuName);

  const std::string screens = chain.SessionFile("screens.log");
  std::ostringstream lastScreen;
  for (const std::string& row : chain.LastScreen()) lastScreen << row << "\n";
  const std::string context = "last screen:\n" + lastScreen.str();

  EXPECT_EQ(status, 0) << context;
  Names expected = {kMenuName};
  expected.insert(expected.end(), c.programs.begin(), c.programs.end());
  EXPECT_EQ(chain.Handovers(), expected) << context;
  EXPECT_EQ(chain.SessionFile("keys.pos"), std::to_string(ParseKeyScript(keys).size()) + "\n")
      << context;
  const size_t error = screens.find("Run-time error");
  EXPECT_EQ(error, std::string::npos)
      << screens.substr(error == std::string::npos ? 0 : error - std::min<size_t>(error, 400), 800);
  if (c.toScreen) {
    const std::string report = chain.DataFile(std::string("REPORT.") + kOperator);
    EXPECT_NE(report, "<missing>");
    EXPECT_FALSE(report.empty());
  }
  if (c.toPrinter) {
    const std::string printed = chain.DataFile("LPT1.PRN");
    EXPECT_NE(printed, "<missing>");
    EXPECT_FALSE(printed.empty());
  }
  std::ostringstream out, err;
  EXPECT_EQ(pbdata::RunCommand({"check", chain.dataPath()}, out, err), 0) << out.str() << err.str();

  if (HasFailure()) {  // every screen of the chain, for the one who reads the failure
    const std::string kept = "menu_smoke_" + c.name + ".screens.log";
    test::WriteFile(::testing::TempDir(), kept, screens);
    ADD_FAILURE() << "the chain's screens are in " << ::testing::TempDir() << kept;
  }
}

INSTANTIATE_TEST_SUITE_P(DemoCompany, MenuSmoke, ::testing::ValuesIn(SmokeCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pb
