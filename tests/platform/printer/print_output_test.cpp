#include "platform/printer/print_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/run_time_error.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

class PrintOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pb_print_output_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The error number a statement raises, 0 when it raises none.
  template <typename F>
  static int ErrorOf(F&& statement) {
    try {
      statement();
    } catch (const RunTimeError& e) {
      return e.number();
    }
    return 0;
  }

  fs::path dir_;
};

TEST_F(PrintOutputTest, PrinterFileReceivesExactBytesJobAfterJob) {
  const std::string setting = "file:" + Path("printer.out");
  for (int job = 1; job <= 2; ++job) {
    auto out = PrintOutput::Open("lpt1:", setting, dir_.string());
    EXPECT_TRUE(out->isPrinter());
    out->WriteLine("\x1b\x0f");
    out->Write("Page ");
    out->WriteLine(std::to_string(job));
    out->Write("\f");  // the page end without a line end
    out->Close();
  }
  EXPECT_EQ(Read(Path("printer.out")), "\x1b\x0f\r\nPage 1\r\n\f\x1b\x0f\r\nPage 2\r\n\f");
}

TEST_F(PrintOutputTest, DefaultPrinterIsLpt1PrnInDataDirectory) {
  auto out = PrintOutput::Open("LPT1:", "", dir_.string() + "/");
  out->WriteLine("x");
  out->Close();
  EXPECT_EQ(Read(Path("LPT1.PRN")), "x\r\n");
}

TEST_F(PrintOutputTest, ReportFileIsReplacedAndMatchedCaseInsensitively) {
  std::ofstream(Path("report.abc")) << "an older run that is longer";
  auto out = PrintOutput::Open(dir_.string() + "/REPORT.ABC", "command:never-used", "");
  EXPECT_FALSE(out->isPrinter());
  out->WriteLine("***** THERE ARE NO RECORDS TO PRINT *****");
  out->Close();
  EXPECT_EQ(Read(Path("report.abc")), "***** THERE ARE NO RECORDS TO PRINT *****\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PrintOutputTest, LinesLongerThanTheWidthAreBroken) {
  auto out = PrintOutput::OpenReportFile(Path("REPORT.W"));
  const std::string full(kPrintLineWidth, 'a');
  out->WriteLine(full);               // exactly the width: no extra line
  out->WriteLine(full + "bc");        // broken before the 155th character
  out->Write(std::string(150, 'd'));  // statements without line end count together
  out->WriteLine("efghi");
  out->WriteLine(std::string(100, 'x') + "\r" + std::string(100, 'y'));  // CR restarts the count
  out->Close();
  EXPECT_EQ(Read(Path("REPORT.W")), full + "\r\n" + full + "\r\nbc\r\n" + std::string(150, 'd') +
                                        "efgh\r\ni\r\n" + std::string(100, 'x') + "\r" +
                                        std::string(100, 'y') + "\r\n");
}

TEST_F(PrintOutputTest, AWiderLineIsBrokenAtItsOwnWidth) {
  auto out = PrintOutput::OpenReportFile(Path("REPORT.W"));
  out->SetLineWidth(255);
  out->WriteLine(std::string(255, 'a') + "b");
  out->Close();
  EXPECT_EQ(Read(Path("REPORT.W")), std::string(255, 'a') + "\r\nb\r\n");
}

TEST_F(PrintOutputTest, SpoolDirectoryGetsOneFilePerCompleteJob) {
  fs::create_directories(Path("spool"));
  const PrinterTarget target = ParsePrinterTarget("dir:spool", dir_.string());
  auto first = PrintOutput::OpenPrinter(target);
  first->WriteLine("job one");
  EXPECT_TRUE(fs::exists(Path("spool/LPT1-000001.TMP")));
  EXPECT_FALSE(fs::exists(Path("spool/LPT1-000001.PRN")));
  first->Close();
  auto second = PrintOutput::OpenPrinter(target);
  second->WriteLine("job two");
  second->Close();
  EXPECT_EQ(Read(Path("spool/LPT1-000001.PRN")), "job one\r\n");
  EXPECT_EQ(Read(Path("spool/LPT1-000002.PRN")), "job two\r\n");
  EXPECT_FALSE(fs::exists(Path("spool/LPT1-000001.TMP")));
}

TEST_F(PrintOutputTest, CommandReceivesTheJobOnItsInput) {
  auto out = PrintOutput::OpenPrinter(ParsePrinterTarget("command:tee " + Path("teed"), ""));
  std::string expected;
  for (int i = 0; i < 2000; ++i) {  // more than a pipe holds
    const std::string line = "line " + std::to_string(i) + std::string(40, '.');
    out->WriteLine(line);
    expected += line + "\r\n";
  }
  out->Close();  // waits for the command
  EXPECT_EQ(Read(Path("teed")), expected);
}

TEST_F(PrintOutputTest, CommandFailuresAreDeviceFaults) {
  EXPECT_EQ(
      ErrorOf([&] { PrintOutput::OpenPrinter(ParsePrinterTarget("command:/nonexistent/lp", "")); }),
      kDeviceFault);

  // A command that ends with a non-zero status: the close reports it, once.
  auto out = PrintOutput::OpenPrinter(ParsePrinterTarget("command:false", ""));
  EXPECT_EQ(ErrorOf([&] { out->Close(); }), kDeviceFault);
  EXPECT_EQ(ErrorOf([&] { out->Close(); }), 0);
}

TEST_F(PrintOutputTest, CommandThatGoesAwayFaultsAndClosesQuietly) {
  auto out = PrintOutput::OpenPrinter(ParsePrinterTarget("command:false", ""));
  int error = 0;
  const std::string chunk(1024, 'x');
  for (int i = 0; i < 1000 && error == 0; ++i) error = ErrorOf([&] { out->WriteLine(chunk); });
  EXPECT_EQ(error, kDeviceFault);
  EXPECT_TRUE(out->faulted());
  EXPECT_EQ(ErrorOf([&] { out->Close(); }), 0);  // its exit status is not raised again
}

TEST_F(PrintOutputTest, CommandThatStopsReadingTimesOut) {
  auto out = PrintOutput::OpenPrinter(ParsePrinterTarget("command:sleep 30;timeout=1", ""));
  int error = 0;
  const std::string chunk(4096, 'x');
  for (int i = 0; i < 100 && error == 0; ++i) error = ErrorOf([&] { out->WriteLine(chunk); });
  EXPECT_EQ(error, kDeviceTimeout);
  EXPECT_EQ(ErrorOf([&] { out->Close(); }), 0);  // the stuck command is stopped
}

TEST_F(PrintOutputTest, InjectedFaultsFailTheirWriteAndAllowTheRetry) {
  for (int number : {kDeviceTimeout, kDeviceFault, kOutOfPaper}) {
    const std::string file = Path("printer" + std::to_string(number));
    auto out = PrintOutput::OpenPrinter(
        ParsePrinterTarget("file:" + file + ";fault=" + std::to_string(number) + "@2", ""));
    out->WriteLine("one");
    try {
      out->WriteLine("two");
      ADD_FAILURE() << "no fault " << number;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), number);
      EXPECT_EQ(e.file().fileName, "LPT1:");
    }
    out->WriteLine("two");  // the operator's retry: the same statement again
    out->InjectFault(4, kOutOfPaper);
    EXPECT_EQ(ErrorOf([&] { out->WriteLine("three"); }), kOutOfPaper);
    EXPECT_EQ(ErrorOf([&] { out->Close(); }), 0);
    EXPECT_EQ(Read(file), "one\r\ntwo\r\n") << number;
  }
}

