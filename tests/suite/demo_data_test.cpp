// The demo data directory and the named-field text of pbdata: built once from
// the text, outside the source tree; dumped and loaded back byte for byte.
#include "suite/demo_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tools/pbdata/pbdata_commands.h"
#include "support/scratch_dir.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// Builds data directories from named-field text, dumps them back to text and compares files byte
// for byte. The pbdata commands run inside the test process, while the demo directory is made by
// EnsureDemoDataDirectory below XDG_DATA_HOME, which the fixture redirects to scratch space. The
// round trip goes from data file to text to a second data file, and a final check command covers
// the result as a whole. File contents are read in binary mode so that no byte is translated.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Returns the command's exit code and replaces the contents of out, if given, with its output.
// Error text is shown just for a failing command.
int Pbdata(std::vector<std::string> args, std::string* out = nullptr) {
  std::ostringstream o, e;
  const int rc = pbdata::RunCommand(args, o, e);
  if (out) *out = o.str();
  if (rc != 0) std::cerr << e.str();
  return rc;
}

// Points XDG_DATA_HOME at a scratch directory for the test.
class DemoData : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copies the old value, because the pointer from getenv may no longer be valid after setenv.
    if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
    setenv("XDG_DATA_HOME", (fs::path(home_.path()) / "share").c_str(), 1);
  }
  void TearDown() override {
    // An unset variable is not the same as an empty one, so a variable that was missing before is
    // removed again.
    if (saved_) {
      setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }
  test::ScratchDir home_;
  std::optional<std::string> saved_;
};

// Written exactly as a dump prints it, because the test compares the dump with this text. The line
// "deleted" stands for an emptied record slot, and the quotes inside a name carry a backslash.
const char kClients[] =
    "clientCode=C001 name=\"Harbour Lane Advertising\" markupPercent=15\n"
    "deleted\n"
    "clientCode=C002 name=\"Quay \\\"Side\\\" Foods\" attention=\"J. Doe\"\n";

