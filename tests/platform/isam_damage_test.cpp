// Damaged files: index parts cut short, zeroed, filled with noise, zero
// length or another file's, and data parts cut short. Each open, check and
// rebuild runs in a child process, so a signal shows up as a failed case.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "isam_test_support.h"
#include "platform/isam/index_rebuild.h"

namespace pb::isam_test {
namespace {

namespace fs = std::filesystem;

// How a case damages the index part of CLIENT (12-byte records).
enum class Damage { kCutTo, kCutBy, kZeroed, kNoise, kZeroLength, kOtherFilesPart, kFirstPage };

// The meaning of `bytes` depends on `damage`: the size left for kCutTo, the number of bytes taken
// off the end for kCutBy. The other kinds ignore it and leave it 0.
struct IndexCase {
  const char* name;
  Damage damage;
  uint64_t bytes = 0;
};

// The kCutTo sizes must stay at or below the 16384 bytes that DamageIndex demands the sound part
// to exceed, or resize would lengthen the part with zeros instead of cutting it.
const IndexCase kIndexCases[] = {
    {"cut to 100 bytes", Damage::kCutTo, 100},
    {"cut to 4 KiB", Damage::kCutTo, 4096},
    {"cut to 8 KiB", Damage::kCutTo, 8192},
    {"cut to 12 KiB", Damage::kCutTo, 12288},
    {"last page cut", Damage::kCutBy, 4096},
    {"last byte cut", Damage::kCutBy, 1},
    {"zeroed", Damage::kZeroed},
    {"random bytes", Damage::kNoise},
    {"zero length", Damage::kZeroLength},
    {"another file's part", Damage::kOtherFilesPart},
    {"first page zeroed", Damage::kFirstPage},
};

// SetUp leaves both files closed, so the tests can change the parts on disk directly, and each
// child opens CLIENT with a file manager of its own.
class IsamDamage : public IsamTest {
 protected:
  void SetUp() override {
    IsamTest::SetUp();
    File f = MakeFile("CLIENT");
    Create(f, SmallDefinition());
    // Enough records for an index part of several pages.
    for (int i = 0; i < 600; ++i) {
      // Keys go in from 0599 down to 0000, so record 1 holds the highest key. A scan in key order
      // therefore has to follow the index; reading the data part from front to back would fail the
      // order test in OpenAndScan.
      char rec[16];
      std::snprintf(rec, sizeof rec, "%04dxx......", 599 - i);
      ASSERT_EQ(Add(f, rec), 0);
    }
    ASSERT_EQ(Do(f, kClose), 0);
    // CLIENT's data part is 600 * 12 = 7200 bytes, which is 232 records of 31 bytes with 8 bytes
    // over. That remainder lets OTHER's index part be told from CLIENT's own by size alone.
    File other = MakeFile("OTHER");
    // 31-byte records: CLIENT's data part is no whole number of them.
    Create(other, MakeDefinition(31, false, {{{1, 6}}}));
    ASSERT_EQ(Add(other, "OTHER1 and thirty-one bytes...."), 0);
    ASSERT_EQ(Do(other, kClose), 0);
  }

  // The source answers for CLIENT only and returns false for other names. Tests that want no
  // dictionary pass plain Settings() instead.
  FileManagerSettings WithDictionary() const {
    FileManagerSettings s = Settings();
    s.definitionSource = [](const std::string& name, IndexDefinitionBlock& out) {
      if (name != "CLIENT") return false;
      out = SmallDefinition();
      return true;
    };
    return s;
  }

  // A file that can't be opened reads as an empty string, not as a failure.
  std::string Bytes(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the next line opens it. Truncating keeps the same file, which matters when another
  // process has it open.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
  }