TEST_F(PrintOutputTest, OpenAndWriteErrors) {
  const int printer = ErrorOf(
      [&] { PrintOutput::OpenPrinter(ParsePrinterTarget("file:" + Path("missing/dir/out"), "")); });
  EXPECT_EQ(printer, kDeviceFault);  // the printer is not there: the operator may retry
  EXPECT_EQ(ErrorOf([&] { PrintOutput::OpenReportFile(Path("missing/REPORT.ABC")); }),
            kFileNotFound);
  EXPECT_EQ(ErrorOf([&] { PrintOutput::Open("LPT1:", "lpt9", dir_.string()); }), kBadFileName);

  auto out = PrintOutput::OpenReportFile(Path("REPORT.X"));
  out->Close();
  EXPECT_EQ(ErrorOf([&] { out->WriteLine("late"); }), kBadFileNumber);
}

// A regular file gets the statements in blocks: the lines of a short job
// wait in the sink until Close, which delivers every byte, and leaves no
// disk space set aside behind a report file. A long job, across many blocks
// and reservations, arrives byte for byte.
TEST_F(PrintOutputTest, ReportAndPrinterFilesAreWrittenInBlocksByteForByte) {
  {
    const int probe = ::open(Path("probe").c_str(), O_WRONLY | O_CREAT, 0600);
    const bool canReserve = ::fallocate(probe, FALLOC_FL_KEEP_SIZE, 0, 4096) == 0;
    ::close(probe);
    if (!canReserve) GTEST_SKIP() << "the file system sets no space aside: one write per line";
  }
  auto report = PrintOutput::OpenReportFile(Path("REPORT.ABC"));
  for (int i = 0; i < 100; ++i) report->WriteLine("line " + std::to_string(i));
  EXPECT_EQ(fs::file_size(Path("REPORT.ABC")), 0u);  // held in one block
  report->Close();
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(Read(Path("REPORT.ABC")), expected);
  struct stat st {};
  ASSERT_EQ(::stat(Path("REPORT.ABC").c_str(), &st), 0);
  EXPECT_LT(st.st_blocks * 512, 64 * 1024);  // the space set aside was given back

  const std::string setting = "file:" + Path("printer.out");
  std::string job;
  auto printer = PrintOutput::Open("LPT1:", setting, dir_.string());
  for (int i = 0; i < 60000; ++i) {
    const std::string line = std::string(static_cast<size_t>(i % 150), 'a' + i % 26);
    printer->WriteLine(line);
    job += line + "\r\n";
  }
  printer->Write("\f");
  printer->Close();
  EXPECT_EQ(Read(Path("printer.out")), job + "\f");
}

