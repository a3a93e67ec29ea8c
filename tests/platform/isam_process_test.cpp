// Several processes on one file: stale rewrites and deletes (status 80), a
// refused lock (error 249), records appended elsewhere between writes by
// number, and a writer killed with SIGKILL mid-run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "isam_test_support.h"
#include "platform/isam/index_rebuild.h"

namespace pb::isam_test {
namespace {

class IsamProcesses : public IsamTest {
 protected:
  // Runs `body` in a child process with its own file manager; returns its exit code.
  template <typename Body>
  int InChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
      int code = 1;
      {
        FileManager fm(Settings());
        code = body(fm);
      }
      _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string DataBytes(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(IsamProcesses, StaleRewriteAndDeleteAnswerRecordChangedAndWriteNothing) {
  File f = MakeFile("SHARED");
  Create(f, SmallDefinition());
  ASSERT_EQ(Add(f, "K001aa......"), 0);
  f.call.networkMode = 1;
  f.buffer = "K001";
  ASSERT_EQ(Do(f, kReadByKey), 0);

  const int child = InChild([this](FileManager& fm) {
    File g = MakeFile("SHARED");
    g.call.networkMode = 1;
    if (Do(fm, g, kOpen) != 0) return 2;
    g.buffer = "K001";
    if (Do(fm, g, kReadByKey) != 0) return 3;
    g.buffer = "K001bb......";
    if (Do(fm, g, kRewriteRecord) != 0) return 4;
    return Do(fm, g, kClose) == 0 ? 0 : 5;
  });
  ASSERT_EQ(child, 0);
  const std::string theirs = DataBytes("SHARED.DAT");
  EXPECT_EQ(theirs, "K001bb......");

  f.buffer = "K001cc......";
  EXPECT_EQ(Do(f, kRewriteRecord), 80);
  EXPECT_EQ(Do(f, kDeleteRecord), 80);
  EXPECT_EQ(DataBytes("SHARED.DAT"), theirs);
  // Read again, the change goes through.
  f.buffer = "K001";
  ASSERT_EQ(Do(f, kReadByKey), 0);
  EXPECT_EQ(f.buffer, theirs);
  f.buffer = "K001cc......";
  EXPECT_EQ(Do(f, kRewriteRecord), 0);
}

TEST_F(IsamProcesses, RefusedLockIsError249AndNothingIsWritten) {
  File f = MakeFile("LOCKED");
  Create(f, SmallDefinition());
  ASSERT_EQ(Add(f, "K001aa......"), 0);
  f.call.networkMode = 1;
  f.buffer = "K001";
  ASSERT_EQ(Do(f, kReadByKey), 0);

  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = ::open(Path("LOCKED.DAT").c_str(), O_RDWR);
    const bool held = LockFile(fd, LockKind::kExclusive, std::chrono::milliseconds(1000));
    char c = held ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  const std::string before = DataBytes("LOCKED.DAT");
  for (int16_t op : {kRewriteRecord, kDeleteRecord, kAddRecord, kReadNext}) {
    f.buffer = "K002zz......";
    f.call.operation = op;
    fm_->Call(f.call);
    EXPECT_EQ(f.call.errorCode, 249) << op;
  }
  EXPECT_EQ(DataBytes("LOCKED.DAT"), before);
  (void)!write(done[1], "x", 1);
  waitpid(pid, nullptr, 0);
  f.buffer = "K001bb......";
  EXPECT_EQ(Do(f, kRewriteRecord), 0);
}

TEST_F(IsamProcesses, WriterKilledWhileAddingLosesNoConfirmedRecord) {
  File f = MakeFile("KILLED");
  Create(f, SmallDefinition());
  ASSERT_EQ(Do(f, kClose), 0);
  int confirmed[2];
  ASSERT_EQ(pipe(confirmed), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    FileManager fm(Settings());
    File g = MakeFile("KILLED");
    if (Do(fm, g, kOpen) != 0) _exit(2);
    for (int i = 0; i < 10000; ++i) {
      char key[12];
      std::snprintf(key, sizeof key, "%04d", i);
      g.buffer = std::string(key) + "xx......";
      if (Do(fm, g, kAddRecord) != 0) _exit(3);
      (void)!write(confirmed[1], &i, sizeof i);
    }
    pause();
  }
  ::close(confirmed[1]);
  int last = -1, got = 0;
  while (got < 2000 && read(confirmed[0], &last, sizeof last) == sizeof last) ++got;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  while (read(confirmed[0], &last, sizeof last) == sizeof last) {
  }
  ::close(confirmed[0]);
  ASSERT_GE(last, 1999);

  ASSERT_EQ(Do(f, kOpen), 0);
  EXPECT_GE(f.call.recordCount, last + 1);
  for (int i = 0; i <= last; ++i) {
    char key[12];
    std::snprintf(key, sizeof key, "%04d", i);
    f.buffer = key;
    ASSERT_EQ(Do(f, kReadByKey), 0) << key;
  }
  ASSERT_EQ(Do(f, kClose), 0);
  CheckReport check;
  std::string why;
  ASSERT_TRUE(CheckIndexPart(Path("KILLED.DAT"), Path("KILLED.IDX"), check, why)) << why;
  EXPECT_TRUE(check.Agrees());
  EXPECT_FALSE(check.sessionOpen);
}

}  // namespace
}  // namespace pb::isam_test

namespace pb::isam_test {
namespace {

// Writes by number trust the records this process knows of and measure the
// data part again past them: records another process appended between two
// such writes (through its file manager or bypassing it) are seen, can be
// written after, and are in the index once it is rebuilt.
TEST_F(IsamProcesses, RecordsAppendedElsewhereBetweenTwoWritesByNumberAreSeen) {
  struct Case {
    const char* name;
    bool throughFileManager;
  };
  for (const Case& c : {Case{"VIAFM", true}, Case{"BYPASS", false}}) {
    SCOPED_TRACE(c.name);
    File f = MakeFile(c.name);
    Create(f, SmallDefinition());
    ASSERT_EQ(Add(f, "K001aa......"), 0);
    f.buffer = "K002aa......";
    fm_->WriteRecordNumber(f.call, 2);
    ASSERT_EQ(f.call.status, 0);

    const std::string name = c.name;
    const int child = InChild([&](FileManager& fm) {
      if (!c.throughFileManager) {
        const int fd = ::open(Path(name + ".DAT").c_str(), O_RDWR);
        const bool ok = fd >= 0 && pwrite(fd, "K003bb......K004bb......", 24, 24) == 24;
        if (fd >= 0) ::close(fd);
        return ok ? 0 : 2;
      }
      File g = MakeFile(name);
      if (Do(fm, g, kOpen) != 0) return 3;
      g.buffer = "K003bb......";
      fm.WriteRecordNumber(g.call, 3);
      if (g.call.status != 0) return 4;
      if (Add(g, "K004bb......") != 0) return 5;
      return Do(fm, g, kClose) == 0 ? 0 : 6;
    });
    ASSERT_EQ(child, 0);

    f.buffer = "K006cc......";
    fm_->WriteRecordNumber(f.call, 6);
    EXPECT_EQ(f.call.status, 1);  // past the next free number
    f.buffer = "K005cc......";
    fm_->WriteRecordNumber(f.call, 5);
    EXPECT_EQ(f.call.status, 0);
    fm_->ReadRecordNumber(f.call, 4);
    EXPECT_EQ(f.call.status, 0);
    EXPECT_EQ(f.buffer, "K004bb......");
    EXPECT_EQ(DataBytes(name + ".DAT"),
              "K001aa......K002aa......K003bb......K004bb......K005cc......");
    ASSERT_EQ(Do(f, kClose), 0);

    ASSERT_EQ(Do(f, kOpen), 0);
    EXPECT_EQ(Scan(f, 0), (std::vector<std::string>{"K001", "K002", "K003", "K004", "K005"}));
    ASSERT_EQ(Do(f, kClose), 0);
  }
}

// A process stopped with SIGKILL at a named step of its writes.
class IsamKilled : public IsamTest {
 protected:
  // Runs `body` in a child whose file manager kills it at step `at`; true
  // when the child died on that signal.
  template <typename Body>
  bool KilledAt(const char* at, Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
      FileManagerSettings s = Settings();
      s.stepHook = [at](const char* step) {
        if (std::string_view(step) == at) raise(SIGKILL);
      };
      {
        FileManager fm(s);
        body(fm);
      }
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  static std::vector<std::string> Records(int from, int count) {
    std::vector<std::string> out;
    for (int i = from; i < from + count; ++i) {
      char rec[16];
      std::snprintf(rec, sizeof rec, "%04dbb......", i);
      out.emplace_back(rec);
    }
    return out;
  }
  int Count(FileManager& fm, const std::string& name) {
    File f = MakeFile(name);
    EXPECT_EQ(Do(fm, f, kOpen), 0);
    const int n = static_cast<int>(Scan(f, 0).size());
    EXPECT_EQ(Do(fm, f, kClose), 0);
    return n;
  }
};

TEST_F(IsamKilled, BulkAddKilledBeforeItsCommitLeavesNoneOfItsRecords) {
  File f = MakeFile("LOADED");
  Create(f, SmallDefinition());
  fm_->AddRecords(f.call, Records(0, 100));
  ASSERT_EQ(f.call.status, 0);
  ASSERT_EQ(Do(f, kClose), 0);

  // Killed alone: the next open cuts the appended records away.
  ASSERT_TRUE(KilledAt("data written", [this](FileManager& fm) {
    File g = MakeFile("LOADED");
    Do(fm, g, kOpen);
    fm.AddRecords(g.call, Records(100, 3000));
  }));
  EXPECT_EQ(std::filesystem::file_size(Path("LOADED.DAT")), 3100u * 12);
  EXPECT_EQ(Count(*fm_, "LOADED"), 100);
  EXPECT_EQ(std::filesystem::file_size(Path("LOADED.DAT")), 100u * 12);

  // Killed while another process has the file open: that process's own adds
  // go on after the committed records, and the rest is cut at the next open.
  ASSERT_EQ(Do(f, kOpen), 0);
  ASSERT_TRUE(KilledAt("data written", [this](FileManager& fm) {
    File g = MakeFile("LOADED");
    Do(fm, g, kOpen);
    fm.AddRecords(g.call, Records(100, 3000));
  }));
  ASSERT_EQ(Add(f, "9999cc......"), 0);
  EXPECT_EQ(f.call.recordCount, 101);
  EXPECT_EQ(Scan(f, 0).size(), 101u);
  ASSERT_EQ(Do(f, kClose), 0);
  EXPECT_EQ(Count(*fm_, "LOADED"), 101);
  CheckReport check;
  std::string why;
  ASSERT_TRUE(CheckIndexPart(Path("LOADED.DAT"), Path("LOADED.IDX"), check, why)) << why;
  EXPECT_TRUE(check.Agrees());
  EXPECT_EQ(check.slots, 101u);

  // A load that commits keeps every record, killed or not afterwards.
  ASSERT_TRUE(KilledAt("never", [this](FileManager& fm) {
    File g = MakeFile("LOADED");
    Do(fm, g, kOpen);
    fm.AddRecords(g.call, Records(200, 3000));
    if (g.call.status == 0) raise(SIGKILL);
  }));
  EXPECT_EQ(Count(*fm_, "LOADED"), 3101);
}

TEST_F(IsamKilled, BulkDeleteKilledBeforeItsCommitLeavesAFileThatAgreesWithItself) {
  File f = MakeFile("PURGED");
  Create(f, SmallDefinition());
  fm_->AddRecords(f.call, Records(0, 300));
  ASSERT_EQ(f.call.status, 0);
  ASSERT_EQ(Do(f, kClose), 0);
  // Killed after zeroing its records, before the index commit: the next
  // open rebuilds the index from the data part, where they are gone.
  ASSERT_TRUE(KilledAt("data written", [this](FileManager& fm) {
    File g = MakeFile("PURGED");
    Do(fm, g, kOpen);
    fm.DeleteRecords(g.call, [](std::string_view r) { return r[3] == '7'; });
  }));
  EXPECT_EQ(Count(*fm_, "PURGED"), 270);
  CheckReport check;
  std::string why;
  ASSERT_TRUE(CheckIndexPart(Path("PURGED.DAT"), Path("PURGED.IDX"), check, why)) << why;
  EXPECT_TRUE(check.Agrees());
  EXPECT_EQ(check.slots, 300u);
}

TEST_F(IsamKilled, RewriteKilledBeforeItsCommitNeverGivesAnotherProcessAWrongRecord) {
  File f = MakeFile("REWRITE");
  Create(f, SmallDefinition());
  for (const char* k : {"K001", "K003", "K005"}) ASSERT_EQ(Add(f, std::string(k) + "aa......"), 0);
  f.buffer = "K001";
  ASSERT_EQ(Do(f, kReadByKey), 0);

  ASSERT_TRUE(KilledAt("data written", [this](FileManager& fm) {
    File g = MakeFile("REWRITE");
    Do(fm, g, kOpen);
    g.buffer = "K001";
    Do(fm, g, kReadByKey);
    g.buffer = "K009aa......";
    Do(fm, g, kRewriteRecord);
  }));
  // Record 1 now holds K009 while the index still files it under K001.
  // Every answer with status 0 is a record that carries the key asked for,
  // in key order.
  f.buffer = "K001";
  f.call.operation = kReadByKey;
  fm_->Call(f.call);
  EXPECT_FALSE(f.call.errorCode == 0 && f.call.status == 0 && f.buffer.substr(0, 4) != "K001")
      << f.buffer;
  EXPECT_EQ(f.call.errorCode, 75);
  std::vector<std::string> order;
  f.buffer.clear();
  f.call.operation = kReadFirst;
  for (fm_->Call(f.call); f.call.errorCode == 0 && f.call.status == 0; fm_->Call(f.call)) {
    order.push_back(f.buffer.substr(0, 4));
    f.call.operation = kReadNext;
  }
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(std::find(order.begin(), order.end(), "K009"), order.end());
  ASSERT_EQ(Do(f, kClose), 0);
  // The next sole open rebuilds from the data part, which is the truth.
  File g = MakeFile("REWRITE");
  ASSERT_EQ(Do(g, kOpen), 0);
  EXPECT_EQ(Scan(g, 0), (std::vector<std::string>{"K003", "K005", "K009"}));
}

TEST_F(IsamKilled, RewriteOrDeleteOfARecordDeletedElsewhereAnswersRecordChanged) {
  File f = MakeFile("GONE");
  Create(f, SmallDefinition());
  ASSERT_EQ(Add(f, "K001aa......"), 0);
  ASSERT_EQ(Add(f, "K002aa......"), 0);
  f.call.networkMode = 1;
  f.buffer = "K001";
  ASSERT_EQ(Do(f, kReadByKey), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    FileManager fm(Settings());
    File g = MakeFile("GONE");
    g.call.networkMode = 1;
    int code = Do(fm, g, kOpen) == 0 ? 0 : 2;
    g.buffer = "K001";
    if (code == 0 && Do(fm, g, kReadByKey) != 0) code = 3;
    if (code == 0 && Do(fm, g, kDeleteRecord) != 0) code = 4;
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  f.buffer = "K001zz......";
  EXPECT_EQ(Do(f, kRewriteRecord), 80);
  EXPECT_EQ(Do(f, kDeleteRecord), 80);
  // Without the network flag it is simply not there.
  f.call.networkMode = 0;
  EXPECT_EQ(Do(f, kRewriteRecord), 1);
}

}  // namespace
}  // namespace pb::isam_test
