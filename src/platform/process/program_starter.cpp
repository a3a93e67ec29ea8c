// Program start by name: block file, saved screen, exec.
#include "platform/process/program_starter.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/files/data_path.h"
#include "platform/process/block_file.h"
#include "platform/process/session.h"
#include "platform/run_time_error.h"

namespace pb {

// Replaces the running process with another program, which receives the path of the block file as
// its one argument and finds the saved screen in the same session directory. The checks on name,
// program file and session directory come before anything is changed, so a start refused there
// leaves descriptors, files and terminal as they were. From then on only execv itself can fail
// with the renderer suspended, and that path resumes it before throwing.
void MarkDescriptorsCloseOnExec() {
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  // Kernels before 5.11: walk the open descriptors instead.
  const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir("/proc/self/fd"), closedir);
  if (!d) return;
  const int own = dirfd(d.get());
  while (dirent* e = readdir(d.get())) {
    const int fd = std::atoi(e->d_name);
    // The entries "." and ".." become 0 through atoi and drop out with the standard streams. The
    // descriptor of this listing is skipped, as closedir ends it on return.
    if (fd > 2 && fd != own) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
  }
}

ExecProgramStarter::ExecProgramStarter(std::string sessionDirectory, Renderer* renderer)
    : sessionDirectory_(std::move(sessionDirectory)), renderer_(renderer) {}

void ExecProgramStarter::ChainToProgram(const std::string& name, const HandoverBlock& block,
                                        const VirtualScreen& screen) {
  if (!IsProgramName(name)) throw RunTimeError(kBadFileName, name);
  const std::string& slot = block.suite[kSlotBinDirectory];
  const std::string binDir = slot.empty() ? ExecutableDirectory() : slot;
  const std::string program = binDir + "/" + name;
  struct stat st {};
  if (stat(program.c_str(), &st) != 0) throw RunTimeError(RunTimeNumberForErrno(errno), name);
  if (!S_ISREG(st.st_mode)) throw RunTimeError(kFileNotFound, name);
  if (sessionDirectory_.empty()) throw RunTimeError(kPathNotFound, "no session directory");

  MarkDescriptorsCloseOnExec();
  const std::string blockFile = SessionFile(sessionDirectory_, kBlockFileName);
  WriteBlockFile(blockFile, block);
  StoreSavedScreen(SessionFile(sessionDirectory_, kSavedScreenFileName), screen.Save());

  if (renderer_) renderer_->Suspend();
  // A successful exec discards unwritten stdio buffers and runs no destructors, so output must be
  // flushed now.
  std::fflush(nullptr);
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(blockFile.c_str()),
                        nullptr};
  execv(program.c_str(), argv);
  // Reached only when execv failed. errno is copied first because Resume may change it.
  const int err = errno;
  if (renderer_) renderer_->Resume();
  throw RunTimeError(RunTimeNumberForErrno(err), name);
}

}  // namespace pb
