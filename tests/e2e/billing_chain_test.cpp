// The billing run through the suite's programs, headless, on the demo
// company, with the block checked at every hand-over: the menu's billing
// entry, the options, the pre-check with its warning about the unconfirmed
// earlier run, the copy program, the billing extract, and the options of the
// invoice program with the new invoices' range filled in.
#include <gtest/gtest.h>

#include <sstream>

#include "data/data_file_text.h"
#include "e2e/demo_company.h"
#include "e2e/headless_chain.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;
using test::HeadlessChain;

TEST(BillingChain, MenuOptionsPrecheckCopyExtractInvoiceOptions) {
  // Menu: entry 1. Options: approved jobs ("2"), F10. Pre-check: Enter at
  // each of the three warnings about the unconfirmed run. Copy, extract: no
  // keys. Invoice options: F10.
  HeadlessChain chain(PB_BIN_DIR, "12<F10><Enter><Enter><Enter><F10>", "2026-12-26 10:30:00");
  for (const char* program : {"CRVMENU", "KVOROPTS", "KTPRECHK", "KVOCOPY2", "KTPULL2"}) {
    chain.Pass(program);
  }
  chain.Stop("KTBILLS");
  std::string why;
  ASSERT_TRUE(test::BuildDemoCompany(chain.dataPath(), test::DemoDataFiles(), why)) << why;
  chain.block.runMode.clear();  // as the launcher starts the menu
  chain.block.callerProgram.clear();
  chain.block.billingFilesInstalled = -1;
  chain.block.ledgerInterfaceInstalled = -1;
  ASSERT_EQ(chain.Run("CRVMENU"), 0);

  ASSERT_EQ(chain.Handovers(), (Names{"CRVMENU", "KVOROPTS", "KTPRECHK", "KVOCOPY2", "KTPULL2",
                                      "KVOROPTS", "KTBILLS"}));
  EXPECT_EQ(chain.SessionFile("keys.pos"), "7\n");
  // The pre-check warned about the unconfirmed earlier run: its tone, then a
  // beep before the second and three before the third wait.
  EXPECT_NE(chain.SessionFile("sound.log").find("TONE 600 27\nBEEP\nBEEP\nBEEP\nBEEP\n"),
            std::string::npos)
      << chain.SessionFile("sound.log");

  const HandoverBlock toPrecheck = chain.BlockAt(2);
  EXPECT_EQ(toPrecheck.reportOptions.substr(0, 7), "2122626");
  EXPECT_EQ(toPrecheck.callerProgram, "CRVMENU");

  // The pre-check writes the copy list and names the extract.
  const HandoverBlock toCopy = chain.BlockAt(3);
  EXPECT_EQ(toCopy.nextProgram, "KTPULL2");
  EXPECT_EQ(toCopy.reportOptions, toPrecheck.reportOptions);
  EXPECT_EQ(toCopy.runMode, toPrecheck.runMode);
  EXPECT_NE(chain.DataFile("KVOCOPY.ABC").find("\"PB2GL.DAT\",\"PB2GLNEW.DAT\",48\r\n"),
            std::string::npos);
  EXPECT_EQ(chain.DataFile("PBMASTN.DAT"), chain.DataFile("PBMASTER.DAT"));

  // The copy program goes on to the extract with the block unchanged.
  EXPECT_EQ(chain.BlockAt(4), toCopy);

  // The extract hands the new invoices to the invoice program's options.
  const HandoverBlock toOptions = chain.BlockAt(5);
  EXPECT_EQ(toOptions.nextProgram, "KTBILLS");
  EXPECT_EQ(toOptions.suite[kSlotOptionsProgram], "KTBILLS");
  ASSERT_GE(toOptions.reportOptions.size(), 11u);
  EXPECT_EQ(toOptions.reportOptions[0], '\xFF');
  const std::string first = toOptions.reportOptions.substr(1, 5);
  const std::string last = toOptions.reportOptions.substr(6, 5);
  EXPECT_EQ(first, "10427");
  EXPECT_GT(last, first);
  const HandoverBlock toInvoices = chain.BlockAt(6);
  EXPECT_EQ(toInvoices.reportOptions.substr(0, 10), first + last);
  EXPECT_EQ(toInvoices.runMode, toPrecheck.runMode);

  // What the extract stored: the invoices' lines, the pending run, the next
  // number.
  std::ostringstream out;
  ASSERT_TRUE(DumpDataFile(chain.dataPath(), "PBINVDET", 0, RecordTextForm::kNamed, out, why))
      << why;
  EXPECT_NE(out.str().find("clientCode=ALPN jobNumber=2601 lineAmount="), std::string::npos);
  EXPECT_NE(out.str().find("recordKind=J invoiceNumber=" + first), std::string::npos);
  EXPECT_NE(out.str().find("invoiceNumber=" + last), std::string::npos);
  std::ostringstream control;
  ASSERT_TRUE(DumpDataFile(chain.dataPath(), "PBCONTRL", 0, RecordTextForm::kNamed, control, why));
  EXPECT_NE(control.str().find("pendingInvoiceRun=\"" + first + " TO " + last + " OF 12/26/26\""),
            std::string::npos)
      << control.str();
}