  // Damage is applied to whatever CLIENT.IDX holds now, so the caller must have a sound part in
  // place before each case.
  void DamageIndex(const IndexCase& c) {
    std::string idx = Bytes("CLIENT.IDX");
    // More than 16384 bytes means each cut in the table really shortens the part, and that a full
    // first page exists to be zeroed.
    ASSERT_GT(idx.size(), 16384u) << "the sample index part is too small for the table";
    switch (c.damage) {
      case Damage::kCutTo:
        idx.resize(c.bytes);
        break;
      case Damage::kCutBy:
        idx.resize(idx.size() - c.bytes);
        break;
      case Damage::kZeroed:
        idx.assign(idx.size(), '\0');
        break;
      case Damage::kNoise: {
        // The fixed seed gives the same noise on each run, so a failing case can be repeated.
        std::mt19937 random(11);
        for (char& ch : idx) ch = static_cast<char>(random());
        break;
      }
      case Damage::kZeroLength:
        idx.clear();
        break;
      case Damage::kOtherFilesPart:
        idx = Bytes("OTHER.IDX");
        break;
      case Damage::kFirstPage:
        std::fill(idx.begin(), idx.begin() + 4096, '\0');
        break;
    }
    Write("CLIENT.IDX", idx);
  }

  // Runs `body` in a child; its exit code, or 100 + signal when it died on one.
  template <typename Body>
  int InChild(Body body) {
    const pid_t pid = fork();
    // _exit keeps the child from running the test program's exit handlers or flushing output
    // buffers copied from the parent. `body` has returned by then, so its file manager is already
    // destroyed.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // Codes of 100 and up are kept for signals: SIGSEGV, 11 on Linux, comes back as 111. Bodies
    // must return less than 100 to stay distinct.
    return WIFSIGNALED(status) ? 100 + WTERMSIG(status) : WEXITSTATUS(status);
  }

