// Two operators on login accounts of their own share one data directory
// through a group: the demo company loaded by the first, the data tool, a
// report and a whole month end run by the second, and a report by the first
// again, each in a process of its account with a umask that would keep every
// file private. Every step works, and every file in the directory ends as the
// directory's group with mode 0660.
//
// Creating accounts needs root (CI runs as root); elsewhere the test skips.
#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "../../tools/pbdata/pbdata_commands.h"
#include "e2e/demo_company.h"
#include "frame/fake_devices.h"
#include "frame/frame_runner.h"
#include "monthend/ktclose.h"
#include "platform/scope_guard.h"
#include "reports/billing_on_hold.h"
#include "suite/ktclosex.h"
#include "suite/kvocopy2.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

struct Account {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;     // the account's own group
  gid_t shared = 0;  // the operators' group, a supplementary one
};

// A group and two accounts in it, removed again at the end.
class SharedAccounts {
 public:
  SharedAccounts() {
    const std::string tag = std::to_string(getpid() % 100000);
    group_ = "pbshare" + tag;
    if (!Run("groupadd " + group_)) return;
    for (const char* who : {"pbopa", "pbopb"}) {
      const std::string name = who + tag;
      if (!Run("useradd -M -N -G " + group_ + " -s /usr/sbin/nologin " + name)) return;
      made_.push_back(name);
    }
    const group* gr = getgrnam(group_.c_str());
    if (!gr) return;
    gid_ = gr->gr_gid;
    for (const std::string& name : made_) {
      const passwd* pw = getpwnam(name.c_str());
      if (!pw) return;
      accounts_.push_back({name, pw->pw_uid, pw->pw_gid, gid_});
    }
  }
  ~SharedAccounts() {
    for (const std::string& name : made_) Run("userdel " + name);
    Run("groupdel " + group_);
  }
  bool ok() const { return accounts_.size() == 2; }
  const Account& first() const { return accounts_[0]; }
  const Account& second() const { return accounts_[1]; }
  gid_t gid() const { return gid_; }

 private:
  static bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
  }
  std::string group_;
  gid_t gid_ = 0;
  std::vector<std::string> made_;
  std::vector<Account> accounts_;
};

// Runs step in a child process of the account, with umask 077; the step's
// result, or -1 when the child did not end normally.
int AsAccount(const Account& a, const std::function<int()>& step) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    umask(077);
    const gid_t groups[] = {a.gid, a.shared};
    if (setgroups(2, groups) != 0 || setgid(a.gid) != 0 || setuid(a.uid) != 0) _exit(90);
    int rc = 91;
    try {
      rc = step();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", a.name.c_str(), e.what());
    }
    std::fflush(nullptr);
    _exit(rc);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program's environment on the shared directory: operator `code`, the
// network flag set, the clock at 5 January 2027.
std::unique_ptr<test::TestEnvironment> OperatorEnvironment(const std::string& dir,
                                                           const std::string& code) {
  auto t = std::make_unique<test::TestEnvironment>();
  HandoverBlock& b = t->block();
  b.dataPath = dir;
  b.profile = test::TestProfile(code);
  b.profile[0] = 1;  // network: every operation takes its lock
  b.profile[159] = '1';
  b.billingFilesInstalled = -1;
  b.ledgerInterfaceInstalled = -1;
  b.timeHistoryInstalled = -1;
  t->clock->now.tm_year = 127;
  t->clock->now.tm_mon = 0;
  t->clock->now.tm_mday = 5;
  return t;
}

// The billing-on-hold report to the screen: 0 when it wrote the report file
// and handed over to the viewer.
int ScreenReport(const std::string& dir, const std::string& code) {
  auto t = OperatorEnvironment(dir, code);
  t->block().runMode = "2";
  t->block().reportOptions = "S";
  BillingOnHoldReport report;
  ProgramContext ctx(*t->env);
  const FrameResult r = RunFrame(report, ctx);
  if (r.nextProgram != "KVODISPL") {
    std::fprintf(stderr, "report handed over to \"%s\"\n", r.nextProgram.c_str());
    return 1;
  }
  struct stat st {};
  return stat((dir + "REPORT." + code).c_str(), &st) == 0 && st.st_size > 0 ? 0 : 2;
}

