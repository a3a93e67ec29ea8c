// The category conversion on the demo company stopped with SIGKILL: in the
// middle of step 2's pass over the charges, the steps refuse to start again
// and say that the data must be restored, nothing is converted twice, and the
// restored copy converts exactly as a run that was never stopped; in the
// middle of step 3, KTCLASS1 offers to finish step 3, which converts the
// files it had not finished and ends as an uninterrupted run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "e2e/demo_company.h"
#include "e2e/headless_chain.h"
#include "platform/files/file_copy.h"
#include "platform/files/whole_file.h"
#include "platform/isam/index_copy.h"
#include "utilities/ktclass_marker.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using test::HeadlessChain;

// Every demo category but the retainer and the advance billing moves up by
// one, so a charge converted twice lands on a category the map does not know.
std::string DemoMap() {
  std::string map;
  for (const char* from : {"010", "100", "110", "120", "130", "140", "150", "160", "250", "260",
                           "300", "310", "320", "330", "500", "510", "520", "530", "540", "900"}) {
    const int n = std::stoi(from);
    const std::string to = n == 10 || n == 900 ? from : std::to_string(n + 1);
    const char range = n == 10 ? '1' : n == 900 ? '6' : n >= 500 ? '5' : n >= 300 ? '4' : '2';
    map += std::string(from) + to + std::string(6, ' ') + range + std::string(7, ' ');
  }
  return map;
}

// The files the conversion changes, read back.
const char* kConvertedFiles[] = {"PBMASTER.DAT", "PBRATES.DAT",  "BILLCAT.DAT",
                                 "JTMASTER.DAT", "PBTIMADJ.DAT", "PBCONTRL.DAT"};

struct Conversion {
  Conversion() : chain(PB_BIN_DIR, "") {
    for (const char* name : {"KTCLASS1", "KTCLASS2", "KTCLASS3"}) chain.Pass(name);
    chain.Stop("KVOREIDX");
    chain.Stop("CRVMENU");
    const std::string& d = chain.dataPath();
    std::string why;
    EXPECT_TRUE(test::BuildDemoCompany(d, test::DemoDataFiles(), why)) << why;
    test::WriteFile(d, "CAT2FROM.TMP", DemoMap());
    // Step 1's new control file: the ranges as they are, the map above.
    EXPECT_TRUE(CopyFileAtomically(d + "PBCONTRL.DAT", d + "PBCTLNEW.DAT", why)) << why;
    EXPECT_TRUE(CopyIndexPart(d + "PBCONTRL.IDX", d + "PBCTLNEW.IDX", why)) << why;
    // A job-trafficking file of another module, converted by step 3.
    std::string tasks;
    for (int i = 0; i < 30; ++i)
      tasks += "ALPN2602" + std::string(i % 2 ? "140" : "300") +
               std::string(53, static_cast<char>('a' + i % 26));
    test::WriteFile(d, "JTMASTER.DAT", tasks);
    chain.block.callerProgram = "CRVMENU";
    chain.block.billingFilesInstalled = -1;
    chain.block.timeHistoryInstalled = -1;
  }
  int Run(const std::string& first, const std::string& keys, const char* stopAt = nullptr) {
    chain.NewKeys(keys);
    return chain.Run(first, stopAt);
  }
  std::string File(const std::string& name) const { return chain.DataFile(name); }
  std::string Screen() const {
    std::string text;
    for (const std::string& row : chain.LastScreen()) text += row + "\n";
    return text;
  }
  HeadlessChain chain;
};

// Step 2 (F9), step 3 (Enter for the re-index).
constexpr char kStepKeys[] = "<F9><Enter>";

TEST(CategoryConversionStop, AStopInStepTwoIsRefusedUntilTheDataAreRestored) {
  Conversion reference;
  ASSERT_EQ(reference.Run("KTCLASS2", kStepKeys), 0);
  ASSERT_EQ(reference.chain.Handovers().back(), "KVOREIDX");
  EXPECT_EQ(reference.File(kConversionMarkerName), "<missing>");

  Conversion c;
  const std::string d = c.chain.dataPath();
  const std::string backup = d.substr(0, d.size() - 1) + ".backup";
  fs::copy(d, backup, fs::copy_options::recursive);
  const std::string original = c.File("PBMASTER.DAT");
  // The pass writes the charges back a batch at a time, one write per run of
  // consecutive records (some 60 writes here): killed at the 30th.
  ASSERT_EQ(c.Run("KTCLASS2", kStepKeys, "KTCLASS2:write:PBMASTER.DAT:30"), -1);
  const std::string stopped = c.File("PBMASTER.DAT");
  EXPECT_NE(stopped, original);
  EXPECT_NE(stopped, reference.File("PBMASTER.DAT"));
  EXPECT_EQ(c.File(kConversionMarkerName), "STEP KTCLASS2\n");

  // The menu's way in, and each step started on its own: all refuse, and
  // any key returns to the menu.
  for (const char* step : {"KTCLASS1", "KTCLASS2", "KTCLASS3"}) {
    SCOPED_TRACE(step);
    EXPECT_NE(c.Run(step, ""), 0);  // the screen as it waits for the key
    const std::string screen = c.Screen();
    ASSERT_EQ(c.Run(step, "x"), 0);
    EXPECT_EQ(c.chain.Handovers().back(), "CRVMENU");
    EXPECT_NE(screen.find("The billing category conversion was interrupted in step 2 (KTCLASS2)."),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("The data must be restored from the copy taken before the conversion."),
              std::string::npos)
        << screen;
    EXPECT_EQ(c.File("PBMASTER.DAT"), stopped);  // nothing converted twice
  }

  // The copy taken before the conversion, put back, converts cleanly.
  fs::remove_all(d);
  fs::rename(backup, d);
  ASSERT_EQ(c.Run("KTCLASS2", kStepKeys), 0);
  EXPECT_EQ(c.chain.Handovers().back(), "KVOREIDX");
  for (const char* name : kConvertedFiles) EXPECT_EQ(c.File(name), reference.File(name)) << name;
  EXPECT_EQ(c.File(kConversionMarkerName), "<missing>");
}

TEST(CategoryConversionStop, AStopInStepThreeIsFinishedFromTheMenuEntry) {
  Conversion reference;
  ASSERT_EQ(reference.Run("KTCLASS2", kStepKeys), 0);

  const char* stops[] = {
      "KTCLASS3:rename:KTCLASS.RUN:1",   // in the take-over of the first file
      "KTCLASS3:write:PBTIMADJ.CNV:5",   // half-way through the second file
      "KTCLASS3:rename:PBCONTRL.DAT:1",  // installing the control file
  };
  for (const char* stop : stops) {
    SCOPED_TRACE(stop);
    Conversion c;
    ASSERT_EQ(c.Run("KTCLASS2", kStepKeys, stop), -1);
    // KTCLASS1 says what happened and finishes step 3 on F9.
    ASSERT_EQ(c.Run("KTCLASS1", "<F9><Enter>"), 0);
    const auto handovers = c.chain.Handovers();
    ASSERT_GE(handovers.size(), 2u);
    EXPECT_EQ(handovers[handovers.size() - 2], "KTCLASS3");
    EXPECT_EQ(handovers.back(), "KVOREIDX");
    for (const char* name : kConvertedFiles) {
      EXPECT_EQ(c.File(name), reference.File(name)) << name;
    }
    EXPECT_EQ(c.File(kConversionMarkerName), "<missing>");
    EXPECT_EQ(c.File("PBLOGADM.DAT"), "<missing>");
  }
}

}  // namespace
}  // namespace pb
