// The take-over journal: several renames inside one data directory that take
// effect together, even across a killed process or a machine stop.
//
// RunTakeOver first writes the journal TAKEOVER.JNL durably (the file and
// then the directory flushed): one line per rename, then an end line with
// the count. Only then are the renames done, in order, the directory flushed
// and the journal removed. A journal that is present is therefore complete
// and says the run is past its point of no return: FinishTakeOver does every
// rename whose source is still there (a source already gone was renamed
// before the stop) and removes the journal. Every program calls it at start
// for its data directory, before anything else touches the files, so the
// directory is always wholly before or wholly after a take-over.
//
// Names are plain file names of the directory, resolved without regard to
// case as the file manager does.
#pragma once

#include <string>
#include <vector>

#include "platform/files/data_file_mode.h"

namespace pb {

inline const std::string kTakeOverJournalName = "TAKEOVER.JNL";

struct TakeOverRename {
  std::string from;
  std::string to;
};

// Writes the journal for `renames` and carries them out. False, with why,
// when the journal could not be written (nothing was renamed) or a rename
// failed (the journal stays, so the next start finishes it).
bool RunTakeOver(const std::string& dataDirectory, const std::vector<TakeOverRename>& renames,
                 const DataFileMode& mode, std::string& why);

// Finishes the take-over whose journal is in the directory, if any. True when
// there was none or it is finished; false, with why, when the journal cannot
// be read or a rename fails (the journal is left for another try).
bool FinishTakeOver(const std::string& dataDirectory, std::string& why);

// Flushes the directory's entries (after a creation, rename or removal).
bool SyncDataDirectory(const std::string& dataDirectory, std::string& why);

// The journal's text for `renames`, and the renames of a journal's text
// (false when the text is not a complete journal).
std::string TakeOverJournalText(const std::vector<TakeOverRename>& renames);
bool ParseTakeOverJournal(const std::string& text, std::vector<TakeOverRename>& renames);

}  // namespace pb
