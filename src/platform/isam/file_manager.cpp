// The keyed file manager's operations. See file_manager.h for the contract.
//
// Layout of the work: Call() finds the caller's slot from its state words and
// dispatches. Reads position an LMDB cursor from the slot's saved entry (key
// text + record number) and take the record from the mapped data part. Writes
// run in one LMDB write transaction each (which also serialises writers of
// several processes): first the data part is written, then the entries, then
// the commit; a crash in between leaves the session mark set, and the next
// Open rebuilds the index part from the data part.
#include "platform/isam/file_manager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/files/data_path.h"
#include "platform/files/file_descriptor.h"
#include "platform/isam/data_part.h"
#include "platform/isam/entry_sort.h"
#include "platform/isam/index_part.h"
#include "platform/isam/index_rebuild.h"
#include "platform/run_time_error.h"

namespace pb {

struct FileManager::OpenFile {
  std::string dataPath;
  std::string indexPath;
  dev_t device = 0;
  ino_t inode = 0;
  // Held (shared) while this process has the file open; exclusive means sole user.
  FileDescriptor presence;
  DataPart data;
  IndexPart index;
  bool registeredWriter = false;
  // This session has made the written-behind mark durable; only a rebuild,
  // which needs the file to itself, takes it off.
  bool staleMarked = false;
  int users = 0;
};

struct FileManager::Slot {
  enum Where { kNone, kAt, kBefore };
  std::shared_ptr<OpenFile> file;
  int16_t check = 0;
  int key = 0;
  Where where = kNone;
  std::string entry;  // key text + record number of the current position
  uint32_t recordNumber = 0;
  std::string copy;  // the record as last read or written (kept on a network)
  bool copyKept = false;
};

namespace {

using OpenFile = FileManager::OpenFile;

constexpr int16_t kErrorIndexOutOfDate = kPathFileAccessError;

void Fail(FileManagerCall& call, int error, int secondary = 0) {
  call.errorCode = static_cast<int16_t>(error);
  call.secondaryStatus = static_cast<int16_t>(secondary);
}

// Holds the data part's lock for one operation when the network flag is set.
class OperationLock {
 public:
  OperationLock(const FileManagerCall& call, int fd, LockKind kind,
                std::chrono::milliseconds wait) {
    if (call.networkMode == 0) return;
    held_ = LockFile(fd, kind, wait);
    fd_ = held_ ? fd : -1;
    refused_ = !held_;
  }
  ~OperationLock() {
    if (held_) UnlockFile(fd_);
  }
  bool refused() const { return refused_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  bool refused_ = false;
};

// The caller's record buffer as a full record: cut or padded with blanks.
std::string FullRecord(const FileManagerCall& call, int length) {
  std::string rec = call.record ? *call.record : std::string();
  rec.resize(length, ' ');
  return rec;
}

std::string StripName(const std::string& name) {
  size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

bool KeyPrefixEquals(const MDB_val& entry, const std::string& text) {
  return entry.mv_size == text.size() + 4 &&
         std::memcmp(entry.mv_data, text.data(), text.size()) == 0;
}

// A write transaction with the index state read at its start.
class WriteTransaction {
 public:
  explicit WriteTransaction(IndexPart& index) : index_(index) {
    index.DropReadTxn();  // a snapshot held open would keep freed pages from reuse
    rc_ = mdb_txn_begin(index.env(), nullptr, 0, &txn_);
    if (rc_ == 0) rc_ = index.ReadMeta(txn_, meta);
  }
  ~WriteTransaction() {
    if (txn_) mdb_txn_abort(txn_);
  }
  int rc() const { return rc_; }
  MDB_txn* txn() const { return txn_; }
  int Commit() {
    int rc = index_.WriteMeta(txn_, meta);
    if (rc == 0) {
      rc = mdb_txn_commit(txn_);
    } else {
      mdb_txn_abort(txn_);
    }
    txn_ = nullptr;
    return rc;
  }
  IndexMeta meta;

 private:
  IndexPart& index_;
  MDB_txn* txn_ = nullptr;
  int rc_ = 0;
};

// Writes `now` over record n and commits the index transaction; when the
// commit fails `old` goes back, so that the data part keeps to the index.
// False when the call failed.
bool WriteAndCommit(FileManagerCall& call, DataPart& data, WriteTransaction& w, uint32_t n,
                    const char* now, const char* old, const std::function<void()>& written) {
  if (int err = data.Write(n, now, 1)) {
    Fail(call, RunTimeNumberForErrno(err));
    return false;
  }
  written();
  if (int rc = w.Commit()) {
    data.Write(n, old, 1);
    Fail(call, kDiskFull, rc);
    return false;
  }
  return true;
}

int PutEntries(MDB_txn* txn, IndexPart& index, const char* rec, uint32_t n) {
  const IndexLayout& layout = index.layout();
  std::string entry;
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    layout.KeyText(static_cast<int>(k), rec, entry);
    AppendRecordNumber(entry, n);
    MDB_val key = Val(entry), val{0, nullptr};
    if (int rc = mdb_put(txn, index.keyDb(static_cast<int>(k)), &key, &val, 0)) return rc;
  }
  return 0;
}

int DeleteEntries(MDB_txn* txn, IndexPart& index, const char* rec, uint32_t n) {
  const IndexLayout& layout = index.layout();
  std::string entry;
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    layout.KeyText(static_cast<int>(k), rec, entry);
    AppendRecordNumber(entry, n);
    MDB_val key = Val(entry);
    int rc = mdb_del(txn, index.keyDb(static_cast<int>(k)), &key, nullptr);
    if (rc != 0 && rc != MDB_NOTFOUND) return rc;
  }
  return 0;
}

// True when some record other than `except` holds key text `text` in key 0.
bool UniqueKeyTaken(MDB_txn* txn, IndexPart& index, const std::string& text, uint32_t except) {
  MDB_cursor* cur = nullptr;
  if (mdb_cursor_open(txn, index.keyDb(0), &cur) != 0) return false;
  std::string probe = text;
  AppendRecordNumber(probe, 0);
  MDB_val key = Val(probe), val;
  bool taken = false;
  int rc = mdb_cursor_get(cur, &key, &val, MDB_SET_RANGE);
  while (rc == 0 && KeyPrefixEquals(key, text)) {
    if (EntryRecordNumber(View(key)) != except) {
      taken = true;
      break;
    }
    rc = mdb_cursor_get(cur, &key, &val, MDB_NEXT);
  }
  mdb_cursor_close(cur);
  return taken;
}

// Indexes records that a session appended but could not commit (it was
// killed between the two writes); they are whole records of the data part.
// Records past the index of an unfinished bulk add are not caught up: they
// are cut away by the next sole open, and later adds write over them.
// The data part is measured each time: a program may have appended to it
// without the file manager, and an add must never write over such a record.
int CatchUp(WriteTransaction& w, OpenFile& file) {
  if (w.meta.pendingAppend) return 0;
  const uint32_t slots = file.data.Slots();
  if (w.meta.stale == 0) {
    for (uint64_t n = w.meta.slots + 1; n <= slots; ++n) {
      const char* rec = file.data.Record(static_cast<uint32_t>(n));
      if (!rec || DataPart::IsZero(rec, file.data.recordLength())) continue;
      if (int rc = PutEntries(w.txn(), file.index, rec, static_cast<uint32_t>(n))) return rc;
    }
  }
  if (slots > w.meta.slots) w.meta.slots = slots;
  return 0;
}

// Marks the index part durably before this process's first write.
int RegisterWriter(OpenFile& file, bool stale) {
  if (file.registeredWriter && (!stale || file.staleMarked)) return 0;
  WriteTransaction w(file.index);
  if (w.rc()) return w.rc();
  if (stale && w.meta.stale && file.registeredWriter) {
    file.staleMarked = true;
    return 0;
  }
  if (!file.registeredWriter) ++w.meta.writers;
  if (stale) w.meta.stale = 1;
  int rc = w.Commit();
  if (rc == 0) rc = file.index.Sync();
  if (rc == 0) {
    file.registeredWriter = true;
    file.staleMarked = stale;
  }
  return rc;
}

// Sets or takes off the mark of a bulk add under way. Taking it off leaves it
// when records past the index remain (a killed add's, still to be cut).
int MarkPendingAppend(OpenFile& file, bool pending) {
  WriteTransaction w(file.index);
  if (w.rc()) return w.rc();
  if (!pending && file.data.Slots() > w.meta.slots) return 0;
  if (w.meta.pendingAppend == pending) return 0;
  w.meta.pendingAppend = pending;
  int rc = w.Commit();
  if (rc == 0 && pending) rc = file.index.Sync();
  return rc;
}

// The last writing session to close seals the index part clean.
void FinishSession(OpenFile& file) {
  if (!file.registeredWriter) return;
  WriteTransaction w(file.index);
  if (w.rc()) return;
  if (w.meta.writers > 0) --w.meta.writers;
  if (w.meta.writers == 0 && w.meta.stale == 0) {
    file.data.Flush();
    file.data.SealStamp(w.meta.stamp);
  }
  if (w.Commit() == 0) file.index.Sync();
  file.registeredWriter = false;
}

// An index part that can be used without a rebuild: sealed clean and the data
// part as it was at that close.
bool SealedClean(bool damaged, const IndexMeta& meta, const DataStamp& stamp) {
  return !damaged && meta.writers == 0 && meta.stale == 0 && stamp == meta.stamp;
}

bool WholeRecords(const DataStamp& stamp, const IndexLayout& layout) {
  return stamp.size >= 0 && layout.recordLength > 0 && stamp.size % layout.recordLength == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool IndexPartIsClean(const std::string& dataPath, const std::string& indexPath,
                      const IndexDefinitionBlock* known) {
  FileDescriptor presence(::open(indexPath.c_str(), O_RDWR | O_CLOEXEC));
  if (!presence || !LockFile(presence.Get(), LockKind::kExclusive, std::chrono::milliseconds(0))) {
    return false;
  }
  IndexPart index;
  std::string why;
  if (index.Open(indexPath, false, why) != 0) return false;
  int rc = 0;
  MDB_txn* txn = index.ReadTxn(rc);
  IndexMeta meta;
  const bool damaged = !txn || index.ReadMeta(txn, meta) != 0;
  index.DropReadTxn();
  const IndexLayout layout = index.layout();
  if (known) {
    IndexLayout knownLayout;
    if (!IndexLayout::Parse(*known, knownLayout, why) || !(layout == knownLayout)) return false;
  }
  DataPart data;
  if (data.Open(dataPath, layout.recordLength, false) != 0) return false;
  DataStamp stamp;
  data.Stamp(stamp);
  return SealedClean(damaged, meta, stamp) && WholeRecords(stamp, layout);
}

FileManager::FileManager(FileManagerSettings settings) : settings_(std::move(settings)) {}

void FileManager::Notify(const std::string& fileName, const RebuildReport& report) const {
  if (!settings_.notice) return;
  for (const std::string& line : RebuildNotices(StripName(fileName), report)) {
    settings_.notice(line);
  }
}

void FileManager::Step(const char* what) const {
  if (settings_.stepHook) settings_.stepHook(what);
}

FileManager::~FileManager() {
  for (auto& s : slots_) {
    if (s && s->file && --s->file->users == 0) FinishSession(*s->file);
  }
}

void FileManager::ResolveNames(const std::string& fileName, std::string& dataPath,
                               std::string& indexPath) const {
  std::string name = StripName(fileName);
  for (char& c : name) {
    if (c == '?') c = 0;
  }
  std::string full;
  for (char c : name) {
    if (c == 0) {
      full += settings_.operatorCode;
    } else {
      full += c;
    }
  }
  dataPath = ResolveInDirectory(settings_.dataPath, full + ".DAT");
  indexPath = ResolveInDirectory(settings_.dataPath, full + ".IDX");
}

FileManager::Slot* FileManager::FindSlot(FileManagerCall& call) {
  const int i = call.fileSlot - 1;
  if (i < 0 || i >= static_cast<int>(slots_.size())) return nullptr;
  Slot* s = slots_[i].get();
  if (!s || !s->file || call.fileState <= 0 || s->check != call.fileState) return nullptr;
  return s;
}

void FileManager::Call(FileManagerCall& call) {
  call.errorCode = 0;
  call.status = kStatusDone;
  try {
    switch (call.operation) {
      case kStartUp:
        return;
      case kOpen:
        Open(call, false);
        return;
      case kCreateFile:
        Open(call, true);
        return;
      case kClose:
        Close(call);
        return;
      default:
        break;
    }
    Slot* slot = FindSlot(call);
    const bool known = call.operation == kAddRecord || call.operation == kRewriteRecord ||
                       call.operation == kDeleteRecord || call.operation == kReadByKey ||
                       call.operation == kReadNext || call.operation == kReadPrevious ||
                       call.operation == kReadFromKey || call.operation == kReadFirst ||
                       call.operation == kReadLast || call.operation == kGetBookmark ||
                       call.operation == kReadBookmark || call.operation == kStartSearch ||
                       call.operation == kSearchNext;
    if (!known) return Fail(call, kUnsupportedFileOperation);
    if (!slot) return Fail(call, kBadFileNumber);
    const int keys = static_cast<int>(slot->file->index.layout().keys.size());
    if (call.keyNumber < 0 || call.keyNumber >= keys) {
      return Fail(call, kUnsupportedFileOperation, call.keyNumber);
    }
    if (!call.record && call.operation != kGetBookmark) return Fail(call, kBadFileMode);
    switch (call.operation) {
      case kAddRecord:
      case kRewriteRecord:
      case kDeleteRecord:
        Write(call, *slot);
        return;
      case kGetBookmark:
      case kReadBookmark:
      case kStartSearch:
      case kSearchNext:
        Bookmark(call, *slot);
        return;
      default:
        Read(call, *slot);
        return;
    }
  } catch (const RunTimeError& e) {
    Fail(call, e.number());
  } catch (const std::bad_alloc&) {
    Fail(call, kDiskFull);
  }
}

void FileManager::Open(FileManagerCall& call, bool create) {
  if (FindSlot(call)) Close(call);
  std::string dataPath, indexPath;
  ResolveNames(call.fileName, dataPath, indexPath);
  struct stat dataStat {
  }, indexStat{};

  if (create) {
    IndexDefinitionBlock def{};
    IndexLayout layout;
    std::string why;
    if (!call.indexDefinition || !IndexLayout::Parse(*call.indexDefinition, layout, why)) {
      return Fail(call, kIndexDefinitionMissing);
    }
    def = *call.indexDefinition;
    if (stat(indexPath.c_str(), &indexStat) == 0) {
      for (auto& f : files_) {
        if (f->device == indexStat.st_dev && f->inode == indexStat.st_ino) {
          return Fail(call, kFileAlreadyOpen);
        }
      }
    }
    FileDescriptor oldFd(::open(dataPath.c_str(), O_RDWR | O_CLOEXEC));
    if (oldFd && call.networkMode != 0 &&
        !LockFile(oldFd.Get(), LockKind::kExclusive, settings_.lockWait)) {
      return Fail(call, kLockFailed);
    }
    // A new empty data part replaces the old one whole, then the index part
    // is built for it; processes that still hold the old pair keep theirs.
    const std::string temp = dataPath + "-new";
    FileDescriptor fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0664));
    if (const int err = fd ? ApplyDataFileMode(fd.Get(), temp, settings_.fileMode) : 0) {
      fd.Reset();
      errno = err;
    }
    if (!fd || fsync(fd.Get()) != 0 || std::rename(temp.c_str(), dataPath.c_str()) != 0) {
      return Fail(call, RunTimeNumberForErrno(errno));
    }
    RebuildReport report;
    if (!BuildIndexPart(dataPath, indexPath, def, report, why)) {
      return Fail(call, kPathFileAccessError);
    }
  }

