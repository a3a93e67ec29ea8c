// The available memory as the system reports it.
#include "frame/free_memory.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/files/whole_file.h"

namespace pb {

namespace {

// The "MemAvailable:" figure of /proc/meminfo in kilobytes.
std::optional<long long> MemAvailableKilobytes() {
  const std::optional<std::string> info = ReadWholeFile("/proc/meminfo");
  if (!info) return std::nullopt;
  const std::string label = "MemAvailable:";
  const size_t at = info->find(label);
  if (at == std::string::npos) return std::nullopt;
  // strtoll skips the blanks after the label and stops at the unit, so "MemAvailable:  2048000 kB"
  // gives 2048000.
  return std::strtoll(info->c_str() + at + label.size(), nullptr, 10);
}

}  // namespace

long FreeMemoryMegabytes() {
  if (const std::optional<long long> kb = MemAvailableKilobytes()) {
    // Kilobytes to megabytes, rounded down: 2048000 gives 2000.
    return static_cast<long>(*kb >> 10);
  }
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 for a figure it cannot supply; the result is then 0.
  if (pages < 0 || pageSize < 0) return 0;
  // Widening before the multiplication keeps the byte count from overflowing a 32-bit long.
  return static_cast<long>((static_cast<long long>(pages) * pageSize) >> 20);
}

}  // namespace pb
