// The invoice program run for real, headless, on the demo company's invoice
// files: a screen run against its expected report, the data it changes (only
// the job-text state of JOB and, on "Y", the pending run of PBCONTRL),
// preview and reprint runs, Esc during an invoice, a printer fault retried,
// the invoice range, the next copy and the duplicates question.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "data/data_file_text.h"
#include "data/records/category_control_records.h"
#include "data/records/client_job_records.h"
#include "e2e/demo_company.h"
#include "e2e/headless_chain.h"
#include "invoicing/golden.h"

namespace pb {
namespace {

using Names = std::vector<std::string>;
using test::HeadlessChain;

const char* const kInvoiceFiles[] = {"PBINVDET", "JOBTEXT",  "CLIENT", "JOB",
                                     "BILLCAT",  "PBCONTRL", "PBSHAND"};
const char kStopLine[] = "OPERATOR HAS PRESSED <ESCAPE>.  INVOICE PRINTING STOPPED.";
const char kQuestion[] = "Have invoices printed successfully (Y/N)  ? ";

// A report or printer output as readable text: CR LF as a line end, other
// control bytes as \xNN.
std::string Readable(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 32 || c > 126) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Invoice options: range, copy number, output and duplicates.
std::string Options(const std::string& from, const std::string& thru, char copy, char output,
                    const std::string& duplicates = "1  ") {
  std::string o = from;
  o.resize(5, ' ');
  std::string t = thru;
  t.resize(5, ' ');
  return o + t + "N" + copy + output + duplicates;
}

class KtbillsRun : public ::testing::Test {
 protected:
  // The chain as KVOROPTS starts KTBILLS from the menu's invoice entry.
  void Prepare(const std::string& keys, const std::string& options,
               const std::string& detailExtra = "") {
    chain = std::make_unique<HeadlessChain>(PB_BIN_DIR, keys);
    chain->Pass("KTBILLS");
    for (const char* stop : {"CRVMENU", "KVOROPTS", "KVODISPL"}) chain->Stop(stop);
    HandoverBlock& b = chain->block;
    b.billingFilesInstalled = 1;
    b.reportOptions = options;
    b.runMode = "M";
    b.programTitle = "Print Production Billing Invoices";
    b.nextProgram = "KTBILLS";
    b.suite[kSlotOptionsProgram] = "KTBILLS";
    std::vector<DataFileText> files;
    for (const char* name : kInvoiceFiles) {
      std::string text = test::DemoDataText(name);
      if (name == std::string("PBINVDET") && !detailExtra.empty()) {
        std::string changed;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
          changed += line.empty() ? "\n" : line + " " + detailExtra + "\n";
        text = changed;
      }
      files.push_back({name, text});
    }
    std::string why;
    ASSERT_TRUE(test::BuildDemoCompany(chain->dataPath(), files, why)) << why;
    before = DataParts();
  }
  void Run() { status = chain->Run("KTBILLS"); }

  std::map<std::string, std::string> DataParts() const {
    std::map<std::string, std::string> parts;
    for (const char* name : kInvoiceFiles)
      parts[name] = chain->DataFile(std::string(name) + ".DAT");
    return parts;
  }
  // The record of a data part that starts with key, as stored.
  static std::string RecordOf(const std::string& part, int length, const std::string& key) {
    for (size_t at = 0; at + length <= part.size(); at += length) {
      if (part.compare(at, key.size(), key) == 0) return part.substr(at, length);
    }
    return "<none>";
  }
  std::string Control() const {
    return chain->DataFile("PBCONTRL.DAT").substr(0, kControlRecordLength);
  }
  std::string Printed() const { return chain->DataFile("LPT1.PRN"); }
  std::string Report() const { return chain->DataFile("REPORT.ABC"); }
  HandoverBlock Last() const { return chain->BlockAt(chain->Handovers().size() - 1); }
  bool Asked() const {
    return chain->SessionFile("screens.log").find(kQuestion) != std::string::npos;
  }
  // Every data file as it was but the ones named.
  void ExpectUnchangedBut(const std::set<std::string>& changed) const {
    const auto now = DataParts();
    for (const char* name : kInvoiceFiles) {
      if (!changed.count(name)) {
        EXPECT_EQ(now.at(name), before.at(name)) << name;
      }
    }
  }

