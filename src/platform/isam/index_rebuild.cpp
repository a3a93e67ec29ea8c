// Index rebuild: the keys of every live record are collected per key into
// fixed-width entries, sorted, and appended in order to a fresh environment.
#include "platform/isam/index_rebuild.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <future>
#include <numeric>

#include "platform/files/advisory_lock.h"
#include "platform/files/data_file_mode.h"
#include "platform/files/file_descriptor.h"
#include "platform/isam/data_part.h"
#include "platform/isam/entry_sort.h"
#include "platform/isam/index_part.h"

namespace pb {

namespace {

// What a rebuild may hold in memory to collect every key at once, and what
// an entry takes beside its key text (record number, order, sort item).
constexpr size_t kParallelBuildBytes = size_t{512} << 20;
constexpr size_t kEntryOverhead = 4 + 4 + 24;

// Every entry of one key over the live records of a data part, sorted.
struct SortedEntries {
  size_t width = 0;
  std::vector<char> bytes;
  std::vector<uint32_t> order;
  std::string_view at(size_t i) const { return {bytes.data() + order[i] * width, width}; }
  size_t size() const { return order.size(); }
};

// The caller has measured the data part (Slots) up to `slots`. Reads only
// the mapping, so several keys may be collected at once.
void CollectEntries(const DataPart& data, uint32_t slots, const IndexLayout& layout, int key,
                    SortedEntries& out) {
  const int keyLength = layout.keys[key].length;
  out.width = static_cast<size_t>(keyLength) + 4;
  out.bytes.clear();
  out.bytes.reserve(static_cast<size_t>(slots) * out.width);
  std::string text;
  std::string entry;
  for (uint32_t n = 1; n <= slots; ++n) {
    const char* rec = data.MappedRecord(n);
    if (!rec || DataPart::IsZero(rec, layout.recordLength)) continue;
    layout.KeyText(key, rec, entry);
    AppendRecordNumber(entry, n);
    out.bytes.insert(out.bytes.end(), entry.begin(), entry.end());
  }
  const size_t count = out.bytes.size() / out.width;
  out.order.resize(count);
  std::iota(out.order.begin(), out.order.end(), 0u);
  const char* base = out.bytes.data();
  const size_t w = out.width;
  SortEntryOrder(base, w, out.order);
}

bool SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd && fsync(fd.Get()) == 0;
}

// `path` + suffix, numbered from 2 when that name is taken.
std::string FreeName(const std::string& path, const std::string& suffix) {
  std::string name = path + suffix;
  for (int i = 2; access(name.c_str(), F_OK) == 0 && i < 10000; ++i) {
    name = path + suffix + std::to_string(i);
  }
  return name;
}

// Moves the bytes past the last whole record into a side file and cuts them
// from the data part, so the rebuild indexes whole records only.
bool KeepPartialRecord(DataPart& data, RebuildReport& report, std::string& why) {
  const int64_t size = data.Size();
  if (size < 0) {
    why = data.path() + ": " + std::strerror(errno);
    return false;
  }
  const int64_t whole = size - size % data.recordLength();
  if (whole == size) return true;
  std::string bytes(static_cast<size_t>(size - whole), '\0');
  if (pread(data.fd(), bytes.data(), bytes.size(), whole) != static_cast<ssize_t>(bytes.size())) {
    why = data.path() + ": " + std::strerror(errno);
    return false;
  }
  const std::string side = FreeName(data.path(), ".PARTIAL");
  struct stat st {};
  if (fstat(data.fd(), &st) != 0) {
    why = data.path() + ": " + std::strerror(errno);
    return false;
  }
  // The side file is the data part's own bytes: it takes the data part's mode and group.
  FileDescriptor out = CreateDataDirectoryFile(side, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                               DataFileMode::Like(st));
  if (!out || write(out.Get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      fsync(out.Get()) != 0 || !out.Close() || !SyncDirectoryOf(side)) {
    why = side + ": " + std::strerror(errno);
    return false;
  }
  if (const int err = data.CutTo(whole)) {
    why = data.path() + ": " + std::strerror(err);
    return false;
  }
  report.partialBytes = bytes.size();
  report.partialPath = side;
  return true;
}

}  // namespace

std::vector<std::string> RebuildNotices(const std::string& name, const RebuildReport& r) {
  std::vector<std::string> lines;
  if (!r.setAsidePath.empty()) {
    lines.push_back(name + ": the index part was damaged or another file's (" + r.setAsideWhy +
                    "); set aside as " + r.setAsidePath);
  }
  if (r.DataShorterThanIndex()) {
    lines.push_back(name + ": the data part is shorter than its index: " + std::to_string(r.slots) +
                    " records, the index had " + std::to_string(r.indexedSlots));
  }
  if (r.partialBytes > 0) {
    lines.push_back(name + ": a partial last record of " + std::to_string(r.partialBytes) +
                    " bytes was kept in " + r.partialPath);
  }
  if (r.cutRecords > 0) {
    lines.push_back(name + ": " + std::to_string(r.cutRecords) +
                    " records of an unfinished load were taken out again");
  }
  return lines;
}

std::string SetIndexPartAside(const std::string& indexPath, std::string& why) {
  const std::string aside = FreeName(indexPath, ".BAD");
  if (std::rename(indexPath.c_str(), aside.c_str()) != 0) {
    why = indexPath + ": " + std::strerror(errno);
    return "";
  }
  if (!SyncDirectoryOf(aside)) {
    why = aside + ": " + std::strerror(errno);
    return "";
  }
  return aside;
}

bool CutUnfinishedAppend(const std::string& dataPath, const std::string& indexPath,
                         RebuildReport& report, std::string& why) {
  IndexPart index;
  std::string ignored;
  if (index.Open(indexPath, true, ignored) != 0) return true;  // nothing to go by
  int rc = 0;
  MDB_txn* txn = index.ReadTxn(rc);
  IndexMeta meta;
  if (!txn || index.ReadMeta(txn, meta) != 0) return true;
  report.indexKnown = true;
  report.indexedSlots = meta.slots;
  if (!meta.pendingAppend) return true;
  DataPart data;
  if (int err = data.Open(dataPath, index.layout().recordLength, false)) {
    why = dataPath + ": " + std::strerror(err);
    return false;
  }
  const uint64_t slots = data.Slots();
  if (slots <= meta.slots) return true;
  if (int err = data.CutTo(static_cast<int64_t>(meta.slots) * data.recordLength())) {
    why = dataPath + ": " + std::strerror(err);
    return false;
  }
  report.cutRecords = slots - meta.slots;
  return true;
}

bool BuildIndexPart(const std::string& dataPath, const std::string& indexPath,
                    const IndexDefinitionBlock& definition, RebuildReport& report,
                    std::string& why) {
  report.slots = report.records = report.repeatedUnique = 0;
  report.repeatedRecords.clear();
  IndexLayout layout;
  if (!IndexLayout::Parse(definition, layout, why)) return false;
  DataPart data;
  if (int err = data.Open(dataPath, layout.recordLength, false)) {
    why = dataPath + ": " + std::strerror(err);
    return false;
  }
  if (!KeepPartialRecord(data, report, why)) return false;
  const std::string temp = indexPath + "-new";
  std::remove(temp.c_str());
  IndexPart index;
  if (index.Create(temp, definition, why) != 0) return false;
  // The index part is made like its data part (mode and group).
  if (struct stat st{}; fstat(data.fd(), &st) == 0) ApplyDataFileMode(temp, DataFileMode::Like(st));
  // The data part is flushed once the index is built: its writing to disk
  // starts now, alongside the build (a file just written by a program in
  // blocks would otherwise be written out only at that flush).
  ::sync_file_range(data.fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
  report.slots = data.Slots();
  const uint32_t slots = report.slots;
  const size_t keys = layout.keys.size();
  // Collecting and sorting the entries is most of a rebuild: the keys are
  // collected side by side, a thread each, when all their entries fit in
  // kParallelBuildBytes; otherwise one after the other, one key in memory.
  size_t bytes = 0;
  for (const auto& key : layout.keys) {
    bytes += static_cast<size_t>(slots) * (static_cast<size_t>(key.length) + kEntryOverhead);
  }
  const bool together = keys > 1 && bytes <= kParallelBuildBytes;
  std::vector<SortedEntries> collected(together ? keys : 1);
  std::vector<std::future<void>> pending;
  if (together) {
    for (size_t k = 0; k < keys; ++k) {
      pending.push_back(std::async(std::launch::async, [&data, slots, &layout, k, &collected] {
        CollectEntries(data, slots, layout, static_cast<int>(k), collected[k]);
      }));
    }
  }
  int rc = 0;
  for (size_t k = 0; rc == 0 && k < keys; ++k) {
    SortedEntries& entries = together ? collected[k] : collected[0];
    if (together) {
      pending[k].get();
    } else {
      CollectEntries(data, slots, layout, static_cast<int>(k), entries);
    }
    if (k == 0) report.records = entries.size();
    MDB_txn* txn = nullptr;
    rc = mdb_txn_begin(index.env(), nullptr, 0, &txn);
    MDB_cursor* cur = nullptr;
    if (rc == 0) rc = mdb_cursor_open(txn, index.keyDb(static_cast<int>(k)), &cur);
    const size_t textLength = entries.width - 4;
    for (size_t i = 0; rc == 0 && i < entries.size(); ++i) {
      std::string_view e = entries.at(i);
      if (layout.IsUnique(static_cast<int>(k)) && i > 0 &&
          std::memcmp(entries.at(i - 1).data(), e.data(), textLength) == 0) {
        ++report.repeatedUnique;
        if (report.repeatedRecords.size() < 100)
          report.repeatedRecords.push_back(EntryRecordNumber(e));
      }
      MDB_val key{e.size(), const_cast<char*>(e.data())};
      MDB_val val{0, nullptr};
      rc = mdb_cursor_put(cur, &key, &val, MDB_APPEND);
    }
    if (cur) mdb_cursor_close(cur);
    if (rc == 0) {
      rc = mdb_txn_commit(txn);
    } else if (txn) {
      mdb_txn_abort(txn);
    }
    // The key's pages go to disk while the next key is built.
    if (mdb_filehandle_t fd; rc == 0 && mdb_env_get_fd(index.env(), &fd) == 0) {
      ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    entries = SortedEntries{};  // its memory goes back at once
  }
  for (std::future<void>& p : pending) {
    if (p.valid()) p.wait();  // a failed build still waits for its threads
  }
  if (rc == 0) {
    IndexMeta meta;
    meta.slots = report.slots;
    data.Flush();
    data.SealStamp(meta.stamp);
    MDB_txn* txn = nullptr;
    rc = mdb_txn_begin(index.env(), nullptr, 0, &txn);
    if (rc == 0) rc = index.WriteMeta(txn, meta);
    if (rc == 0) {
      rc = mdb_txn_commit(txn);
    } else if (txn) {
      mdb_txn_abort(txn);
    }
  }
  if (rc == 0) rc = index.Sync();
  index.Close();
  if (rc != 0) {
    why = std::string("building the index part: ") + mdb_strerror(rc);
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), indexPath.c_str()) != 0) {
    why = indexPath + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  if (!SyncDirectoryOf(indexPath)) {
    why = indexPath + ": the directory could not be flushed: " + std::strerror(errno);
    return false;
  }
  return true;
}

bool ReadIndexDefinition(const std::string& indexPath, IndexDefinitionBlock& definition,
                         std::string& why) {
  IndexPart index;
  if (access(indexPath.c_str(), F_OK) != 0) {
    why = indexPath + ": no index part";
    return false;
  }
  if (index.Open(indexPath, false, why) != 0) return false;
  definition = index.definition();
  return true;
}

RebuildOutcome RebuildUnusedIndexPart(
    const std::string& dataPath, const std::string& indexPath,
    const std::function<bool(IndexDefinitionBlock&)>& definitionSource, RebuildReport& report,
    std::string& why) {
  report = RebuildReport{};
  // A missing index part has no presence lock: nobody can have it open.
  FileDescriptor presence(::open(indexPath.c_str(), O_RDWR | O_CLOEXEC));
  if (presence && !LockFile(presence.Get(), LockKind::kExclusive, std::chrono::milliseconds(0))) {
    why = indexPath + ": in use by another program";
    return RebuildOutcome::kInUse;
  }
  IndexDefinitionBlock own{}, known{};
  std::string ownWhy;
  const bool haveOwn = ReadIndexDefinition(indexPath, own, ownWhy);
  const bool haveKnown = definitionSource && definitionSource(known);
  if (!haveOwn && !haveKnown) {
    why = ownWhy + "; no entry in the index dictionary";
    return RebuildOutcome::kNoDefinition;
  }
  IndexLayout ownLayout, knownLayout;
  std::string ignored;
  if (haveOwn && haveKnown && IndexLayout::Parse(own, ownLayout, ignored) &&
      IndexLayout::Parse(known, knownLayout, ignored) && !(ownLayout == knownLayout)) {
    ownWhy = "its definition is not the dictionary's";
  }
  const bool foreign = haveOwn && haveKnown && !(ownLayout == knownLayout);
  if (haveOwn && !haveKnown) {
    // Without the dictionary's word a data part of partial records may mean
    // that the index part is another file's: nothing is cut then.
    IndexLayout::Parse(own, ownLayout, ignored);
    struct stat st {};
    if (stat(dataPath.c_str(), &st) == 0 && st.st_size % ownLayout.recordLength != 0) {
      why = indexPath + ": its record length does not fit the data part";
      return RebuildOutcome::kFailed;
    }
  }
  if (haveOwn && !foreign) {
    if (!CutUnfinishedAppend(dataPath, indexPath, report, why)) return RebuildOutcome::kFailed;
  } else if (access(indexPath.c_str(), F_OK) == 0) {
    report.setAsideWhy = ownWhy;
    report.setAsidePath = SetIndexPartAside(indexPath, why);
    if (report.setAsidePath.empty()) return RebuildOutcome::kFailed;
  }
  if (!BuildIndexPart(dataPath, indexPath, foreign || !haveOwn ? known : own, report, why)) {
    return RebuildOutcome::kFailed;
  }
  return RebuildOutcome::kRebuilt;
}

bool CheckIndexPart(const std::string& dataPath, const std::string& indexPath, CheckReport& report,
                    std::string& why) {
  report = CheckReport{};
  IndexPart index;
  if (index.Open(indexPath, false, why) != 0) return false;
  const IndexLayout& layout = index.layout();
  DataPart data;
  if (int err = data.Open(dataPath, layout.recordLength, false)) {
    why = dataPath + ": " + std::strerror(err);
    return false;
  }
  report.slots = data.Slots();
  if (const int64_t size = data.Size(); size > 0) {
    report.partialBytes = static_cast<uint64_t>(size % layout.recordLength);
  }
  int rc = 0;
  MDB_txn* txn = index.ReadTxn(rc);
  if (!txn) {
    why = mdb_strerror(rc);
    return false;
  }
  IndexMeta meta;
  if ((rc = index.ReadMeta(txn, meta)) != 0) {
    why = std::string("index state: ") + mdb_strerror(rc);
    return false;
  }
  report.indexedSlots = meta.slots;
  report.unfinishedAppend = meta.pendingAppend;
  report.sessionOpen = meta.writers != 0;
  report.writtenBehind = meta.stale != 0;
  DataStamp now;
  report.stampMatches = data.Stamp(now) && now == meta.stamp;
  SortedEntries entries;
  const uint32_t slots = data.Slots();
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    CollectEntries(data, slots, layout, static_cast<int>(k), entries);
    if (k == 0) report.records = entries.size();
    // The expected entries are in the engine's order: key text, then record number.
    MDB_cursor* cur = index.ReadCursor(static_cast<int>(k));
    MDB_val key, val;
    size_t i = 0;
    rc = mdb_cursor_get(cur, &key, &val, MDB_FIRST);
    while (rc == 0 || i < entries.size()) {
      if (rc != 0) {
        report.missingEntries += entries.size() - i;
        break;
      }
      std::string_view have = View(key);
      if (i >= entries.size()) {
        ++report.extraEntries;
        rc = mdb_cursor_get(cur, &key, &val, MDB_NEXT);
        continue;
      }
      const int c = have.compare(entries.at(i));
      if (c == 0) {
        ++i;
        rc = mdb_cursor_get(cur, &key, &val, MDB_NEXT);
      } else if (c < 0) {
        ++report.extraEntries;
        rc = mdb_cursor_get(cur, &key, &val, MDB_NEXT);
      } else {
        ++report.missingEntries;
        ++i;
      }
    }
  }
  return true;
}

}  // namespace pb
