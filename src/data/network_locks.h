// The network file locks of the system's own plain-file managers.
//
// Every operation of the record-number and single-record managers takes the
// file's lock first (LockFileForReading before reads, LockFileForWriting
// before everything else) and gives it up at its end (UnlockFile), so no lock
// is held between operations. The locks are the run-time lock services with
// the call's networkMode, the context's lock table (networkContext), the lock
// name (which nothing sets: it stays empty) and fileName; with networkMode 0
// they do nothing. A refused lock raises run-time error 249 with the file
// context of the call, before the operation that asked for it was performed.
#pragma once

#include "data/data_context.h"

namespace pb {

void LockFileForReading(DataContext& data);
void LockFileForWriting(DataContext& data);
// status := 0, then the lock of the given mode (TRUE: read lock); error 249
// when it is refused.
void LockFile(DataContext& data, bool lockMode);
void UnlockFile(DataContext& data);

}  // namespace pb