  std::unique_ptr<HeadlessChain> chain;
  std::map<std::string, std::string> before;
  int status = -1;
};

TEST_F(KtbillsRun, OneInvoiceToTheScreenMarksOnlyTheJobTextAndShowsTheReport) {
  Prepare("", Options("10422", "", ' ', 'S'));
  Run();
  ASSERT_EQ(status, 0);
  test::ExpectGolden("ktbills_screen_10422.txt", Readable(Report()));
  EXPECT_EQ(Printed(), "<missing>");
  EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "KVODISPL"}));
  const HandoverBlock b = Last();
  EXPECT_EQ(b.nextProgram, "CRVMENU");
  EXPECT_EQ(b.reportOptions, "");
  EXPECT_EQ(b.menuChoice, "");
  EXPECT_EQ(b.fileNumberInUse[1], 0);
  EXPECT_FALSE(Asked());

  // JOB: the invoiced job's text state "N" became "D", the old state kept;
  // not a byte more.
  ExpectUnchangedBut({"JOB"});
  const std::string jobs = chain->DataFile("JOB.DAT");
  ASSERT_EQ(jobs.size(), before.at("JOB").size());
  std::string expected = RecordOf(before.at("JOB"), kJobRecordLength, "BAYV2601");
  ASSERT_EQ(expected[job::jobTextState.offset()], 'N');
  expected[job::jobTextState.offset()] = 'D';
  expected[job::savedJobTextState.offset()] = 'N';
  EXPECT_EQ(RecordOf(jobs, kJobRecordLength, "BAYV2601"), expected);
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i] == before.at("JOB")[i]) continue;
    const size_t inRecord = i % kJobRecordLength;
    EXPECT_TRUE(inRecord == job::jobTextState.offset() ||
                inRecord == job::savedJobTextState.offset())
        << "byte " << i;
  }
}

TEST_F(KtbillsRun, PreviewAndReprintChangeNothingAndNKeepsThePendingRun) {
  struct Case {
    const char* what;
    std::string menuChoice;
    std::string detailExtra;
    bool banner;
  };
  for (const Case& c :
       {Case{"reprint", "\xFB", "", false}, Case{"preview", "", "previewFlag=Y", true}}) {
    SCOPED_TRACE(c.what);
    Prepare("n", Options("", "", ' ', 'P'), c.detailExtra);
    chain->block.menuChoice = c.menuChoice;
    Run();
    ASSERT_EQ(status, 0);
    ExpectUnchangedBut({});
    EXPECT_TRUE(Asked());
    for (const char* number : {"10421", "10426"}) {
      EXPECT_NE(Printed().find(number), std::string::npos) << number;
    }
    EXPECT_EQ(Printed().find("PREVIEW INVOICE --- ") != std::string::npos, c.banner);
    EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "CRVMENU"}));
    EXPECT_EQ(Last().menuChoice, "");
  }
}

TEST_F(KtbillsRun, YesToTheQuestionClearsOnlyThePendingRun) {
  Prepare("y", Options("", "", ' ', 'P'));
  Run();
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(Asked());
  std::string expected = before.at("PBCONTRL");
  expected.replace(control::pendingInvoiceRun.offset(), control::pendingInvoiceRun.width,
                   std::string(control::pendingInvoiceRun.width, ' '));
  ASSERT_NE(expected, before.at("PBCONTRL"));
  EXPECT_EQ(chain->DataFile("PBCONTRL.DAT"), expected);
  ExpectUnchangedBut({"JOB", "PBCONTRL"});
  EXPECT_NE(chain->LastScreen().at(9).find(std::string(kQuestion) + "Y"), std::string::npos)
      << chain->LastScreen().at(9);
  EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "CRVMENU"}));
}

TEST_F(KtbillsRun, EscDuringAnInvoiceStopsWithTheMessageAndAsksNothing) {
  // The prompt's flush ends at the first idle moment; Esc comes at the 12th
  // poll, among the first invoice's header rows.
  std::string keys;
  for (int n = 0; n < 12; ++n) keys += "<Idle>";
  Prepare(keys + "<Poll><Esc>", Options("", "", ' ', 'P'));
  Run();
  ASSERT_EQ(status, 0);
  // The page is ejected, then the stop line (after the line prefix, the
  // normal print code).
  const std::string printed = Printed();
  const std::string end = std::string("\f\r\n\x12") + kStopLine + "\r\n";
  ASSERT_GT(printed.size(), end.size());
  EXPECT_EQ(printed.substr(printed.size() - end.size()), end) << Readable(printed);
  EXPECT_EQ(printed.find("10422"), std::string::npos);  // the second invoice never began
  EXPECT_FALSE(Asked());
  EXPECT_EQ(chain->DataFile("PBCONTRL.DAT"), before.at("PBCONTRL"));
  // The first invoice's job was marked when its header was gathered.
  ExpectUnchangedBut({"JOB"});
  EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "CRVMENU"}));
}

