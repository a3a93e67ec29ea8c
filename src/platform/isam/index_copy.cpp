// The snapshot goes through mdb_env_copyfd into a ReplacementFile.
#include "platform/isam/index_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/file_copy.h"
#include "platform/isam/index_part.h"

namespace pb {

// Opens the source as an index part first, so its header and definition are checked before the
// target is begun. The engine then streams its snapshot into a replacement that takes the source
// file's mode.
bool CopyIndexPart(const std::string& source, const std::string& target, std::string& why) {
  struct stat st {};
  if (stat(source.c_str(), &st) != 0) {
    why = source + ": " + std::strerror(errno);
    return false;
  }
  IndexPart index;
  if (index.Open(source, false, why) != 0) {
    why = source + ": " + why;
    return false;
  }
  ReplacementFile out(target, DataFileMode::Like(st));
  if (out.error() != 0) {
    why = target + ": " + std::strerror(out.error());
    return false;
  }
  if (const int rc = mdb_env_copyfd(index.env(), out.fd())) {
    why = target + ": " + mdb_strerror(rc);
    return false;
  }
  index.Close();
  // Commit comes last, after the whole snapshot is written; each earlier failure returns before
  // it.
  if (const int err = out.Commit()) {
    why = target + ": " + std::strerror(err);
    return false;
  }
  return true;
}

}  // namespace pb