// On a small file system that fills up, the full disk is raised by the
// first statement that does not fit, as when every statement was written at
// once: the file then holds every line before it. (A child process mounts a
// 256 KB tmpfs in a mount namespace of its own; skipped where it may not.)
TEST_F(PrintOutputTest, AFullDiskIsRaisedByTheStatementThatDoesNotFit) {
  const std::string disk = Path("disk");
  fs::create_directories(disk);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
      ::_exit(77);
    }
    int failedAt = -1;
    auto out = PrintOutput::OpenPrinter(ParsePrinterTarget("file:" + disk + "/LPT1.PRN", ""));
    for (int i = 0; i < 100000 && failedAt < 0; ++i) {
      if (ErrorOf([&] { out->WriteLine(std::string(70, 'a' + i % 26)); }) == kOutOfPaper) {
        failedAt = i;
      }
    }
    out->Close();
    std::ofstream(Path("result")) << failedAt << "\n" << Read(disk + "/LPT1.PRN");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs may be mounted here";
  std::istringstream result(Read(Path("result")));
  int failedAt = -1;
  result >> failedAt;
  result.get();
  const std::string written(std::istreambuf_iterator<char>(result), {});
  ASSERT_GT(failedAt, 0);
  std::string before;
  for (int i = 0; i < failedAt; ++i) before += std::string(70, 'a' + i % 26) + "\r\n";
  // Every line before the failing one, and at most part of that one.
  EXPECT_TRUE(written.compare(0, before.size(), before) == 0)
      << "failed at line " << failedAt << " with " << written.size() << " bytes written";
  EXPECT_LT(written.size(), before.size() + 72);
}

TEST_F(PrintOutputTest, FullDiskIsOutOfPaperOnThePrinterOnly) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto printer = PrintOutput::OpenPrinter(ParsePrinterTarget("file:/dev/full", ""));
  EXPECT_EQ(ErrorOf([&] { printer->WriteLine("x"); }), kOutOfPaper);
  auto report = PrintOutput::OpenReportFile("/dev/full");
  EXPECT_EQ(ErrorOf([&] { report->WriteLine("x"); }), kDiskFull);
}

// What other operators' accounts share gets the data-directory file mode and
// the group of its directory whatever the umask: the report file (new or
// replaced), the printer file in the data directory, and a spool job
// wherever the spool directory lies. A printer file elsewhere is made as the
// umask says. (As root the spool directory is given a group of its own, so
// the job's group is seen to come from its directory.)
TEST_F(PrintOutputTest, SharedOutputFilesGetTheDataFileMode) {
  fs::create_directories(Path("spool"));
  fs::create_directories(Path("elsewhere"));
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(Path("spool").c_str(), static_cast<uid_t>(-1), 4242), 0);
  }
  {
    std::ofstream(Path("REPORT.OLD")) << "old";
    ASSERT_EQ(::chmod(Path("REPORT.OLD").c_str(), 0600), 0);
  }
  const DataFileMode mode{0640, std::nullopt};
  struct Case {
    std::string name, setting, written;
    unsigned expectedMode;
  };
  const std::vector<Case> cases = {
      {Path("REPORT.NEW"), "", Path("REPORT.NEW"), 0640},
      {Path("REPORT.OLD"), "", Path("REPORT.OLD"), 0640},
      {"LPT1:", "", Path("LPT1.PRN"), 0640},
      {"LPT1:", "dir:spool", Path("spool/LPT1-000001.PRN"), 0640},
      {"LPT1:", "file:" + Path("elsewhere/LPT1.PRN"), Path("elsewhere/LPT1.PRN"), 0600},
  };
  const mode_t oldMask = ::umask(077);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    auto out = PrintOutput::Open(c.name, c.setting, dir_.string() + "/", mode);
    out->WriteLine("a line");
    out->Close();
    struct stat file {
    }, directory{};
    ASSERT_EQ(::stat(c.written.c_str(), &file), 0);
    ASSERT_EQ(::stat(fs::path(c.written).parent_path().c_str(), &directory), 0);
    EXPECT_EQ(file.st_mode & 07777, c.expectedMode);
    EXPECT_EQ(file.st_gid, directory.st_gid);
  }
  ::umask(oldMask);
  if (root) {
    struct stat job {};
    ASSERT_EQ(::stat(Path("spool/LPT1-000001.PRN").c_str(), &job), 0);
    EXPECT_EQ(job.st_gid, 4242u);
  }
}

}  // namespace
}  // namespace pb
