// In-memory data, printer and keyboard for the print-run tests, and builders
// for the records they need.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/invoice_print_run.h"
#include "invoicing/layout_test_support.h"

namespace pb::test {

// The fields of a detail line that the tests set; the rest stay blank.
struct DetailLine {
  std::string invoice = "10001";
  std::string client = "ACME";
  std::string job = "0001";
  std::string category = "100";
  std::string kind = " ";
  std::string group = " ";
  std::string description{};
  std::string quantity{};
  std::string amount{};
  std::string second{};
  std::string prior{};
  std::string lineClass = " ";
  std::string advance = " ";
  std::string preview = " ";
  std::string multiJob = " ";
};

InvoiceDetailRecord MakeDetail(const DetailLine& line);

// A client with a name and three address lines.
ClientRecord MakeClient(const std::string& code, const std::string& name);
// A job with a title; jobTextState "N".
JobRecord MakeJob(const std::string& client, const std::string& job, const std::string& title);
InvoiceCategoryView MakeCategory(const std::string& code, const std::string& description);
JobTextRecord MakeJobText(const std::string& client, const std::string& job,
                          const std::vector<std::string>& lines);

class MemorySource : public InvoiceSource {
 public:
  std::vector<InvoiceDetailRecord> details;
  std::map<std::string, JobRecord> jobs;  // key: client + job
  std::map<std::string, ClientRecord> clients;
  std::map<std::string, InvoiceCategoryView> categories;
  std::map<std::string, JobTextRecord> jobTexts;
  std::vector<JobRecord> rewrites;

  void Add(const JobRecord& j);
  void Add(const ClientRecord& c);
  void Add(const InvoiceCategoryView& c);
  void Add(const JobTextRecord& t);
  void Rewind() { next_ = 0; }

  std::optional<InvoiceDetailRecord> ReadDetail() override;
  std::optional<JobRecord> ReadJob(std::string_view client, std::string_view job) override;
  std::optional<ClientRecord> ReadClient(std::string_view client) override;
  std::optional<InvoiceCategoryView> ReadCategory(std::string_view category) override;
  std::optional<JobTextRecord> ReadJobText(std::string_view client, std::string_view job) override;
  void RewriteJob(const JobRecord& job) override;
  std::optional<char> ShorthandLeadIn() override { return std::nullopt; }
  std::optional<std::string> ShorthandText(std::string_view) override { return std::nullopt; }

 private:
  size_t next_ = 0;
};

// Collects the printed lines; Text() shows them one per line with control
// bytes as \xNN.
class CapturePrinter : public InvoicePrinter {
 public:
  std::vector<std::string> lines;
  void PrintLine(std::string_view text) override { lines.emplace_back(text); }
  std::string Text() const;
};

class ScriptedControl : public InvoiceControl {
 public:
  int escapeAtPoll = 0;  // 1-based poll that answers Esc; 0: never
  int polls = 0;
  std::vector<std::string> skipped;
  bool PollKeys() override { return ++polls == escapeAtPoll; }
  void ShowSkippedLine(const InvoiceDetailRecord& r) override {
    skipped.push_back(r.Get(invoice_detail::invoiceNumber));
  }
  void ShowDetailLine(const InvoiceDetailRecord&, const InvoiceEngineCounters&) override {}
};

// One run over a source with the given settings.
struct RunOutput {
  InvoiceRunResult result;
  std::string text;
  std::vector<std::string> lines;
  std::vector<std::string> monitor;
};
RunOutput RunInvoices(MemorySource& source, const InvoiceRunSettings& settings,
                      ScriptedControl* control = nullptr);

// Settings of a test run on dataDirectory: invoice date 03/05/88, printer
// output, not plain.
InvoiceRunSettings TestRunSettings(const std::string& dataDirectory);

}  // namespace pb::test
