// The journal's text, its durable write and the renames it lists.
#include "platform/files/takeover_journal.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/files/data_path.h"
#include "platform/files/file_copy.h"
#include "platform/files/file_descriptor.h"
#include "platform/files/whole_file.h"

namespace pb {

namespace {

// Each word keeps its trailing blank, so what follows it is the name or the count itself. Two
// renames make three lines: RENAME A.NEW A.DAT, then RENAME B.NEW B.DAT, then END 2.
constexpr std::string_view kRenameWord = "RENAME ";
constexpr std::string_view kEndWord = "END ";

std::string Directory(const std::string& dataDirectory) {
  return dataDirectory.empty() ? std::string(".") : dataDirectory;
}

// lstat looks at the name itself, so a symbolic link whose target is gone still counts, just as
// rename moves the link and not its target.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Does the renames still to be done, flushes the directory and removes the
// journal at `journalPath`.
bool CarryOut(const std::string& dataDirectory, const std::string& journalPath,
              const std::vector<TakeOverRename>& renames, std::string& why) {
  for (const TakeOverRename& r : renames) {
    const std::string from = ResolveInDirectory(dataDirectory, r.from);
    if (!Exists(from)) continue;  // renamed before the stop
    const std::string to = ResolveInDirectory(dataDirectory, r.to);
    // ENOENT: another program starting in the directory did it meanwhile.
    if (std::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT) {
      why = r.from + " to " + r.to + ": " + std::strerror(errno);
      return false;
    }
  }
  // The renames must be on disk before the journal goes. Otherwise a machine stop could keep the
  // removal but lose a rename, and nothing would be left to finish it.
  if (!SyncDataDirectory(dataDirectory, why)) return false;
  if (std::remove(journalPath.c_str()) != 0 && errno != ENOENT) {
    why = journalPath + ": " + std::strerror(errno);
    return false;
  }
  return SyncDataDirectory(dataDirectory, why);
}

}  // namespace

bool SyncDataDirectory(const std::string& dataDirectory, std::string& why) {
  const std::string dir = Directory(dataDirectory);
  FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // When open fails, fsync is skipped, so errno belongs to whichever call failed; it is read
  // before fd closes.
  if (!fd || fsync(fd.Get()) != 0) {
    why = dir + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::string TakeOverJournalText(const std::vector<TakeOverRename>& renames) {
  std::string text;
  for (const TakeOverRename& r : renames) {
    text += std::string(kRenameWord) + r.from + " " + r.to + "\n";
  }
  // An empty list still gets its end line, END 0, which parses as a complete journal with nothing
  // to do.
  text += std::string(kEndWord) + std::to_string(renames.size()) + "\n";
  return text;
}

// On false, renames may hold the lines read so far, so callers use it only after true.
bool ParseTakeOverJournal(const std::string& text, std::vector<TakeOverRename>& renames) {
  renames.clear();
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(kRenameWord)) {
      std::istringstream words(line.substr(kRenameWord.size()));
      TakeOverRename r;
      std::string extra;
      // Exactly two words may follow: a missing name or a third word makes the whole text invalid.
      if (!(words >> r.from >> r.to) || (words >> extra)) return false;
      if (!IsSafeFileName(r.from) || !IsSafeFileName(r.to)) return false;
      renames.push_back(r);
    } else if (line.starts_with(kEndWord)) {
      std::string rest;
      // The count is compared as text and its line must be the last: after two renames END 2
      // passes, while END 3, END 02 or a further line fails.
      return line.substr(kEndWord.size()) == std::to_string(renames.size()) &&
             !std::getline(in, rest);
    } else {
      return false;
    }
  }
  return false;  // no end line
}

bool RunTakeOver(const std::string& dataDirectory, const std::vector<TakeOverRename>& renames,
                 const DataFileMode& mode, std::string& why) {
  // All names are checked before the journal exists, because ParseTakeOverJournal applies the same
  // check and one refused name would make FinishTakeOver fail at the next start.
  for (const TakeOverRename& r : renames) {
    if (!IsSafeFileName(r.from) || !IsSafeFileName(r.to)) {
      why = "not a plain file name: " + r.from + " " + r.to;
      return false;
    }
  }
  const std::string journal = ResolveInDirectory(dataDirectory, kTakeOverJournalName);
  // WriteFileDurably flushes the file and the directory after its rename.
  if (!WriteFileDurably(journal, TakeOverJournalText(renames), mode, why)) return false;
  return CarryOut(dataDirectory, journal, renames, why);
}

bool FinishTakeOver(const std::string& dataDirectory, std::string& why) {
  const std::string journal = ResolveInDirectory(dataDirectory, kTakeOverJournalName);
  if (!Exists(journal)) return true;
  const std::optional<std::string> text = ReadWholeFile(journal);
  std::vector<TakeOverRename> renames;
  if (!text || !ParseTakeOverJournal(*text, renames)) {
    why = "the take-over journal " + journal + " cannot be read";
    return false;
  }
  return CarryOut(dataDirectory, journal, renames, why);
}

}  // namespace pb