  // The definition the dictionary knows for this file, if any: the index
  // part must agree with it.
  IndexDefinitionBlock known{};
  const bool haveKnown =
      settings_.definitionSource && settings_.definitionSource(StripName(call.fileName), known);

  if (stat(dataPath.c_str(), &dataStat) != 0) return Fail(call, RunTimeNumberForErrno(errno));
  if (stat(indexPath.c_str(), &indexStat) != 0) {
    std::string why;
    RebuildReport report;
    if (errno != ENOENT || !haveKnown || !BuildIndexPart(dataPath, indexPath, known, report, why)) {
      return Fail(call, kFileNotFound);
    }
    Notify(call.fileName, report);
    if (stat(indexPath.c_str(), &indexStat) != 0) return Fail(call, RunTimeNumberForErrno(errno));
  }

  std::shared_ptr<OpenFile> file;
  for (auto& f : files_) {
    if (f->device == indexStat.st_dev && f->inode == indexStat.st_ino) file = f;
  }
  if (!file) {
    file = std::make_shared<OpenFile>();
    file->dataPath = dataPath;
    file->indexPath = indexPath;
    bool rebuilt = false;
    for (int attempt = 0;; ++attempt) {
      if (attempt > 4) return Fail(call, kPathFileAccessError);
      file->index.Close();
      file->data.Close();
      file->presence.Reset(::open(indexPath.c_str(), O_RDWR | O_CLOEXEC));
      if (!file->presence) return Fail(call, RunTimeNumberForErrno(errno));
      const int presenceFd = file->presence.Get();
      const bool sole = LockFile(presenceFd, LockKind::kExclusive, std::chrono::milliseconds(0));
      if (!sole && !LockFile(presenceFd, LockKind::kShared, settings_.lockWait)) {
        return Fail(call, kLockFailed);
      }
      struct stat held {
      }, now{};
      if (fstat(presenceFd, &held) != 0 || stat(indexPath.c_str(), &now) != 0 ||
          !SameFile(held, now)) {
        continue;  // replaced while we waited
      }
      file->device = held.st_dev;
      file->inode = held.st_ino;

      // The index part is usable only when its engine header is sound, its
      // state can be read and its definition is this file's.
      std::string why;
      bool damaged = false;
      IndexMeta meta;
      IndexLayout layout;
      if (file->index.Open(indexPath, false, why) == 0) {
        int rc = 0;
        MDB_txn* txn = file->index.ReadTxn(rc);
        if (!txn || file->index.ReadMeta(txn, meta) != 0) {
          damaged = true;
          why = "its state cannot be read";
        }
        layout = file->index.layout();
        file->index.DropReadTxn();
      } else {
        damaged = true;
      }
      if (haveKnown) {
        IndexLayout knownLayout;
        IndexLayout::Parse(known, knownLayout, why);
        if (!damaged && !(layout == knownLayout)) {
          damaged = true;
          why = "its definition is not the dictionary's";
        }
        layout = knownLayout;
      } else if (damaged) {
        return Fail(call, kIndexDefinitionMissing);
      }
      if (int err = file->data.Open(dataPath, layout.recordLength, false)) {
        return Fail(call, RunTimeNumberForErrno(err));
      }
      DataStamp stamp;
      file->data.Stamp(stamp);
      // A data part that is not a whole number of records was cut short, or
      // the index part's record length is not this file's.
      const bool whole = WholeRecords(stamp, layout);
      const bool clean = SealedClean(damaged, meta, stamp);
      // A data part of partial records is cut only on the dictionary's word:
      // with no dictionary the index part's record length may be the wrong one.
      if (sole && !rebuilt && (!clean || !whole) && (whole || haveKnown)) {
        file->index.Close();
        file->data.Close();
        RebuildReport report;
        if (damaged) {
          report.setAsideWhy = why;
          report.setAsidePath = SetIndexPartAside(indexPath, why);
          if (report.setAsidePath.empty()) return Fail(call, kPathFileAccessError, 4);
        } else if (!CutUnfinishedAppend(dataPath, indexPath, report, why)) {
          return Fail(call, kPathFileAccessError, 4);
        }
        if (!BuildIndexPart(dataPath, indexPath, haveKnown ? known : file->index.definition(),
                            report, why)) {
          return Fail(call, kPathFileAccessError);
        }
        Notify(call.fileName, report);
        rebuilt = true;
        continue;  // open the new index part
      }
      if (damaged) return Fail(call, kErrorIndexOutOfDate, 1);
      if (!whole) return Fail(call, kErrorIndexOutOfDate, 3);
      if (!sole && meta.writers == 0 && meta.stale == 0 && !(stamp == meta.stamp)) {
        // Changed behind the index while other processes have it open.
        return Fail(call, kErrorIndexOutOfDate, 2);
      }
      if (sole) LockFile(presenceFd, LockKind::kShared, std::chrono::milliseconds(0));
      break;
    }
    files_.push_back(file);
  }

