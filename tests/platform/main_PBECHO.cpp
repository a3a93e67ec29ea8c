// Test-only program at the end of a chain: writes back what it received.
//
// Into $PBECHO_OUT (else the directory of its block file) it writes:
// echo.blk (the block file's bytes as they came), echo.scr (the saved
// screen's bytes), echo.args (its argument count) and echo.fds (every open
// descriptor above 2, one per line), then ends with status 0.
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/process/block_file.h"
#include "platform/process/session.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string blockFile = argv[1];
  const char* outEnv = std::getenv("PBECHO_OUT");
  const std::string out = outEnv && *outEnv ? outEnv : pb::DirectoryOf(blockFile);
  std::string fds;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(d)) {
      const int fd = std::atoi(e->d_name);
      if (fd > 2 && fd != dirfd(d)) fds += std::to_string(fd) + "\n";
    }
    closedir(d);
  }
  std::ofstream(out + "/echo.fds") << fds;
  std::ofstream(out + "/echo.args") << argc << "\n";
  std::ofstream(out + "/echo.blk", std::ios::binary) << pb::ReadWholeFile(blockFile).value_or("");
  const std::string screen = pb::SessionFile(pb::DirectoryOf(blockFile), pb::kSavedScreenFileName);
  std::ofstream(out + "/echo.scr", std::ios::binary) << pb::ReadWholeFile(screen).value_or("");
  return 0;
}