TEST(BillingChain, TheWholeRunFromTheMenuShowsTheNewInvoicesInTheViewer) {
  // As above, then on the invoice options the output goes to the screen
  // (fifth field "S"), F10; KTBILLS prints to the report file; the viewer:
  // Esc; the menu again: Esc, "Y", Enter ends the session.
  HeadlessChain chain(PB_BIN_DIR,
                      "12<F10><Enter><Enter><Enter><Tab><Tab><Tab><Tab>S<F10><Esc><Esc>Y<Enter>",
                      "2026-12-26 10:30:00");
  for (const char* program :
       {"CRVMENU", "KVOROPTS", "KTPRECHK", "KVOCOPY2", "KTPULL2", "KTBILLS", "KVODISPL"}) {
    chain.Pass(program);
  }
  std::string why;
  ASSERT_TRUE(test::BuildDemoCompany(chain.dataPath(), test::DemoDataFiles(), why)) << why;
  chain.block.runMode.clear();
  chain.block.callerProgram.clear();
  chain.block.billingFilesInstalled = -1;
  chain.block.ledgerInterfaceInstalled = -1;
  ASSERT_EQ(chain.Run("CRVMENU"), 0);

  ASSERT_EQ(chain.Handovers(), (Names{"CRVMENU", "KVOROPTS", "KTPRECHK", "KVOCOPY2", "KTPULL2",
                                      "KVOROPTS", "KTBILLS", "KVODISPL", "CRVMENU"}));
  EXPECT_EQ(chain.SessionFile("keys.pos"), "16\n");

  const HandoverBlock toInvoices = chain.BlockAt(6);
  EXPECT_EQ(toInvoices.reportOptions.substr(0, 5), "10427");
  EXPECT_EQ(toInvoices.reportOptions.substr(12, 1), "S");
  EXPECT_EQ(toInvoices.nextProgram, "KTBILLS");

  // The invoice program ran to the screen and hands the report to the
  // viewer, then the viewer returns to the menu.
  const HandoverBlock toViewer = chain.BlockAt(7);
  EXPECT_EQ(toViewer.nextProgram, "CRVMENU");
  for (int16_t mark : toViewer.fileNumberInUse) EXPECT_EQ(mark, 0);
  EXPECT_EQ(chain.BlockAt(8).callerProgram, "CRVMENU");

  // The report holds the new invoices and none of the earlier run.
  const std::string report = chain.DataFile("REPORT.ABC");
  EXPECT_EQ(report.find("THERE ARE NO INVOICES TO PRINT."), std::string::npos);
  EXPECT_NE(report.find("10427"), std::string::npos);
  EXPECT_NE(report.find("Alpine Ridge Outfitters"), std::string::npos);
  EXPECT_NE(report.find("SPRING CATALOGUE"), std::string::npos);
  EXPECT_EQ(report.find("10421"), std::string::npos);
  const std::string screens = chain.SessionFile("screens.log");
  const size_t viewer = screens.find("== KVODISPL\n");
  ASSERT_NE(viewer, std::string::npos);
  EXPECT_NE(screens.find("Alpine Ridge Outfitters", viewer), std::string::npos);
  // A screen run asks no confirmation: the pending run stays for the next
  // pre-check to warn about.
  std::ostringstream control;
  ASSERT_TRUE(DumpDataFile(chain.dataPath(), "PBCONTRL", 0, RecordTextForm::kNamed, control, why));
  EXPECT_NE(control.str().find("pendingInvoiceRun=\"10427 TO "), std::string::npos);
}

}  // namespace
}  // namespace pb
