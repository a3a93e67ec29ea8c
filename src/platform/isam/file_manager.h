// FileManager: the keyed file manager. Every FileOperation on a keyed data
// file (NAME.DAT + NAME.IDX in the data directory) goes through Call().
//
// One FileManager serves one process; it keeps the table of open files that
// the state words fileSlot / fileState point into (fileSlot = table entry,
// fileState = a check number, > 0 while open). Several slots may use the same
// file; they share its data part and index part but keep their own position.
//
// Reads follow the cursor's own index entry: ReadNext after reading record n
// goes to the entry after n's entry, whatever record n holds now, so a scan
// that rewrites records in place by number still visits each record once.
// After every successful read recordCount holds the record's number; a failed
// read leaves the buffer and the position as they were.
//
// Trust: the index part is checked before it is used (engine header, its
// state, its definition against the dictionary's, the data part a whole
// number of records). A damaged or foreign index part is set aside and rebuilt
// when this process is the file's only user; otherwise Open answers error 75
// (the index does not match). A bulk add marks the index part before it
// writes, so what a killed bulk add appended is cut away at the next open.
// A read whose entry and record disagree (a writer died between the two
// writes while this process had the file open) answers error 75, never a
// wrong record.
//
// Consistency: a session marks the index part (durably) before its first
// write and the last session to close flushes the data part and seals it
// clean. Open rebuilds the index part before answering when it is not clean
// and no other process has the file open: after a crash, after records were
// written behind it by number, or when the data part changed since the last
// clean close. With networkMode set every operation holds the data part's
// lock (shared to read, exclusive otherwise) and a rewrite or delete of a
// record another process changed since it was read answers status 80.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/advisory_lock.h"
#include "platform/files/data_file_mode.h"
#include "platform/isam/file_manager_call.h"

namespace pb {

struct RebuildReport;

// True when the index part of a file that no process has open is clean by the
// test Open applies before it trusts an index part without a rebuild: sealed
// clean by the last writer's close, no writer session or written-behind mark
// left, the data part a whole number of records with the size and time sealed
// at that close, and the definition `known` (when given). False whenever in
// doubt: a part missing or unreadable, or a file another process has open.
// Reads no records.
bool IndexPartIsClean(const std::string& dataPath, const std::string& indexPath,
                      const IndexDefinitionBlock* known);

struct FileManagerSettings {
  std::string dataPath;      // the data directory ("" = current directory)
  std::string operatorCode;  // replaces a '?' in file names
  std::chrono::milliseconds lockWait = kDefaultLockWait;
  DataFileMode fileMode;  // of the data parts it creates
  // Supplies the definition of a file whose index part is missing (the index
  // dictionary); empty: such a file cannot be opened.
  std::function<bool(const std::string& dictionaryName, IndexDefinitionBlock& out)>
      definitionSource;
  // Told, one line each, what an open found and mended beyond the ordinary
  // (an index part set aside, a data part shorter than its index, a partial
  // record kept aside); empty: nobody is told.
  std::function<void(const std::string& line)> notice;
  // Tests only: called after each step of a write ("data written" before
  // the index commit), so a test can stop the process exactly there.
  std::function<void(const char* step)> stepHook;
};

class FileManager {
 public:
  explicit FileManager(FileManagerSettings settings);
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;
  ~FileManager();

  // Performs call.operation on the file the call names.
  void Call(FileManagerCall& call);

  // Direct access by record number to the data part of the open file of
  // `call`: the index is not touched (a write marks it for rebuild). Status 1
  // when record n does not exist (read) or lies beyond the next free number
  // (write); recordCount := n.
  void ReadRecordNumber(FileManagerCall& call, int32_t n);
  void WriteRecordNumber(FileManagerCall& call, int32_t n);
  // Writes `records` (each cut or padded with blanks) as records n, n + 1, ...
  // in one positioned write: what one WriteRecordNumber each would write, for
  // a program that writes many records in a row. Status 1 and nothing written
  // when n lies beyond the next free number; recordCount := the last number
  // written (n when there are none).
  void WriteRecordNumbers(FileManagerCall& call, int32_t n,
                          const std::vector<std::string>& records);

  // Adds many records in one operation (loading tools): all or nothing, status
  // 5 when a unique key would repeat. recordCount := the last number added. A
  // record of zero bytes is written as a deleted record: it takes its number
  // but no index entry.
  void AddRecords(FileManagerCall& call, const std::vector<std::string>& records);

  // Deletes, in one operation of one index commit, every record of the data
  // part for which `which` is true: what one DeleteRecord each would leave.
  // recordCount := how many were deleted. Like the deletes one by one, a stop
  // part-way may leave some of them deleted and others not.
  void DeleteRecords(FileManagerCall& call,
                     const std::function<bool(std::string_view record)>& which);

  // The data-directory paths of a file name ('?' replaced, case-insensitive).
  void ResolveNames(const std::string& fileName, std::string& dataPath,
                    std::string& indexPath) const;

  struct OpenFile;
  struct Slot;

 private:
  Slot* FindSlot(FileManagerCall& call);
  // Starts an operation called directly (not through Call): status done and
  // the call's slot; nullptr, the call failed, when there is none or when a
  // record is needed and the call has none.
  Slot* StartOperation(FileManagerCall& call, bool needsRecord);
  void Open(FileManagerCall& call, bool create);
  void Close(FileManagerCall& call);
  void Read(FileManagerCall& call, Slot& slot);
  void Write(FileManagerCall& call, Slot& slot);
  void Bookmark(FileManagerCall& call, Slot& slot);
  void Notify(const std::string& fileName, const RebuildReport& report) const;
  void Step(const char* what) const;

  FileManagerSettings settings_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<std::shared_ptr<OpenFile>> files_;
  int16_t nextCheck_ = 1;
};

}  // namespace pb