TEST_F(DemoData, BuiltOnceOutsideTheSourceTreeFromTheDemoText) {
  test::ScratchDir source;
  test::WriteFile(source.path(), "demo/data/CLIENT.txt", kClients);
  test::WriteFile(source.path(), "demo/data/README", "not a data file");
  std::ifstream dict(std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt");
  std::ostringstream d;
  d << dict.rdbuf();
  test::WriteFile(source.path(), "demo/cvidx.txt", d.str());
  // The data and dictionary names are relative to the directory of suite.conf, here demo.
  test::WriteFile(source.path(), "demo/suite.conf",
                  "demo-data = data\ndemo-dictionary = cvidx.txt\n[operator ADM]\n");

  SuiteConfig config = LoadSuiteConfig(source.path() + "/demo/suite.conf");
  // The configuration names no data directory; the call below builds one and fills in its path.
  EXPECT_EQ(config.dataDirectory, "");
  std::string why;
  ASSERT_TRUE(EnsureDemoDataDirectory(config, why)) << why;
  const std::string dir = home_.path() + "/share/production-billing/demo/";
  EXPECT_EQ(config.dataDirectory, dir);
  EXPECT_TRUE(fs::exists(dir + "CVIDX.DAT"));
  ASSERT_TRUE(fs::exists(dir + "CLIENT.DAT"));
  // The deleted record keeps its slot: three slots of 302 bytes make 906, and the second slot,
  // from offset 302, is all zero bytes.
  EXPECT_EQ(fs::file_size(dir + "CLIENT.DAT"), 3u * 302u);
  EXPECT_EQ(FileBytes(dir + "CLIENT.DAT").substr(302, 302), std::string(302, '\0'));
  EXPECT_FALSE(fs::exists(source.path() + "/demo/data/CLIENT.DAT"));

  // The dump in record order is the text it was loaded from.
  std::string out;
  ASSERT_EQ(Pbdata({"dump", dir, "CLIENT"}, &out), 0);
  EXPECT_EQ(out, kClients);
  // With the extra argument 0 the dump leaves the deleted slot out.
  ASSERT_EQ(Pbdata({"dump", dir, "CLIENT", "0"}, &out), 0);
  EXPECT_EQ(out.find("deleted"), std::string::npos);
  EXPECT_EQ(Pbdata({"check", dir}, &out), 0) << out;
  EXPECT_NE(out.find("CLIENT: 3 record slots, 2 records; 0 missing and 0 extra"), std::string::npos)
      << out;

  // A second start uses the directory as it is.
  test::WriteFile(dir, "MARK", "x");
  SuiteConfig again = LoadSuiteConfig(source.path() + "/demo/suite.conf");
  ASSERT_TRUE(EnsureDemoDataDirectory(again, why)) << why;
  // The marker would be gone if the second start had built the directory anew.
  EXPECT_TRUE(fs::exists(dir + "MARK"));
}

TEST_F(DemoData, ABadDemoTextLeavesNoDirectoryBehind) {
  test::ScratchDir source;
  test::WriteFile(source.path(), "data/CLIENT.txt", "clientCode=C001 nosuchfield=1\n");
  test::WriteFile(source.path(), "cvidx.txt", "CLIENT 302 N 1:4\n");
  // The path passed along gives the base for the relative names; no file called c has to exist
  // there.
  SuiteConfig config = ParseSuiteConfig(
      "demo-data = data\ndemo-dictionary = cvidx.txt\n[operator ADM]\n", source.path() + "/c");
  std::string why;
  EXPECT_FALSE(EnsureDemoDataDirectory(config, why));
  // The message must lead to the faulty line of the text, here the first, with its unknown field.
  EXPECT_NE(why.find("line 1"), std::string::npos) << why;
  // A half-built directory left here would be taken as finished by the next start, which uses an
  // existing directory as it is.
  EXPECT_FALSE(fs::exists(home_.path() + "/share/production-billing/demo"));
}

// Dumps every file of `dir` and loads the dumps into a fresh directory built
// from the same dictionary; every data part comes back byte for byte.
void ExpectRoundTrip(const std::string& dir, const std::string& dictionaryPath) {
  test::ScratchDir copy;
  // The dictionary has to be in place first, since create and load depend on it for the layout of
  // each file.
  ASSERT_EQ(Pbdata({"dictionary", copy.path(), dictionaryPath}), 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().stem().string();
    // CVIDX is the dictionary, already made in the copy by the command above; files without the
    // .DAT extension are not data parts.
    if (entry.path().extension() != ".DAT" || name == "CVIDX") continue;
    ++files;
    std::string text;
    // A failed ASSERT ends just this helper, and the calling test goes on after it.
    ASSERT_EQ(Pbdata({"dump", dir, name}, &text), 0) << name;
    test::WriteFile(copy.path(), name + ".txt", text);
    ASSERT_EQ(Pbdata({"create", copy.path(), name}), 0) << name;
    ASSERT_EQ(Pbdata({"load", copy.path(), name, copy.path() + "/" + name + ".txt"}), 0) << name;
    EXPECT_EQ(FileBytes(copy.path() + "/" + name + ".DAT"), FileBytes(entry.path())) << name;
  }
  // Without this, a directory with no data files would pass without comparing anything.
  EXPECT_GT(files, 0);
  std::string out;
  // The comparison covers the data parts; the check command also looks for missing and extra index
  // entries in the copy.
  EXPECT_EQ(Pbdata({"check", copy.path()}, &out), 0) << out;
}

TEST_F(DemoData, NamedFieldDumpsLoadBackByteForByte) {
  test::ScratchDir dir;
  const std::string dictionary = std::string(PB_SOURCE_DIR) + "/demo/cvidx.txt";
  ASSERT_EQ(Pbdata({"dictionary", dir.path(), dictionary}), 0);
  test::WriteFile(dir.path(), "clients.txt", kClients);
  // The doubled backslash puts the four characters \xFF into the text, so this covers a byte
  // written as an escape, besides a deleted slot between two charges.
  test::WriteFile(dir.path(), "charges.txt",
                  "clientCode=C001 jobNumber=0001 billingCategory=100 recordType=1 "
                  "serialNumber=00002 description=\"LAYOUT \\xFF\" hours=2.50\n"
                  "deleted\n"
                  "@clientCode=C001 jobNumber=0001 billingCategory=200 recordType=3 "
                  "serialNumber=00001\n");
  ASSERT_EQ(Pbdata({"create", dir.path(), "CLIENT"}), 0);
  ASSERT_EQ(Pbdata({"load", dir.path(), "CLIENT", dir.path() + "/clients.txt"}), 0);
  ASSERT_EQ(Pbdata({"create", dir.path(), "PBMASTER"}), 0);
  ASSERT_EQ(Pbdata({"load", dir.path(), "PBMASTER", dir.path() + "/charges.txt"}), 0);
  fs::remove(dir.path() + "/clients.txt");
  fs::remove(dir.path() + "/charges.txt");
  ExpectRoundTrip(dir.path(), dictionary);
}

TEST_F(DemoData, TheWholeDemoCompanyRoundTripsAndChecksConsistent) {
  const std::string demo = std::string(PB_SOURCE_DIR) + "/demo";
  // The demo text may be absent from a source tree, and then the test is skipped instead of
  // failing.
  if (!fs::is_directory(demo + "/data")) GTEST_SKIP() << "no demo/data in this tree";
  SuiteConfig config = LoadSuiteConfig(demo + "/suite.conf");
  // Drops any directory named in the configuration, so that the data is built from the demo text
  // in the scratch space and not taken from an existing place.
  config.dataDirectory.clear();
  std::string why;
  ASSERT_TRUE(EnsureDemoDataDirectory(config, why)) << why;
  std::string out;
  EXPECT_EQ(Pbdata({"check", config.dataDirectory}, &out), 0) << out;
  ExpectRoundTrip(config.dataDirectory, demo + "/cvidx.txt");
}

}  // namespace
}  // namespace pb