TEST_F(KtbillsRun, PrinterFaultAnsweredWithEnterPrintsWhatARunWithoutItPrints) {
  Prepare("n", Options("10422", "", ' ', 'P'));
  Run();
  ASSERT_EQ(status, 0);
  const std::string clean = Printed();
  ASSERT_NE(clean, "<missing>");
  for (const char* fault : {"24@1", "27@10", "25@30"}) {
    SCOPED_TRACE(fault);
    Prepare("<Enter>n", Options("10422", "", ' ', 'P'));
    chain->block.suite[kSlotPrinterTarget] = std::string(";fault=") + fault;
    Run();
    ASSERT_EQ(status, 0);
    EXPECT_EQ(Printed(), clean);
    EXPECT_TRUE(Asked());
    EXPECT_EQ(chain->SessionFile("keys.pos"), "2\n");  // Enter at the message, then "n"
    EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "CRVMENU"}));
  }
  // Esc at the printer message leaves for the caller without the question.
  Prepare("<Esc>", Options("10422", "", ' ', 'P'));
  chain->block.suite[kSlotPrinterTarget] = ";fault=27@10";
  Run();
  ASSERT_EQ(status, 0);
  EXPECT_FALSE(Asked());
  EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "CRVMENU"}));
  EXPECT_EQ(Last().fileNumberInUse[1], 0);
}

TEST_F(KtbillsRun, InvoicesOutsideTheRangeAreSkipped) {
  const char* const all[] = {"10421", "10422", "10423", "10424", "10425", "10426"};
  const struct {
    const char* from;
    const char* thru;
    std::set<std::string> printed;
  } cases[] = {
      {"10423", "", {"10423"}},
      {"10422", "10424", {"10422", "10423", "10424"}},
      {"", "", {all, all + 6}},
      {"20000", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.thru);
    Prepare("", Options(c.from, c.thru, ' ', 'S'));
    Run();
    ASSERT_EQ(status, 0);
    const std::string report = Report();
    for (const char* number : all) {
      EXPECT_EQ(report.find(number) != std::string::npos, c.printed.count(number) == 1) << number;
    }
    EXPECT_EQ(report.find("THERE ARE NO INVOICES TO PRINT."), std::string::npos);
  }
}

TEST_F(KtbillsRun, CopiesGoBackThroughTheOptionsWhileTheNextCopyHasAName) {
  // The demo company names copies 1-3.
  const struct {
    char copy;
    bool again;
  } cases[] = {{'1', true}, {'2', true}, {'3', false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copy);
    const std::string options = Options("10422", "", c.copy, 'P');
    Prepare("n", options);
    Run();
    ASSERT_EQ(status, 0);
    const HandoverBlock b = Last();
    if (c.again) {
      std::string next = options;
      next[11] = static_cast<char>(c.copy + 1);
      EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "KVOROPTS"}));
      EXPECT_EQ(b.reportOptions, "\xFF" + next);
      EXPECT_EQ(b.runMode, "2");
      EXPECT_EQ(b.nextProgram, "KTBILLS");
    } else {
      EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "CRVMENU"}));
      EXPECT_EQ(b.reportOptions, "");
    }
  }
  // A screen run never goes on to the next copy.
  Prepare("", Options("10422", "", '1', 'S'));
  Run();
  EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "KVODISPL"}));
}

TEST_F(KtbillsRun, DuplicatesAreConfirmedFirst) {
  const std::string options = Options("10422", "", '2', 'P', "3  ");
  Prepare("x<Enter>N", options);
  Run();
  ASSERT_EQ(status, 0);
  EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "KVOROPTS"}));
  EXPECT_EQ(Last().reportOptions, "\xFF" + options);
  EXPECT_EQ(Last().nextProgram, "KTBILLS");
  EXPECT_EQ(Printed(), "<missing>");
  EXPECT_NE(chain->SessionFile("screens.log")
                .find("Do you really want to print 3 duplicate copies of FILE COPY? (Y/N) "),
            std::string::npos);
  EXPECT_EQ(chain->SessionFile("sound.log"), "TONE 1200 38\n");

  // "Y" prints; a duplicate count of 1 asks nothing.
  for (const char* duplicates : {"3  ", "1  "}) {
    Prepare(std::string(duplicates) == "1  " ? "n" : "yn",
            Options("10422", "", '3', 'P', duplicates));
    Run();
    ASSERT_EQ(status, 0);
    EXPECT_NE(Printed().find("10422"), std::string::npos) << duplicates;
    EXPECT_EQ(chain->Handovers(), (Names{"KTBILLS", "CRVMENU"}));
  }
}

}  // namespace
}  // namespace pb