  int index = -1;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0) {
    if (slots_.size() >= 32000) return Fail(call, kNoFreeFileNumber);
    slots_.emplace_back();
    index = static_cast<int>(slots_.size()) - 1;
  }
  auto slot = std::make_unique<Slot>();
  slot->file = file;
  slot->check = nextCheck_;
  nextCheck_ = static_cast<int16_t>(nextCheck_ >= 32000 ? 1 : nextCheck_ + 1);
  ++file->users;
  call.fileSlot = static_cast<int16_t>(index + 1);
  call.fileState = slot->check;
  call.bufferFileNumber = static_cast<int16_t>(index + 1);
  call.recordLength = static_cast<int16_t>(file->index.layout().recordLength);
  call.recordCount = static_cast<int32_t>(file->data.Slots());
  slots_[index] = std::move(slot);
}

void FileManager::Close(FileManagerCall& call) {
  Slot* slot = FindSlot(call);
  call.fileState = 0;
  if (!slot) return;
  std::shared_ptr<OpenFile> file = slot->file;
  slots_[call.fileSlot - 1].reset();
  if (--file->users == 0) {
    FinishSession(*file);
    std::erase(files_, file);
  }
}

namespace {

enum class Step { kFirst, kLast, kNext, kPrevious, kFrom };

}  // namespace

