// CopyIndexPart: a copy of an index part (NAME.IDX) under another name.
//
// The copy is a consistent snapshot taken through the index engine's own read
// transaction, so it may be made while other programs use the file; it is
// written beside the target and renamed into place once flushed. The copy
// keeps the consistency record of its source: a data part copied with it (its
// modification time kept) opens clean, one that changed in between is
// noticed at the next open and the index is rebuilt.
#pragma once

#include <string>

namespace pb {

// Full paths. Returns true, or false with `why`.
bool CopyIndexPart(const std::string& source, const std::string& target, std::string& why);

}  // namespace pb
