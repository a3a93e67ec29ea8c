// Shared fixture pieces of the layout tests: a temporary data directory, the
// layout sources of a test company and a monitor that records what it is told.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "invoicing/format_loader.h"
#include "invoicing/layout_sources.h"
#include "support/scratch_dir.h"

namespace pb::test {

// Control-record texts as stored (fixed widths) and printer codes of a test run.
LayoutSources TestSources(const std::string& dataDirectory, const std::string& title = "INVOICE");

struct RecordingMonitor : FormatLoadMonitor {
  std::vector<std::string> events;
  void ShowReading(const std::string& text) override { events.push_back("show " + text); }
  void EndReading() override { events.push_back("end"); }
  void ReportCorruptFormat(const std::string& row10, const std::string& row11) override {
    events.push_back("corrupt " + row10 + " | " + row11);
  }
};

}  // namespace pb::test