// The month-end chain: KTCLOSE, the copy program, KTCLOSE again, the
// follow-up; 0 when it went through to the menu.
int MonthEnd(const std::string& dir, const std::string& code) {
  auto first = OperatorEnvironment(dir, code);
  first->block().runMode = "M";
  first->block().reportOptions = "YYN";
  first->block().receivablesInstalled = 0;
  std::vector<std::string> chain;
  HandoverBlock block;
  {
    Ktclose close;
    ProgramContext ctx(*first->env);
    if (!RunFrame(close, ctx).handedOver) return 1;
    chain.push_back(first->starter->started.back());
    block = first->starter->lastBlock;
  }
  auto next = [&](Program& program) {
    auto t = OperatorEnvironment(dir, code);
    t->block() = block;
    t->keyboard->Type({"x"});
    ProgramContext ctx(*t->env);
    RunFrame(program, ctx);
    chain.push_back(t->starter->started.empty() ? "" : t->starter->started.back());
    block = t->starter->lastBlock;
  };
  Kvocopy2 copy;
  next(copy);
  Ktclose close;
  next(close);
  Ktclosex followUp;
  next(followUp);
  const std::vector<std::string> expected{"KVOCOPY2", "KTCLOSE", "KTCLOSEX", "CRVMENU"};
  if (chain != expected) {
    for (const std::string& p : chain) std::fprintf(stderr, "month end went to %s\n", p.c_str());
    return 1;
  }
  return 0;
}

// Every entry of dir that is not of the group or not mode 0660.
std::vector<std::string> FilesNotShared(const std::string& dir, gid_t gid) {
  std::vector<std::string> wrong;
  for (const auto& e : fs::directory_iterator(dir)) {
    struct stat st {};
    lstat(e.path().c_str(), &st);
    if (!S_ISREG(st.st_mode) || st.st_gid != gid || (st.st_mode & 07777) != 0660) {
      std::ostringstream s;
      s << e.path().filename().string() << " mode " << std::oct << (st.st_mode & 07777) << std::dec
        << " group " << st.st_gid;
      wrong.push_back(s.str());
    }
  }
  return wrong;
}

TEST(SharedDataDirectory, OperatorsOnTwoAccountsWorkOnOneDirectoryOfTheirGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "creating login accounts needs root";
  SharedAccounts accounts;
  if (!accounts.ok()) GTEST_SKIP() << "cannot create login accounts (groupadd/useradd)";

  std::string root = (fs::temp_directory_path() / "pb-shared-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(root.data()));
  ScopeGuard removeRoot([&] { fs::remove_all(root); });
  chmod(root.c_str(), 0755);
  const std::string dir = root + "/data/";
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  ASSERT_EQ(chown(dir.c_str(), 0, accounts.gid()), 0);
  ASSERT_EQ(chmod(dir.c_str(), 02770), 0);

  // Read as root: the source tree need not be open to the accounts.
  std::vector<DataFileText> files = test::DemoDataFiles();
  for (const char* name : {"PBEOMJOB", "PBGLJRLN", "PB2GLNEW"}) files.push_back({name, ""});
  const std::string dictionary = test::ReadDemoFile(test::DemoDirectory() / "cvidx.txt");

  EXPECT_EQ(AsAccount(accounts.first(),
                      [&] {
                        std::string why;
                        if (BuildDataDirectory(dir, dictionary, files, why)) return 0;
                        std::fprintf(stderr, "load: %s\n", why.c_str());
                        return 1;
                      }),
            0)
      << "loading the demo company";
  EXPECT_EQ(AsAccount(accounts.second(),
                      [&] {
                        std::ostringstream out, err;
                        const int rc = pbdata::RunCommand({"dump", dir, "PBMASTER"}, out, err);
                        if (rc != 0) std::fprintf(stderr, "%s", err.str().c_str());
                        return rc == 0 && !out.str().empty() ? 0 : 1;
                      }),
            0)
      << "pbdata dump by the second account";
  EXPECT_EQ(AsAccount(accounts.second(), [&] { return ScreenReport(dir, "ABC"); }), 0)
      << "report by the second account";
  EXPECT_EQ(AsAccount(accounts.second(), [&] { return MonthEnd(dir, "ABC"); }), 0)
      << "month end by the second account";
  EXPECT_EQ(AsAccount(accounts.first(), [&] { return ScreenReport(dir, "JCL"); }), 0)
      << "report by the first account after the month end";
  EXPECT_EQ(AsAccount(accounts.first(), [&] { return ScreenReport(dir, "ABC"); }), 0)
      << "the first account replaces the second's report file";

  EXPECT_EQ(FilesNotShared(dir, accounts.gid()), std::vector<std::string>{});

  // Without the setgid bit a new file would get its account's own group; it
  // is given the directory's.
  ASSERT_EQ(chmod(dir.c_str(), 0770), 0);
  EXPECT_EQ(AsAccount(accounts.second(), [&] { return ScreenReport(dir, "XYZ"); }), 0);
  EXPECT_TRUE(fs::exists(dir + "REPORT.XYZ"));
  EXPECT_EQ(FilesNotShared(dir, accounts.gid()), std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(dir + "PBMASTER.IDX-lock")) << "the index engine's lock files are shared";
}

}  // namespace
}  // namespace pb