void FileManager::Read(FileManagerCall& call, Slot& slot) {
  OpenFile& file = *slot.file;
  OperationLock lock(call, file.data.fd(), LockKind::kShared, settings_.lockWait);
  if (lock.refused()) return Fail(call, kLockFailed);
  IndexPart& index = file.index;
  const IndexLayout& layout = index.layout();
  const int key = call.keyNumber;
  int rc = 0;
  if (!index.ReadTxn(rc)) return Fail(call, kDeviceIOError, rc);
  MDB_cursor* cur = index.ReadCursor(key);
  if (!cur) return Fail(call, kDeviceIOError);
  IndexPart::CursorOwner& owner = index.owner(key);

  // Where the slot stands in this key.
  Slot::Where where = slot.where;
  std::string otherKeyEntry;
  const std::string* entryPtr = &slot.entry;
  if (where != Slot::kNone && slot.key != key) {
    const char* rec = where == Slot::kAt ? file.data.Record(slot.recordNumber) : nullptr;
    if (rec) {
      layout.KeyText(key, rec, otherKeyEntry);
      AppendRecordNumber(otherKeyEntry, slot.recordNumber);
      entryPtr = &otherKeyEntry;
    } else {
      where = Slot::kNone;
    }
  }
  const std::string& entry = *entryPtr;
  const bool positioned = owner.slot == &slot && owner.generation == index.generation() &&
                          where == Slot::kAt && slot.key == key;
  const bool ahead = owner.ahead;
  owner.slot = nullptr;
  owner.ahead = false;

  std::string text;
  MDB_val k{0, nullptr}, v;
  MDB_cursor_op step = MDB_NEXT;
  switch (call.operation) {
    case kReadFirst:
      rc = mdb_cursor_get(cur, &k, &v, MDB_FIRST);
      break;
    case kReadLast:
      rc = mdb_cursor_get(cur, &k, &v, MDB_LAST);
      step = MDB_PREV;
      break;
    case kReadByKey:
    case kReadFromKey: {
      layout.KeyTextFromBuffer(key, *call.record, text);
      std::string probe = text;
      AppendRecordNumber(probe, 0);
      k = Val(probe);
      rc = mdb_cursor_get(cur, &k, &v, MDB_SET_RANGE);
      break;
    }
    case kReadNext:
      if (where == Slot::kNone) {
        rc = mdb_cursor_get(cur, &k, &v, MDB_FIRST);
      } else if (positioned) {
        rc = mdb_cursor_get(cur, &k, &v, ahead ? MDB_GET_CURRENT : MDB_NEXT);
      } else {
        k = Val(entry);
        rc = mdb_cursor_get(cur, &k, &v, MDB_SET_RANGE);
        if (rc == 0 && where == Slot::kAt && View(k) == entry) {
          rc = mdb_cursor_get(cur, &k, &v, MDB_NEXT);
        }
      }
      break;
    case kReadPrevious:
      step = MDB_PREV;
      if (where == Slot::kNone) {
        rc = mdb_cursor_get(cur, &k, &v, MDB_LAST);
      } else if (positioned) {
        rc = mdb_cursor_get(cur, &k, &v, MDB_PREV);
        if (rc == 0 && ahead) rc = mdb_cursor_get(cur, &k, &v, MDB_PREV);
      } else {
        k = Val(entry);
        rc = mdb_cursor_get(cur, &k, &v, MDB_SET_RANGE);
        rc =
            rc == 0 ? mdb_cursor_get(cur, &k, &v, MDB_PREV) : mdb_cursor_get(cur, &k, &v, MDB_LAST);
      }
      break;
  }
  // Entries whose record is gone (written behind the index) are passed over.
  const bool othersWrite = index.readMeta().writers > (file.registeredWriter ? 1u : 0u);
  const char* rec = nullptr;
  uint32_t n = 0;
  while (rc == 0) {
    if (call.operation == kReadByKey && !KeyPrefixEquals(k, text)) {
      rc = MDB_NOTFOUND;
      break;
    }
    n = EntryRecordNumber(View(k));
    rec = file.data.Record(n);
    if (rec && !DataPart::IsZero(rec, layout.recordLength)) {
      // A record that no longer carries its entry's key: another process
      // died between its data write and its index commit. Only possible
      // while another session has written (it registers before its first
      // write, and that commit renews this snapshot). Records written behind
      // the index by number may differ too and are answered as they are.
      if (!othersWrite || layout.RecordHasKey(key, rec, View(k))) break;
      if (!index.readMeta().stale) return Fail(call, kErrorIndexOutOfDate, 4);
      break;
    }
    rec = nullptr;
    rc = mdb_cursor_get(cur, &k, &v, step);
  }
  if (rc != 0) {
    if (rc != MDB_NOTFOUND) return Fail(call, kDeviceIOError, rc);
    call.status = kStatusEndOrNotFound;
    return;
  }
  slot.key = key;
  slot.where = Slot::kAt;
  slot.entry.assign(static_cast<const char*>(k.mv_data), k.mv_size);
  slot.recordNumber = n;
  slot.copyKept = call.networkMode != 0;
  if (slot.copyKept) slot.copy.assign(rec, layout.recordLength);
  call.record->assign(rec, layout.recordLength);
  call.recordCount = static_cast<int32_t>(n);
  owner.slot = &slot;
  owner.generation = index.generation();
  // A scan goes on forward: step the cursor ahead now and start fetching the
  // next record, so its memory latency overlaps the caller's work.
  if (call.operation == kReadNext || call.operation == kReadFirst ||
      call.operation == kReadFromKey) {
    if (mdb_cursor_get(cur, &k, &v, MDB_NEXT) == 0) {
      if (const char* next = file.data.MappedRecord(EntryRecordNumber(View(k)))) {
        __builtin_prefetch(next);
        __builtin_prefetch(next + layout.recordLength - 1);
      }
      owner.ahead = true;
    } else {
      owner.slot = nullptr;
    }
  }
}

