/*
 * Checks how a printer setting becomes a PrinterTarget: a destination form, then options split off
 * by semicolons, with a single run-time error number for the malformed texts.
 */
#include "platform/printer/printer_target.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"

namespace pb {
namespace {

TEST(PrinterTarget, ReadsEveryForm) {
  PrinterTarget t = ParsePrinterTarget("", "/nonexistent/data/");
  EXPECT_EQ(t.kind, PrinterTarget::Kind::kFile);
  EXPECT_EQ(t.path, "/nonexistent/data/LPT1.PRN");
  EXPECT_EQ(t.timeoutSeconds, 30);

  // A relative path is joined to the data directory with one slash whether or not that directory
  // ends in one; an absolute path ignores it.
  EXPECT_EQ(ParsePrinterTarget("file:out/printer.txt", "/d").path, "/d/out/printer.txt");
  EXPECT_EQ(ParsePrinterTarget("file:/var/print.txt", "/d").path, "/var/print.txt");

  t = ParsePrinterTarget(" dir:spool ", "/d/");
  EXPECT_EQ(t.kind, PrinterTarget::Kind::kSpoolDirectory);
  EXPECT_EQ(t.path, "/d/spool");

  // Runs of blanks and tabs count as one separator, so the double blank after lp yields no empty
  // argument.
  t = ParsePrinterTarget("command:lp  -d office\t-o raw", "/d");
  EXPECT_EQ(t.kind, PrinterTarget::Kind::kCommand);
  EXPECT_EQ(t.command, (std::vector<std::string>{"lp", "-d", "office", "-o", "raw"}));
}

TEST(PrinterTarget, ReadsOptions) {
  const PrinterTarget t = ParsePrinterTarget("command:cat;timeout=5; fault=27@3;fault=24@7", "");
  EXPECT_EQ(t.timeoutSeconds, 5);
  ASSERT_EQ(t.faults.size(), 2u);
  EXPECT_EQ(t.faults[0].errorNumber, 27);
  EXPECT_EQ(t.faults[0].writeNumber, 3);
  EXPECT_EQ(t.faults[1].errorNumber, 24);
  EXPECT_EQ(t.faults[1].writeNumber, 7);
  // Options may follow an empty destination, which still means the default file.
  EXPECT_EQ(ParsePrinterTarget(";fault=25@1", "/d").path, "/d/LPT1.PRN");
}

TEST(PrinterTarget, RefusesMalformedTexts) {
  for (const char* bad :
       {"LPT2", "file:", "dir: ", "command:", "command:cat;timeout=0", "file:x;fault=26@1",
        "file:x;fault=27@0", "file:x;fault=27", "file:x;speed=9"}) {
    try {
      ParsePrinterTarget(bad, "/d");
      ADD_FAILURE() << bad;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), kBadFileName) << bad;
    }
  }
}

}  // namespace
}  // namespace pb
