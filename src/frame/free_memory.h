// FreeMemoryMegabytes: the free memory that the programs show (KTASSENT's
// "F" key, the invoice run's diagnostic display).
//
// On Linux the meaningful figure is the memory the system reports as
// available for new work without swapping ("MemAvailable" of /proc/meminfo:
// free memory plus the caches it can drop), in megabytes. Where that line is
// missing, the free physical pages (sysconf) stand in.
#pragma once

namespace pb {

long FreeMemoryMegabytes();

}  // namespace pb