void FileManager::Bookmark(FileManagerCall& call, Slot& slot) {
  OpenFile& file = *slot.file;
  const IndexLayout& layout = file.index.layout();
  const int key = call.keyNumber;
  // The shared cursor no longer stands where this slot now points.
  if (call.operation != kGetBookmark && call.operation != kSearchNext) {
    file.index.owner(key).slot = nullptr;
  }
  switch (call.operation) {
    case kGetBookmark:
      if (slot.where != Slot::kAt) {
        call.status = kStatusEndOrNotFound;
        return;
      }
      call.recordCount = static_cast<int32_t>(slot.recordNumber);
      call.keyValue = slot.entry.substr(0, slot.entry.size() - 4);
      return;
    case kReadBookmark: {
      OperationLock lock(call, file.data.fd(), LockKind::kShared, settings_.lockWait);
      if (lock.refused()) return Fail(call, kLockFailed);
      const uint32_t n = call.recordCount > 0 ? static_cast<uint32_t>(call.recordCount) : 0;
      const char* rec = file.data.Record(n);
      if (!rec || DataPart::IsZero(rec, layout.recordLength)) {
        call.status = kStatusEndOrNotFound;
        return;
      }
      layout.KeyText(key, rec, slot.entry);
      AppendRecordNumber(slot.entry, n);
      slot.key = key;
      slot.where = Slot::kAt;
      slot.recordNumber = n;
      slot.copy.assign(rec, layout.recordLength);
      slot.copyKept = true;
      call.record->assign(rec, layout.recordLength);
      return;
    }
    case kStartSearch:
      layout.KeyTextFromBuffer(key, *call.record, slot.entry);
      AppendRecordNumber(slot.entry, 0);
      slot.key = key;
      slot.where = Slot::kBefore;
      return;
    case kSearchNext:
      layout.KeyTextFromBuffer(key, *call.record, call.keyValue);
      return;
  }
}

