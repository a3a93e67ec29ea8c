// IndexPart: the NAME.IDX file of a keyed file, an LMDB environment in one
// file (no subdirectory) holding a "meta" database and one database per key.
//
// meta holds the 256-byte index definition the file was created from and the
// consistency record: how many data slots the index covers, how many open
// sessions have written since the last clean close (non-zero after a crash),
// whether records were written behind the index by record number, whether a
// bulk add is under way, and the data part's stamp at the last clean close. Key databases hold
// entries of key text + record number (big-endian) with empty values, so the engine's byte order
// sorts keys as unsigned bytes and equal keys by record number.
//
// Commits are not flushed one by one (a killed process loses nothing the
// kernel has; a machine stop is caught by the consistency record, flushed
// before the first write of a session and at its clean close). Reads run in
// a long-lived read transaction that is replaced only when another commit
// happened, so scans pay no transaction cost per record. A writer ends it
// first (DropReadTxn): a snapshot held open keeps every page freed after it
// from being reused, and the file would grow with every write.
#pragma once

#include <lmdb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/isam/data_part.h"
#include "platform/isam/index_layout.h"

namespace pb {

struct IndexMeta {
  uint64_t slots = 0;    // data slots the index covers
  uint32_t writers = 0;  // sessions that wrote and have not closed
  uint32_t stale = 0;    // records were written behind the index
  // A bulk add is writing past `slots`: records there are not caught up but
  // cut away by the next sole open, unless the add's commit completed.
  bool pendingAppend = false;
  DataStamp stamp;  // data part at the last clean close
};

// True when the file at `path` has a sound engine header whose pages all lie
// within the file, so the engine can map it without reading past its end.
// Otherwise false and `why` says what is wrong.
bool CheckIndexFile(const std::string& path, std::string& why);

class IndexPart {
 public:
  IndexPart() = default;
  IndexPart(const IndexPart&) = delete;
  IndexPart& operator=(const IndexPart&) = delete;
  ~IndexPart();

  // Opens an existing index part after CheckIndexFile. `noLock` is for
  // private builds.
  // Returns 0 or an LMDB / errno code; `why` says what failed.
  int Open(const std::string& path, bool noLock, std::string& why);
  // Creates a new, empty index part for `definition` at `path` (which must not
  // exist). The part is left open.
  int Create(const std::string& path, const IndexDefinitionBlock& definition, std::string& why);
  void Close();

  MDB_env* env() const { return env_; }
  const IndexLayout& layout() const { return layout_; }
  const IndexDefinitionBlock& definition() const { return definition_; }
  MDB_dbi keyDb(int key) const { return keyDbs_[key]; }
  MDB_dbi metaDb() const { return metaDb_; }

  int ReadMeta(MDB_txn* txn, IndexMeta& out);
  int WriteMeta(MDB_txn* txn, const IndexMeta& meta);

  // The shared read transaction, renewed when a newer commit exists.
  // `generation` changes whenever the transaction (and so every cursor) was renewed.
  MDB_txn* ReadTxn(int& rc);
  // The consistency record as the current read transaction sees it.
  const IndexMeta& readMeta() const { return readMeta_; }
  MDB_cursor* ReadCursor(int key);
  uint64_t generation() const { return generation_; }
  // Ends the read transaction (before a write in this process).
  void DropReadTxn();

  int Sync() { return mdb_env_sync(env_, 1); }

  // Per-cursor note of who positioned it last, for the scan fast path.
  struct CursorOwner {
    const void* slot = nullptr;
    uint64_t generation = 0;
    bool ahead = false;  // the cursor already stands on the entry after the slot's
  };
  CursorOwner& owner(int key) { return owners_[key]; }

 private:
  int OpenEnv(const std::string& path, unsigned flags, std::string& why);
  int OpenDatabases(bool create, std::string& why);

  MDB_env* env_ = nullptr;
  MDB_dbi metaDb_ = 0;
  std::vector<MDB_dbi> keyDbs_;
  IndexLayout layout_;
  IndexDefinitionBlock definition_{};
  MDB_txn* readTxn_ = nullptr;
  uint64_t readTxnId_ = 0;
  uint64_t generation_ = 1;
  IndexMeta readMeta_;
  std::vector<MDB_cursor*> cursors_;
  std::vector<CursorOwner> owners_;
};

// Small helpers over MDB_val.
inline MDB_val Val(const std::string& s) {
  return MDB_val{s.size(), const_cast<char*>(s.data())};
}
inline std::string_view View(const MDB_val& v) {
  return std::string_view(static_cast<const char*>(v.mv_data), v.mv_size);
}

}  // namespace pb
