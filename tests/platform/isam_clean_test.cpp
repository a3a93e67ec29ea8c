// IndexPartIsClean: an index part sealed clean at a normal close is trusted;
// one written behind by record number, whose data part changed behind it, or
// left by a killed writer is not, nor one another user has open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "isam_test_support.h"

namespace pb::isam_test {
namespace {

class IsamClean : public IsamTest {
 protected:
  // A file of three records, closed normally.
  void MakeSample(const std::string& name) {
    File f = MakeFile(name);
    Create(f, SmallDefinition());
    for (const char* k : {"B", "A", "C"}) ASSERT_EQ(Add(f, std::string(k) + "   xx......."), 0);
    ASSERT_EQ(Do(f, kClose), 0);
  }
  bool Clean(const std::string& name, const IndexDefinitionBlock* known) {
    return IndexPartIsClean(Path(name + ".DAT"), Path(name + ".IDX"), known);
  }
  File held_;  // a file this process keeps open
};

TEST_F(IsamClean, CleanAfterANormalCloseAndForItsOwnDefinitionOnly) {
  MakeSample("SEALED");
  const IndexDefinitionBlock own = SmallDefinition();
  const IndexDefinitionBlock other = SmallDefinition(true);
  EXPECT_TRUE(Clean("SEALED", nullptr));
  EXPECT_TRUE(Clean("SEALED", &own));
  EXPECT_FALSE(Clean("SEALED", &other));
  EXPECT_FALSE(Clean("ABSENT", nullptr));
}

TEST_F(IsamClean, NotCleanWhenTheIndexCannotBeTrusted) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> spoil;
  };
  const Case cases[] = {
      {"BYNUMBER",
       [this](const std::string& name) {
         File f = MakeFile(name);
         ASSERT_EQ(Do(f, kOpen), 0);
         f.buffer = "D   xx.......";
         fm_->WriteRecordNumber(f.call, 4);
         ASSERT_EQ(f.call.status, 0);
         ASSERT_EQ(Do(f, kClose), 0);
       }},
      {"BEHIND",
       [this](const std::string& name) {
         const int fd = ::open(Path(name + ".DAT").c_str(), O_RDWR);
         ASSERT_GE(fd, 0);
         EXPECT_EQ(pwrite(fd, "D   xx......", 12, 36), 12);
         ::close(fd);
       }},
      {"KILLED",
       [this](const std::string& name) {
         const pid_t pid = fork();
         if (pid == 0) {
           FileManager fm(Settings());
           File f = MakeFile(name);
           f.buffer = "D   xx.......";
           const bool added = Do(fm, f, kOpen) == 0 && Do(fm, f, kAddRecord) == 0;
           _exit(added ? 0 : 1);  // no close: the writer's session stays open
         }
         int status = 0;
         ASSERT_EQ(waitpid(pid, &status, 0), pid);
         ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
       }},
      {"HELDOPEN",
       [this](const std::string& name) {
         held_ = MakeFile(name);
         ASSERT_EQ(Do(held_, kOpen), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSample(c.name);
    ASSERT_TRUE(Clean(c.name, nullptr));
    c.spoil(c.name);
    EXPECT_FALSE(Clean(c.name, nullptr));
  }
  // A sole open rebuilds each of them and seals it clean again at its close.
  fm_ = std::make_unique<FileManager>(Settings());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    File f = MakeFile(c.name);
    ASSERT_EQ(Do(f, kOpen), 0);
    ASSERT_EQ(Do(f, kClose), 0);
    EXPECT_TRUE(Clean(c.name, nullptr));
  }
}

}  // namespace
}  // namespace pb::isam_test