  // Opens CLIENT and scans it by key 0: 0 when every record read is 12 bytes
  // in key order and `expected` records came back; 10 + error on an error.
  int OpenAndScan(FileManagerSettings settings, size_t expected) {
    FileManager fm(std::move(settings));
    File f = MakeFile("CLIENT");
    f.call.operation = kOpen;
    fm.Call(f.call);
    if (f.call.errorCode != 0) {
      // Error numbers are folded into small codes, since an exit status holds only 8 bits: 75
      // gives 10, 244 gives 11 and any other error 12. Codes 3 to 6 below are failures of the scan
      // itself.
      return 10 + (f.call.errorCode == 75 ? 0 : f.call.errorCode == 244 ? 1 : 2);
    }
    std::vector<std::string> keys;
    f.call.operation = kReadFirst;
    for (fm.Call(f.call); f.call.errorCode == 0 && f.call.status == 0; fm.Call(f.call)) {
      if (f.buffer.size() != 12) return 3;
      // `<=` rejects a repeated key as well as one out of order. Keys are four digits with leading
      // zeros, so text order is number order.
      if (!keys.empty() && f.buffer.substr(0, 4) <= keys.back()) return 4;
      keys.push_back(f.buffer.substr(0, 4));
      f.call.operation = kReadNext;
    }
    // The loop ends on a status or on an error; only a status counts as the normal end of the
    // scan.
    if (f.call.errorCode != 0) return 5;
    return keys.size() == expected ? 0 : 6;
  }
};

TEST_F(IsamDamage, DamagedIndexPartIsSetAsideAndRebuiltWithTheDictionarysDefinition) {
  // Each case starts from the index part that the case before it had rebuilt, so one failed
  // rebuild can upset the cases after it.
  for (const IndexCase& c : kIndexCases) {
    SCOPED_TRACE(c.name);
    DamageIndex(c);
    FileManagerSettings s = WithDictionary();
    // The child works on a copy of this process's memory, so its notices have to come back through
    // a pipe. They are read only after the child has ended, so together they must fit the pipe's
    // buffer.
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    s.notice = [&](const std::string& line) {
      (void)!write(pipeFd[1], line.data(), line.size());
      (void)!write(pipeFd[1], "\n", 1);
    };
    EXPECT_EQ(InChild([&] { return OpenAndScan(s, 600); }), 0);
    ::close(pipeFd[1]);
    std::string told;
    char buf[512];
    // read returns 0 at the end only because the parent's write end is closed by now; otherwise
    // this loop would wait forever.
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) told.append(buf, n);
    ::close(pipeFd[0]);
    EXPECT_NE(told.find("set aside as"), std::string::npos) << told;
    EXPECT_TRUE(fs::exists(Path("CLIENT.IDX.BAD"))) << "the damaged part is kept";
    // The rebuilt pair is sound.
    CheckReport check;
    std::string why;
    ASSERT_TRUE(CheckIndexPart(Path("CLIENT.DAT"), Path("CLIENT.IDX"), check, why)) << why;
    EXPECT_TRUE(check.Agrees());
    // Removed so that the next case's check for the .BAD file can't pass on this one.
    fs::remove(Path("CLIENT.IDX.BAD"));
  }
}

TEST_F(IsamDamage, DamagedIndexPartWithoutADictionaryIsAClearErrorForOpenCheckAndRebuild) {
  const std::string good = Bytes("CLIENT.IDX");
  const std::string data = Bytes("CLIENT.DAT");
  for (const IndexCase& c : kIndexCases) {
    SCOPED_TRACE(c.name);
    // Nothing repairs the part in this test, so the sound bytes are put back before each case.
    Write("CLIENT.IDX", good);
    DamageIndex(c);
    const std::string damaged = Bytes("CLIENT.IDX");
    // Open: error 75 (another file's part, which reads but does not fit) or
    // 244 (no definition to rebuild with); never a signal.
    const int open = InChild([&] { return OpenAndScan(Settings(), 600); });
    EXPECT_TRUE(open == 10 || open == 11) << open;
    // The check must fail for each damage except another file's part, where either answer passes.
    // The child is there to catch a signal.
    EXPECT_EQ(InChild([&] {
                CheckReport check;
                std::string why;
                return CheckIndexPart(Path("CLIENT.DAT"), Path("CLIENT.IDX"), check, why) &&
                               c.damage != Damage::kOtherFilesPart
                           ? 1
                           : 0;
              }),
              0);
    EXPECT_EQ(InChild([&] {
                RebuildReport report;
                std::string why;
                const RebuildOutcome o = RebuildUnusedIndexPart(
                    Path("CLIENT.DAT"), Path("CLIENT.IDX"), nullptr, report, why);
                return o == RebuildOutcome::kNoDefinition || o == RebuildOutcome::kFailed ? 0 : 1;
              }),
              0);
    // After all three attempts both parts must be byte for byte as they were: a refusal may not
    // set aside, cut or rewrite anything.
    EXPECT_EQ(Bytes("CLIENT.IDX"), damaged);
    EXPECT_EQ(Bytes("CLIENT.DAT"), data);
  }
}

TEST_F(IsamDamage, ForeignIndexPartIsNotUsedWhileAnotherProcessHasTheFileOpen) {
  // Copied over the part another process holds open (and does not touch).
  auto holder = std::make_unique<FileManager>(WithDictionary());
  File held = MakeFile("CLIENT");
  ASSERT_EQ(Do(*holder, held, kOpen), 0);
  Write("CLIENT.IDX", Bytes("OTHER.IDX"));
  // 10 stands for error 75. The dictionary could supply a definition, but the part may not be
  // replaced while the holder has the file open.
  EXPECT_EQ(InChild([&] { return OpenAndScan(WithDictionary(), 600); }), 10);
  EXPECT_FALSE(fs::exists(Path("CLIENT.IDX.BAD")));
  // Destroying the manager is what gives up the file here; `held` is not closed by a call.
  holder.reset();
  // Once nobody else has it open, the next open sets it aside and rebuilds.
  EXPECT_EQ(InChild([&] { return OpenAndScan(WithDictionary(), 600); }), 0);
  EXPECT_EQ(Bytes("CLIENT.IDX.BAD"), Bytes("OTHER.IDX"));
}

TEST_F(IsamDamage, RebuildOfAForeignPartUsesTheDictionaryAndKeepsTheOldPart) {
  fs::copy_file(Path("OTHER.IDX"), Path("CLIENT.IDX"), fs::copy_options::overwrite_existing);
  RebuildReport report;
  std::string why;
  ASSERT_EQ(RebuildUnusedIndexPart(
                Path("CLIENT.DAT"), Path("CLIENT.IDX"),
                [](IndexDefinitionBlock& out) {
                  out = SmallDefinition();
                  return true;
                },
                report, why),
            RebuildOutcome::kRebuilt)
      << why;
  // The count comes from CLIENT's data part; OTHER holds a single record.
  EXPECT_EQ(report.records, 600u);
  EXPECT_EQ(report.setAsidePath, Path("CLIENT.IDX.BAD"));
  EXPECT_EQ(Bytes("CLIENT.IDX.BAD"), Bytes("OTHER.IDX"));
}

// How a case damages the data part of CLIENT (600 records of 12 bytes).
struct DataCase {
  const char* name;
  // keepBytes is recordsLeft * 12 + partialBytes. "One byte short" keeps 7199 bytes: 599 records
  // take 7188, which leaves 11.
  uint64_t keepBytes;
  size_t recordsLeft;
  uint64_t partialBytes;
};

const DataCase kDataCases[] = {
    {"cut mid-record", 12 * 400 + 5, 400, 5},
    {"cut to whole records", 12 * 100, 100, 0},
    {"one byte short", 12 * 600 - 1, 599, 11},
    {"emptied", 0, 0, 0},
};

TEST_F(IsamDamage, DataPartShorterThanItsIndexIsToldAndAPartialRecordKept) {
  const std::string full = Bytes("CLIENT.DAT");
  const std::string idx = Bytes("CLIENT.IDX");
  for (const DataCase& c : kDataCases) {
    SCOPED_TRACE(c.name);
    // Opening the file cuts the data part and rebuilds the index, so both parts are written afresh
    // for each case.
    Write("CLIENT.DAT", full.substr(0, c.keepBytes));
    Write("CLIENT.IDX", idx);
    CheckReport check;
    std::string why;
    ASSERT_TRUE(CheckIndexPart(Path("CLIENT.DAT"), Path("CLIENT.IDX"), check, why)) << why;
    EXPECT_TRUE(check.DataShorterThanIndex());
    EXPECT_EQ(check.partialBytes, c.partialBytes);

    std::vector<std::string> notices;
    FileManagerSettings s = WithDictionary();
    s.notice = [&](const std::string& line) { notices.push_back(line); };
    {
      // The block ends this manager before the child opens the file, so the child has it alone.
      FileManager fm(s);
      File f = MakeFile("CLIENT");
      ASSERT_EQ(Do(fm, f, kOpen), 0);
      EXPECT_EQ(f.call.recordCount, static_cast<int32_t>(c.recordsLeft));
      Do(fm, f, kClose);
    }
    // The scan keeps to the data part's records; records are whole.
    EXPECT_EQ(InChild([&] { return OpenAndScan(WithDictionary(), c.recordsLeft); }), 0);
    std::string all;
    for (const auto& n : notices) all += n + "\n";
    EXPECT_NE(all.find("the data part is shorter than its index: " + std::to_string(c.recordsLeft) +
                       " records, the index had 600"),
              std::string::npos)
        << all;
    if (c.partialBytes > 0) {
      EXPECT_NE(all.find("partial last record of " + std::to_string(c.partialBytes)),
                std::string::npos)
          << all;
      // For "cut mid-record" these are the 5 bytes from offset 4800, and the data part shrinks
      // from 4805 to 4800 bytes.
      EXPECT_EQ(Bytes("CLIENT.DAT.PARTIAL"), full.substr(c.recordsLeft * 12, c.partialBytes));
      fs::remove(Path("CLIENT.DAT.PARTIAL"));
    }
    EXPECT_EQ(fs::file_size(Path("CLIENT.DAT")), c.recordsLeft * 12);
  }
}

TEST_F(IsamDamage, DataPartOfPartialRecordsWithoutADictionaryIsAnErrorAndUntouched) {
  const std::string cut = Bytes("CLIENT.DAT").substr(0, 12 * 10 + 3);
  Write("CLIENT.DAT", cut);
  // The two tens differ: the first is the record count, which is not reached because the open
  // fails, the second the code for error 75.
  EXPECT_EQ(InChild([&] { return OpenAndScan(Settings(), 10); }), 10);
  EXPECT_EQ(Bytes("CLIENT.DAT"), cut);
}

}  // namespace
}  // namespace pb::isam_test
