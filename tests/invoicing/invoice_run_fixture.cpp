// In-memory source, printer and keyboard of the print-run tests.
#include "invoicing/invoice_run_fixture.h"

#include <cstdio>

namespace pb::test {

// Builds records for the print-run tests and runs PrintInvoiceRun on memory instead of files,
// printer and keyboard. The Make functions fill the records, and MemorySource files them under
// keys read back from their own fields, except the detail lines, which a cursor hands out in
// vector order. RunInvoices rewinds that cursor, prints into a CapturePrinter and copies lines,
// text and monitor events into a RunOutput. A rewritten job replaces the stored one, so a later
// run on the same source starts from the state the earlier run left.
InvoiceDetailRecord MakeDetail(const DetailLine& l) {
  using namespace invoice_detail;
  InvoiceDetailRecord r;
  r.Set(invoiceNumber, l.invoice);
  r.Set(clientCode, l.client);
  r.Set(jobNumber, l.job);
  r.Set(billingCategory, l.category);
  r.Set(recordKind, l.kind);
  r.Set(lineGroup, l.group);
  r.Set(description, l.description);
  r.SetRightAligned(lineQuantity, l.quantity);
  r.SetRightAligned(lineAmount, l.amount);
  r.SetRightAligned(secondAmount, l.second);
  r.SetRightAligned(priorAmount, l.prior);
  r.Set(lineClass, l.lineClass);
  r.Set(advanceFlag, l.advance);
  r.Set(previewFlag, l.preview);
  r.Set(multiJobFlag, l.multiJob);
  return r;
}

ClientRecord MakeClient(const std::string& code, const std::string& name) {
  ClientRecord c;
  c.Set(client::clientCode, code);
  c.Set(client::name, name);
  c.Set(client::addressLine1, "1 HIGH STREET");
  c.Set(client::addressLine2, "SUITE 200");
  c.Set(client::addressLine3, "SPRINGFIELD");
  c.Set(client::attention, "J. SMITH");
  return c;
}

JobRecord MakeJob(const std::string& client, const std::string& jobNumber,
                  const std::string& title) {
  JobRecord j;
  j.Set(job::clientCode, client);
  j.Set(job::jobNumber, jobNumber);
  j.Set(job::title, title);
  // "N" means the text has not printed yet; an ordinary run that prints it rewrites the job with
  // "D" here.
  j.Set(job::jobTextState, "N");
  j.Set(job::printJobToDate, "Y");
  return j;
}

InvoiceCategoryView MakeCategory(const std::string& code, const std::string& description) {
  InvoiceCategoryView c;
  c.Set(invoice_category::categoryCode, code);
  c.Set(invoice_category::description, description);
  return c;
}

JobTextRecord MakeJobText(const std::string& client, const std::string& jobNumber,
                          const std::vector<std::string>& lines) {
  JobTextRecord t;
  t.Set(job_text::clientCode, client);
  t.Set(job_text::jobNumber, jobNumber);
  // Text lines count from 1, so lines[0] goes to TextLine(1). An empty vector leaves just the two
  // key fields set.
  for (size_t n = 0; n < lines.size(); ++n)
    t.Set(job_text::TextLine(static_cast<int>(n) + 1), lines[n]);
  return t;
}

void MemorySource::Add(const JobRecord& j) {
  // The key joins both fields without a separator, "ACME" and "0001" giving "ACME0001". Adding the
  // same key again replaces the job, which RewriteJob needs.
  jobs.insert_or_assign(j.Get(job::clientCode) + j.Get(job::jobNumber), j);
}
void MemorySource::Add(const ClientRecord& c) {
  clients.insert_or_assign(c.Get(client::clientCode), c);
}
void MemorySource::Add(const InvoiceCategoryView& c) {
  categories.insert_or_assign(c.Get(invoice_category::categoryCode), c);
}
void MemorySource::Add(const JobTextRecord& t) {
  jobTexts.insert_or_assign(t.Get(job_text::clientCode) + t.Get(job_text::jobNumber), t);
}

std::optional<InvoiceDetailRecord> MemorySource::ReadDetail() {
  // Past the last line each call answers nullopt until Rewind; with no details the first call
  // does.
  if (next_ >= details.size()) return std::nullopt;
  return details[next_++];
}

// Returns a copy, so a caller can change the record without touching the map. The return type is
// spelled out because nullopt and the record are different types and could not be deduced
// together.
template <class Map>
static auto Find(const Map& map, const std::string& key)
    -> std::optional<typename Map::mapped_type> {
  const auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

std::optional<JobRecord> MemorySource::ReadJob(std::string_view client, std::string_view job) {
  return Find(jobs, std::string(client) + std::string(job));
}
std::optional<ClientRecord> MemorySource::ReadClient(std::string_view client) {
  return Find(clients, std::string(client));
}
std::optional<InvoiceCategoryView> MemorySource::ReadCategory(std::string_view category) {
  return Find(categories, std::string(category));
}
std::optional<JobTextRecord> MemorySource::ReadJobText(std::string_view client,
                                                       std::string_view job) {
  return Find(jobTexts, std::string(client) + std::string(job));
}
void MemorySource::RewriteJob(const JobRecord& j) {
  // The log keeps each rewrite in order for the tests, and Rewind does not clear it. Add then
  // makes the next ReadJob return the new state.
  rewrites.push_back(j);
  Add(j);
}

std::string CapturePrinter::Text() const {
  std::string out;
  for (const std::string& line : lines) {
    // Unsigned matters: as a negative char, byte E8 would be widened and print as FFFFFFE8.
    for (unsigned char c : line) {
      // Doubling the backslash keeps a printed backslash apart from the start of an escaped byte.
      if (c == '\\') {
        out += "\\\\";
      } else if (c < 32 || c > 126) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
      } else {
        out += static_cast<char>(c);
      }
    }
    out += "\n";
  }
  return out;
}

RunOutput RunInvoices(MemorySource& source, const InvoiceRunSettings& settings,
                      ScriptedControl* control) {
  // Used when the caller passes no control. Its escapeAtPoll of 0 never matches, as the poll count
  // starts at 1.
  ScriptedControl own;
  CapturePrinter printer;
  RecordingMonitor monitor;
  PlaceholderTable placeholders;
  // Lets a test run one source several times. Only the detail cursor goes back; jobs and rewrites
  // stay as they are.
  source.Rewind();
  RunOutput out;
  out.result =
      PrintInvoiceRun(source, printer, control ? *control : own, monitor, settings, placeholders);
  out.text = printer.Text();
  out.lines = printer.lines;
  out.monitor = monitor.events;
  return out;
}

InvoiceRunSettings TestRunSettings(const std::string& dataDirectory) {
  InvoiceRunSettings s;
  s.sources = TestSources(dataDirectory);
  s.invoiceMonth = "03";
  s.invoiceDay = "05";
  s.invoiceYear = "88";
  return s;
}

}  // namespace pb::test