void FileManager::Write(FileManagerCall& call, Slot& slot) {
  OpenFile& file = *slot.file;
  OperationLock lock(call, file.data.fd(), LockKind::kExclusive, settings_.lockWait);
  if (lock.refused()) return Fail(call, kLockFailed);
  IndexPart& index = file.index;
  const IndexLayout& layout = index.layout();
  const int length = layout.recordLength;
  if (call.operation != kAddRecord && slot.where != Slot::kAt) {
    call.status = kStatusEndOrNotFound;
    return;
  }
  if (int rc = RegisterWriter(file, false)) return Fail(call, kDeviceIOError, rc);
  WriteTransaction w(file.index);
  if (w.rc()) return Fail(call, kDeviceIOError, w.rc());
  if (int rc = CatchUp(w, file)) return Fail(call, kDeviceIOError, rc);

  const std::string rec = FullRecord(call, length);
  std::string text, oldText;
  uint32_t n = slot.recordNumber;
  std::string old;
  if (call.operation == kAddRecord) {
    if (layout.IsUnique(0)) {
      layout.KeyText(0, rec.data(), text);
      if (UniqueKeyTaken(w.txn(), index, text, 0)) {
        call.status = kStatusDuplicateKey;
        return;
      }
    }
    n = static_cast<uint32_t>(w.meta.slots + 1);
    if (int err = file.data.Write(n, rec.data(), 1)) return Fail(call, RunTimeNumberForErrno(err));
    Step("data written");
    int rc = PutEntries(w.txn(), index, rec.data(), n);
    w.meta.slots = n;
    if (rc == 0) rc = w.Commit();
    if (rc != 0) {
      const std::string zero(length, '\0');
      file.data.Write(n, zero.data(), 1);
      return Fail(call, kDiskFull, rc);
    }
    slot.copy = rec;
    slot.copyKept = true;
  } else {
    const char* now = file.data.Record(n);
    if (!now || DataPart::IsZero(now, length)) {
      // Deleted since it was read: on a network that is another workstation's change.
      call.status =
          call.networkMode != 0 && slot.copyKept ? kStatusRecordChanged : kStatusEndOrNotFound;
      return;
    }
    old.assign(now, length);
    if (call.networkMode != 0 && slot.copyKept && old != slot.copy) {
      call.status = kStatusRecordChanged;
      return;
    }
    if (call.operation == kRewriteRecord) {
      if (layout.IsUnique(0)) {
        layout.KeyText(0, rec.data(), text);
        layout.KeyText(0, old.data(), oldText);
        if (text != oldText && UniqueKeyTaken(w.txn(), index, text, n)) {
          call.status = kStatusDuplicateKey;
          return;
        }
      }
      int rc = DeleteEntries(w.txn(), index, old.data(), n);
      if (rc == 0) rc = PutEntries(w.txn(), index, rec.data(), n);
      if (rc != 0) return Fail(call, kDiskFull, rc);
      if (!WriteAndCommit(call, file.data, w, n, rec.data(), old.data(),
                          [this] { Step("data written"); }))
        return;
      slot.copy = rec;
      slot.copyKept = true;
    } else {
      if (int rc = DeleteEntries(w.txn(), index, old.data(), n)) {
        return Fail(call, kDiskFull, rc);
      }
      const std::string zero(length, '\0');
      if (!WriteAndCommit(call, file.data, w, n, zero.data(), old.data(),
                          [this] { Step("data written"); }))
        return;
      slot.copy.clear();
      slot.copyKept = false;
      call.recordCount = static_cast<int32_t>(n);
      return;  // the position stays on the deleted entry: ReadNext goes on after it
    }
  }
  slot.key = call.keyNumber;
  slot.where = Slot::kAt;
  layout.KeyText(slot.key, rec.data(), slot.entry);
  AppendRecordNumber(slot.entry, n);
  slot.recordNumber = n;
  call.recordCount = static_cast<int32_t>(n);
}

