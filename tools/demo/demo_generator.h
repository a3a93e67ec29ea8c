// GenerateDemo: writes the demo agency's data files into a directory.
//
// The default size is the demo company (ten clients, forty jobs, 2,000
// charges); a larger number of charges grows the agency (about fifty charges
// a job, four jobs a client) with the same structure, for benchmarks. The
// output depends only on the options: the same seed gives the same bytes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "demo_output.h"

namespace pb::demo {

inline constexpr long kDemoCharges = 2000;
inline constexpr long kMaxCharges = 5'000'000;
inline constexpr std::uint64_t kDemoSeed = 20261226;

struct DemoOptions {
  long charges = kDemoCharges;
  std::uint64_t seed = kDemoSeed;
  DemoFormat format = DemoFormat::kText;
  std::string outDir;
};

// The number of jobs of an agency with `charges` charges.
long JobsForCharges(long charges);

// Writes every file; one line per file to `log` (name and record count).
// std::runtime_error when a file cannot be written.
void GenerateDemo(const DemoOptions& options, std::ostream& log);

// The command line of pbdemogen; returns the exit status.
int RunDemoGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace pb::demo
