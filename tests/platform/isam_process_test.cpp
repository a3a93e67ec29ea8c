// Several processes on one file: stale rewrites and deletes (status 80), a
// refused lock (error 249), and a writer killed with SIGKILL mid-run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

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