FileManager::Slot* FileManager::StartOperation(FileManagerCall& call, bool needsRecord) {
  call.errorCode = 0;
  call.status = kStatusDone;
  Slot* slot = FindSlot(call);
  if (!slot) {
    Fail(call, kBadFileNumber);
  } else if (needsRecord && !call.record) {
    Fail(call, kBadFileMode);
    slot = nullptr;
  }
  return slot;
}

void FileManager::ReadRecordNumber(FileManagerCall& call, int32_t n) {
  Slot* slot = StartOperation(call, true);
  if (!slot) return;
  OpenFile& file = *slot->file;
  OperationLock lock(call, file.data.fd(), LockKind::kShared, settings_.lockWait);
  if (lock.refused()) return Fail(call, kLockFailed);
  const char* rec = n > 0 ? file.data.Record(static_cast<uint32_t>(n)) : nullptr;
  call.recordCount = n;
  if (!rec) {
    call.status = kStatusEndOrNotFound;
    return;
  }
  call.record->assign(rec, file.data.recordLength());
}

void FileManager::WriteRecordNumber(FileManagerCall& call, int32_t n) {
  if (!StartOperation(call, true)) return;
  WriteRecordNumbers(call, n, {*call.record});
}

void FileManager::WriteRecordNumbers(FileManagerCall& call, int32_t n,
                                     const std::vector<std::string>& records) {
  Slot* slot = StartOperation(call, false);
  if (!slot) return;
  OpenFile& file = *slot->file;
  OperationLock lock(call, file.data.fd(), LockKind::kExclusive, settings_.lockWait);
  if (lock.refused()) return Fail(call, kLockFailed);
  call.recordCount = n;
  // The file is measured only for a number past the records known to exist.
  const uint32_t at = n > 0 ? static_cast<uint32_t>(n) : 0;
  if (at == 0 || (at > file.data.KnownSlots() + 1 && at > file.data.Slots() + 1)) {
    call.status = kStatusEndOrNotFound;
    return;
  }
  if (records.empty()) return;
  // The written-behind mark is durable before the first such write, so no
  // closing session can seal the index part clean over this write.
  if (int rc = RegisterWriter(file, true)) return Fail(call, kDeviceIOError, rc);
  const size_t length = static_cast<size_t>(file.data.recordLength());
  std::string block(records.size() * length, ' ');
  for (size_t i = 0; i < records.size(); ++i) {
    std::memcpy(block.data() + i * length, records[i].data(), std::min(length, records[i].size()));
  }
  if (int err = file.data.Write(at, block.data(), records.size())) {
    return Fail(call, RunTimeNumberForErrno(err));
  }
  // A file written in blocks is a file made whole, flushed when it is done
  // (the index rebuild that follows): its writing to disk starts now.
  ::sync_file_range(file.data.fd(), static_cast<off64_t>(at - 1) * static_cast<off64_t>(length),
                    static_cast<off64_t>(block.size()), SYNC_FILE_RANGE_WRITE);
  call.recordCount = static_cast<int32_t>(at + records.size() - 1);
}

