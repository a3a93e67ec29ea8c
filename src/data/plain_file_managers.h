// The system's own managers of plain record files, and the access routine
// pattern of such files.
//
// RecordNumberFileManager handles files of fixed-length records addressed by
// record number (no index), with the FileManagerCall variables, operation and
// status codes of the keyed file manager: Open (0), Close (1), AddRecord (2),
// RewriteRecord (3), DeleteRecord (4), ReadByKey (5: read the record whose
// number is in recordCount), ReadNext (6), ReadPrevious (7), ReadFirst (12),
// ReadLast (13), CreateFile (14) and ReattachFile (28); any other code raises
// error 252. fileState is the file number while the file is open; recordCount
// the current record number (after Open the record total). A deleted record
// is a record of zero bytes: ReadFirst skips such records forward and ReadLast
// backward; ReadNext and ReadPrevious do not. AddRecord writes after the last
// record that is not deleted (trailing deleted records are reused; record 1
// when there is none), finding the place and writing under one write lock, so
// two processes cannot take the same record. CreateFile leaves a file of one
// deleted record. On a network (networkMode not 0) a rewrite or delete reads
// the record again first and answers 80, with the record as it now is in the
// buffer, when it differs from the record as last read or written.
//
// SingleRecordFileManager handles files of exactly one record (record 1):
// Open, Close, RewriteRecord, ReadFirst and CreateFile; codes 2, 4-11, 13 and
// 15-20 raise error 252, codes above 20 do nothing. It registers a file with
// the network only when it is empty at its Open, and its Close does nothing
// unless the file number is marked in use.
//
// Every operation takes the file's network lock first and releases it at its
// end (network_locks.h).
//
// CallRecordNumberFile / CallSingleRecordFile are the access routine of one
// such file: its saved state (file number, current record number, record copy)
// goes into the manager's variables, the manager runs, the state is saved back,
// and after Open or CreateFile the buffer is laid out again.
#pragma once

#include "data/data_context.h"

namespace pb {

void CallRecordNumberFile(DataContext& data, PlainFile& file);
void CallSingleRecordFile(DataContext& data, PlainFile& file);

}  // namespace pb
