// The generator's run: the agency, its master files, the charge master job
// by job (only the first forty jobs' charges stay in memory), then the files
// that the activity of those jobs left.
#include "demo_generator.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "data/records/charge_record.h"
#include "demo_charges.h"
#include "demo_files.h"

namespace pb::demo {

namespace {

// Turns the options into a directory of data files. The command line fills a DemoOptions, from
// which the world is built; the master files, the charge master and the activity files are then
// written in that order, because the activity files need charges made in the middle step. Each
// goes through a DemoFileWriter, where an empty slot becomes a deleted record that still counts in
// the log line.
void WriteFile(const DemoOptions& options, const DemoFile& file, std::ostream& log) {
  DemoFileWriter writer(options.outDir, file.name, *file.layout, options.format);
  for (const RecordSlot& slot : file.records) {
    if (slot) {
      writer.Add(*slot);
    } else {
      writer.AddDeleted();
    }
  }
  writer.Close();
  log << file.name << " " << writer.count() << "\n";
}

// The whole text must be one number: 12x stops before the end and fails, as do an empty text and a
// value too large for long.
bool ParseNumber(const char* text, long& value) {
  const char* end = text + std::strlen(text);
  auto [at, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && at == end;
}

constexpr const char* kUsage =
    "usage: pbdemogen --out DIR [--charges N] [--seed S] [--raw]\n"
    "  writes the demo agency (2000 charges) as NAME.txt text files, or with\n"
    "  --charges an agency of N charges; --raw writes the data parts NAME.DAT\n";

}  // namespace

// Rounds up to a multiple of four, with a floor of 40: 2000 charges give 40 jobs, while 2100 give
// 42, raised to 44.
long JobsForCharges(long charges) {
  const long jobs = std::max(40L, charges / 50);
  return (jobs + 3) / 4 * 4;
}

void GenerateDemo(const DemoOptions& options, std::ostream& log) {
  std::filesystem::create_directories(options.outDir);
  const DemoWorld world = BuildDemoWorld(options.seed, JobsForCharges(options.charges));
  for (const DemoFile& file : MasterFiles(world)) WriteFile(options, file, log);

  const std::vector<long> quotas = ChargeQuotas(world, options.charges);
  std::vector<std::vector<RecordSlot>> kept;
  DemoFileWriter master(options.outDir, "PBMASTER", ChargeLayout(), options.format);
  for (const DemoJob& job : world.jobs) {
    std::vector<RecordSlot> slots = JobCharges(world, job, quotas[job.index]);
    for (const RecordSlot& slot : slots) {
      if (slot) {
        master.Add(*slot);
      } else {
        master.AddDeleted();
      }
    }
    // Moved only after the slots are written. ActivityFiles finds charges by position, so the jobs
    // must come in index order from 0.
    if (job.index < 40) kept.push_back(std::move(slots));
  }
  master.Close();
  log << "PBMASTER " << master.count() << "\n";

  for (const DemoFile& file : ActivityFiles(world, kept)) WriteFile(options, file, log);
}

int RunDemoGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  DemoOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long value = 0;
    // arg is a copy, so a value rejected after ++i matches no later branch and ends in the usage
    // message with status 2.
    if (arg == "--out" && hasValue) {
      options.outDir = argv[++i];
    } else if (arg == "--charges" && hasValue && ParseNumber(argv[++i], value) && value >= 0 &&
               value <= kMaxCharges) {
      options.charges = value;
    } else if (arg == "--seed" && hasValue && ParseNumber(argv[++i], value) && value >= 0) {
      options.seed = static_cast<std::uint64_t>(value);
    } else if (arg == "--raw") {
      options.format = DemoFormat::kRaw;
    } else {
      err << kUsage;
      return 2;
    }
  }
  if (options.outDir.empty()) {
    err << kUsage;
    return 2;
  }
  try {
    GenerateDemo(options, out);
  } catch (const std::exception& e) {
    err << "pbdemogen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace pb::demo