void FileManager::AddRecords(FileManagerCall& call, const std::vector<std::string>& records) {
  Slot* slot = StartOperation(call, false);
  if (!slot) return;
  OpenFile& file = *slot->file;
  OperationLock lock(call, file.data.fd(), LockKind::kExclusive, settings_.lockWait);
  if (lock.refused()) return Fail(call, kLockFailed);
  IndexPart& index = file.index;
  const IndexLayout& layout = index.layout();
  const size_t length = static_cast<size_t>(layout.recordLength);
  if (records.empty()) return;
  if (int rc = RegisterWriter(file, false)) return Fail(call, kDeviceIOError, rc);
  // The mark goes first (durably), so a kill between the data write and the
  // commit leaves appended records that the next open cuts away. Other
  // writers leave it standing; whatever ends this add takes it off again.
  if (int rc = MarkPendingAppend(file, true)) return Fail(call, kDeviceIOError, rc);
  struct Unmark {
    OpenFile& file;
    bool done = false;
    ~Unmark() {
      if (!done) MarkPendingAppend(file, false);
    }
  } unmark{file};
  WriteTransaction w(file.index);
  if (w.rc()) return Fail(call, kDeviceIOError, w.rc());
  if (int rc = CatchUp(w, file)) return Fail(call, kDeviceIOError, rc);
  const uint32_t first = static_cast<uint32_t>(w.meta.slots + 1);

  std::string block(records.size() * length, ' ');
  for (size_t i = 0; i < records.size(); ++i) {
    std::memcpy(block.data() + i * length, records[i].data(), std::min(length, records[i].size()));
  }
  // Entries per key, sorted, so the engine is filled in order.
  for (size_t key = 0; key < layout.keys.size(); ++key) {
    const size_t width = static_cast<size_t>(layout.keys[key].length) + 4;
    std::vector<char> entries(records.size() * width);
    std::string e;
    for (size_t i = 0; i < records.size(); ++i) {
      layout.KeyText(static_cast<int>(key), block.data() + i * length, e);
      AppendRecordNumber(e, first + static_cast<uint32_t>(i));
      std::memcpy(entries.data() + i * width, e.data(), width);
    }
    // A deleted (zero) record takes its number but has no index entry.
    std::vector<uint32_t> order;
    order.reserve(records.size());
    for (uint32_t i = 0; i < records.size(); ++i) {
      if (!DataPart::IsZero(block.data() + i * length, static_cast<int>(length)))
        order.push_back(i);
    }
    if (order.empty()) break;
    const char* base = entries.data();
    SortEntryOrder(base, width, order);
    const bool unique = layout.IsUnique(static_cast<int>(key));
    MDB_cursor* cur = nullptr;
    int rc = mdb_cursor_open(w.txn(), index.keyDb(static_cast<int>(key)), &cur);
    MDB_val last, val;
    bool append = rc == 0;
    if (rc == 0) {
      const int lr = mdb_cursor_get(cur, &last, &val, MDB_LAST);
      if (lr == 0) {
        MDB_val firstNew{width, const_cast<char*>(base + order[0] * width)};
        append = mdb_cmp(w.txn(), index.keyDb(static_cast<int>(key)), &last, &firstNew) < 0;
        if (append && unique && last.mv_size == width &&
            std::memcmp(last.mv_data, firstNew.mv_data, width - 4) == 0) {
          append = false;
        }
      }
    }
    for (size_t i = 0; rc == 0 && i < order.size(); ++i) {
      const char* p = base + order[i] * width;
      // A unique key repeated in the batch, or already on file.
      bool repeated =
          unique && i > 0 && std::memcmp(base + order[i - 1] * width, p, width - 4) == 0;
      if (!repeated) {
        MDB_val k{width, const_cast<char*>(p)}, empty{0, nullptr};
        rc = mdb_cursor_put(cur, &k, &empty, append ? MDB_APPEND : 0);
        if (rc == 0 && unique && !append) {
          // An entry on file with the same key text has a lower record number:
          // it sorts right before the new entry, where the put left the cursor.
          MDB_val before, v;
          repeated = mdb_cursor_get(cur, &before, &v, MDB_PREV) == 0 && before.mv_size == width &&
                     std::memcmp(before.mv_data, p, width - 4) == 0;
        }
      }
      if (repeated) {  // the transaction is abandoned with all it added
        mdb_cursor_close(cur);
        call.status = kStatusDuplicateKey;
        call.recordCount = static_cast<int32_t>(first + order[i]);
        return;
      }
    }
    if (cur) mdb_cursor_close(cur);
    if (rc != 0) return Fail(call, kDiskFull, rc);
  }
  if (int err = file.data.Write(first, block.data(), records.size())) {
    return Fail(call, RunTimeNumberForErrno(err));
  }
  Step("data written");
  w.meta.slots = first + records.size() - 1;
  w.meta.pendingAppend = file.data.Slots() > w.meta.slots;
  if (int rc = w.Commit()) return Fail(call, kDiskFull, rc);
  unmark.done = true;
  call.recordCount = static_cast<int32_t>(w.meta.slots);
}

void FileManager::DeleteRecords(FileManagerCall& call,
                                const std::function<bool(std::string_view record)>& which) {
  Slot* slot = StartOperation(call, false);
  if (!slot) return;
  call.recordCount = 0;
  OpenFile& file = *slot->file;
  OperationLock lock(call, file.data.fd(), LockKind::kExclusive, settings_.lockWait);
  if (lock.refused()) return Fail(call, kLockFailed);
  IndexPart& index = file.index;
  const int length = index.layout().recordLength;
  if (int rc = RegisterWriter(file, false)) return Fail(call, kDeviceIOError, rc);
  WriteTransaction w(index);
  if (w.rc()) return Fail(call, kDeviceIOError, w.rc());
  if (int rc = CatchUp(w, file)) return Fail(call, kDeviceIOError, rc);
  // The records go with their entries; their old bytes are kept to be put
  // back when the data part or the commit fails.
  std::vector<uint32_t> numbers;
  std::string old;
  for (uint32_t n = 1; n <= w.meta.slots; ++n) {
    const char* rec = file.data.Record(n);
    if (!rec || DataPart::IsZero(rec, length) || !which(std::string_view(rec, length))) continue;
    if (int rc = DeleteEntries(w.txn(), index, rec, n)) return Fail(call, kDiskFull, rc);
    numbers.push_back(n);
    old.append(rec, length);
  }
  if (numbers.empty()) return;
  // Runs of consecutive numbers are zeroed with one write each.
  const std::string zero(static_cast<size_t>(length) * std::min<size_t>(numbers.size(), 1024),
                         '\0');
  auto putBack = [&](size_t upTo) {
    for (size_t i = 0; i < upTo; ++i) file.data.Write(numbers[i], old.data() + i * length, 1);
  };
  for (size_t i = 0; i < numbers.size();) {
    size_t run = 1;
    while (i + run < numbers.size() && run < zero.size() / length &&
           numbers[i + run] == numbers[i] + run) {
      ++run;
    }
    if (int err = file.data.Write(numbers[i], zero.data(), run)) {
      putBack(i);
      return Fail(call, RunTimeNumberForErrno(err));
    }
    i += run;
  }
  Step("data written");
  if (int rc = w.Commit()) {
    putBack(numbers.size());
    return Fail(call, kDiskFull, rc);
  }
  call.recordCount = static_cast<int32_t>(numbers.size());
}

}  // namespace pb
