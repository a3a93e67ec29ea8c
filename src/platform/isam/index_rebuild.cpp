// Index rebuild: the keys of every live record are collected per key into
// fixed-width entries, sorted, and appended in order to a fresh environment.
#include "platform/isam/index_rebuild.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "platform/files/advisory_lock.h"
#include "platform/files/data_file_mode.h"
#include "platform/isam/data_part.h"
#include "platform/isam/index_part.h"

namespace pb {

namespace {

// Every entry of one key over the live records of a data part, sorted.
struct SortedEntries {
  size_t width = 0;
  std::vector<char> bytes;
  std::vector<uint32_t> order;
  std::string_view at(size_t i) const { return {bytes.data() + order[i] * width, width}; }
  size_t size() const { return order.size(); }
};

void CollectEntries(DataPart& data, const IndexLayout& layout, int key, SortedEntries& out) {
  const uint32_t slots = data.Slots();
  const int keyLength = layout.keys[key].length;
  out.width = static_cast<size_t>(keyLength) + 4;
  out.bytes.clear();
  out.bytes.reserve(static_cast<size_t>(slots) * out.width);
  std::string text;
  std::string entry;
  for (uint32_t n = 1; n <= slots; ++n) {
    const char* rec = data.Record(n);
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
  // Entries were produced in record-number order, so a stable sort on the key
  // text alone keeps equal keys in record-number order.
  std::stable_sort(out.order.begin(), out.order.end(), [base, w](uint32_t a, uint32_t b) {
    return std::memcmp(base + a * w, base + b * w, w - 4) < 0;
  });
}

bool SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  fsync(fd);
  ::close(fd);
  return true;
}

}  // namespace

bool BuildIndexPart(const std::string& dataPath, const std::string& indexPath,
                    const IndexDefinitionBlock& definition, RebuildReport& report,
                    std::string& why) {
  report = RebuildReport{};
  IndexLayout layout;
  if (!IndexLayout::Parse(definition, layout, why)) return false;
  DataPart data;
  if (int err = data.Open(dataPath, layout.recordLength, false)) {
    why = dataPath + ": " + std::strerror(err);
    return false;
  }
  const std::string temp = indexPath + "-new";
  std::remove(temp.c_str());
  IndexPart index;
  if (index.Create(temp, definition, why) != 0) return false;
  // The index part is made like its data part (mode and group).
  if (struct stat st{}; fstat(data.fd(), &st) == 0) ApplyDataFileMode(temp, DataFileMode::Like(st));
  report.slots = data.Slots();
  int rc = 0;
  SortedEntries entries;
  for (size_t k = 0; rc == 0 && k < layout.keys.size(); ++k) {
    CollectEntries(data, layout, static_cast<int>(k), entries);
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
  SyncDirectoryOf(indexPath);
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
  const int presence = ::open(indexPath.c_str(), O_RDWR | O_CLOEXEC);
  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } closer{presence};
  if (presence >= 0 && !LockFile(presence, LockKind::kExclusive, std::chrono::milliseconds(0))) {
    why = indexPath + ": in use by another program";
    return RebuildOutcome::kInUse;
  }
  IndexDefinitionBlock definition{};
  std::string own;
  if (!ReadIndexDefinition(indexPath, definition, own) &&
      !(definitionSource && definitionSource(definition))) {
    why = own + "; no entry in the index dictionary";
    return RebuildOutcome::kNoDefinition;
  }
  if (!BuildIndexPart(dataPath, indexPath, definition, report, why)) return RebuildOutcome::kFailed;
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
  report.sessionOpen = meta.writers != 0;
  report.writtenBehind = meta.stale != 0;
  DataStamp now;
  report.stampMatches = data.Stamp(now) && now == meta.stamp;
  SortedEntries entries;
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    CollectEntries(data, layout, static_cast<int>(k), entries);
    if (k == 0) report.records = entries.size();
    // Expected entries in the engine's order: key text, then record number.
    const char* base = entries.bytes.data();
    const size_t w = entries.width;
    std::sort(entries.order.begin(), entries.order.end(), [base, w](uint32_t a, uint32_t b) {
      return std::memcmp(base + a * w, base + b * w, w) < 0;
    });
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
