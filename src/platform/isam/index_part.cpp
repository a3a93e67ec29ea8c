// The LMDB environment of an index part.
#include "platform/isam/index_part.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/files/data_file_mode.h"

namespace pb {

namespace {

constexpr size_t kMapSize = size_t{1} << 38;  // address space only; the file grows as needed
constexpr unsigned kMaxDatabases = 128;
const char kDefinitionKey[] = "definition";
const char kStateKey[] = "state";

std::string KeyDbName(int key) {
  return "key" + std::to_string(key);
}

void Put64(char*& p, uint64_t v) {
  std::memcpy(p, &v, 8);
  p += 8;
}
uint64_t Get64(const char*& p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  p += 8;
  return v;
}

}  // namespace

IndexPart::~IndexPart() {
  Close();
}

void IndexPart::Close() {
  for (MDB_cursor* c : cursors_) {
    if (c) mdb_cursor_close(c);
  }
  cursors_.clear();
  owners_.clear();
  if (readTxn_) mdb_txn_abort(readTxn_);
  readTxn_ = nullptr;
  readLive_ = false;
  if (env_) mdb_env_close(env_);
  env_ = nullptr;
  keyDbs_.clear();
}

int IndexPart::OpenEnv(const std::string& path, unsigned flags, std::string& why) {
  // The engine's lock file is made like its index part, so that every account
  // that may use the index part may use the lock file too.
  if (struct stat st{}; !(flags & MDB_NOLOCK) && stat(path.c_str(), &st) == 0) {
    CreateDataDirectoryFile(path + "-lock", O_RDWR | O_CREAT | O_CLOEXEC, DataFileMode::Like(st));
  }
  int rc = mdb_env_create(&env_);
  if (rc == 0) rc = mdb_env_set_mapsize(env_, kMapSize);
  if (rc == 0) rc = mdb_env_set_maxdbs(env_, kMaxDatabases);
  if (rc == 0) {
    rc = mdb_env_open(env_, path.c_str(),
                      flags | MDB_NOSUBDIR | MDB_NOSYNC | MDB_NOTLS | MDB_NORDAHEAD, 0664);
  }
  if (rc != 0) {
    why = std::string("index part: ") + mdb_strerror(rc);
    if (env_) mdb_env_close(env_);
    env_ = nullptr;
  }
  return rc;
}

int IndexPart::OpenDatabases(bool create, std::string& why) {
  MDB_txn* txn = nullptr;
  int rc = mdb_txn_begin(env_, nullptr, create ? 0 : MDB_RDONLY, &txn);
  if (rc == 0) rc = mdb_dbi_open(txn, "meta", create ? MDB_CREATE : 0, &metaDb_);
  if (rc == 0 && create) {
    MDB_val k{sizeof(kDefinitionKey) - 1, const_cast<char*>(kDefinitionKey)};
    MDB_val v{definition_.size(), definition_.data()};
    rc = mdb_put(txn, metaDb_, &k, &v, 0);
    if (rc == 0) rc = WriteMeta(txn, IndexMeta{});
  }
  if (rc == 0 && !create) {
    MDB_val k{sizeof(kDefinitionKey) - 1, const_cast<char*>(kDefinitionKey)};
    MDB_val v;
    rc = mdb_get(txn, metaDb_, &k, &v);
    if (rc == 0 && v.mv_size != definition_.size()) rc = MDB_CORRUPTED;
    if (rc == 0) std::memcpy(definition_.data(), v.mv_data, definition_.size());
  }
  std::string bad;
  if (rc == 0 && !IndexLayout::Parse(definition_, layout_, bad)) {
    why = "index definition: " + bad;
    rc = MDB_CORRUPTED;
  }
  for (size_t k = 0; rc == 0 && k < layout_.keys.size(); ++k) {
    MDB_dbi dbi;
    rc = mdb_dbi_open(txn, KeyDbName(static_cast<int>(k)).c_str(), create ? MDB_CREATE : 0, &dbi);
    keyDbs_.push_back(dbi);
  }
  if (rc == 0) {
    rc = mdb_txn_commit(txn);
  } else if (txn) {
    mdb_txn_abort(txn);
  }
  if (rc != 0 && why.empty()) why = std::string("index part: ") + mdb_strerror(rc);
  cursors_.assign(layout_.keys.size(), nullptr);
  owners_.assign(layout_.keys.size(), CursorOwner{});
  return rc;
}

int IndexPart::Open(const std::string& path, bool noLock, std::string& why) {
  Close();
  int rc = OpenEnv(path, noLock ? MDB_NOLOCK : 0, why);
  if (rc == 0) rc = OpenDatabases(false, why);
  if (rc != 0) Close();
  return rc;
}

int IndexPart::Create(const std::string& path, const IndexDefinitionBlock& definition,
                      std::string& why) {
  Close();
  definition_ = definition;
  if (!IndexLayout::Parse(definition_, layout_, why)) return MDB_INVALID;
  int rc = OpenEnv(path, MDB_NOLOCK, why);
  if (rc == 0) rc = OpenDatabases(true, why);
  if (rc != 0) Close();
  return rc;
}

int IndexPart::ReadMeta(MDB_txn* txn, IndexMeta& out) {
  MDB_val k{sizeof(kStateKey) - 1, const_cast<char*>(kStateKey)};
  MDB_val v;
  int rc = mdb_get(txn, metaDb_, &k, &v);
  if (rc != 0) return rc;
  if (v.mv_size != 40) return MDB_CORRUPTED;
  const char* p = static_cast<const char*>(v.mv_data);
  out.slots = Get64(p);
  const uint64_t flags = Get64(p);
  out.writers = static_cast<uint32_t>(flags & 0xffffffffu);
  out.stale = static_cast<uint32_t>(flags >> 32);
  out.stamp.size = static_cast<int64_t>(Get64(p));
  out.stamp.mtimeSeconds = static_cast<int64_t>(Get64(p));
  out.stamp.mtimeNanoseconds = static_cast<int64_t>(Get64(p));
  return 0;
}

int IndexPart::WriteMeta(MDB_txn* txn, const IndexMeta& m) {
  char buf[40];
  char* p = buf;
  Put64(p, m.slots);
  Put64(p, (uint64_t{m.stale} << 32) | m.writers);
  Put64(p, static_cast<uint64_t>(m.stamp.size));
  Put64(p, static_cast<uint64_t>(m.stamp.mtimeSeconds));
  Put64(p, static_cast<uint64_t>(m.stamp.mtimeNanoseconds));
  MDB_val k{sizeof(kStateKey) - 1, const_cast<char*>(kStateKey)};
  MDB_val v{sizeof(buf), buf};
  return mdb_put(txn, metaDb_, &k, &v, 0);
}

MDB_txn* IndexPart::ReadTxn(int& rc) {
  rc = 0;
  MDB_envinfo info;
  mdb_env_info(env_, &info);
  if (readLive_ && readTxnId_ == info.me_last_txnid) return readTxn_;
  if (readTxn_ && readLive_) mdb_txn_reset(readTxn_);
  readLive_ = false;
  if (readTxn_) {
    rc = mdb_txn_renew(readTxn_);
  } else {
    rc = mdb_txn_begin(env_, nullptr, MDB_RDONLY, &readTxn_);
  }
  if (rc != 0) {
    if (readTxn_) mdb_txn_abort(readTxn_);
    readTxn_ = nullptr;
    return nullptr;
  }
  readLive_ = true;
  readTxnId_ = mdb_txn_id(readTxn_);
  ++generation_;
  for (size_t k = 0; k < cursors_.size(); ++k) {
    if (cursors_[k]) mdb_cursor_renew(readTxn_, cursors_[k]);
  }
  return readTxn_;
}

MDB_cursor* IndexPart::ReadCursor(int key) {
  MDB_cursor*& c = cursors_[key];
  if (!c && mdb_cursor_open(readTxn_, keyDbs_[key], &c) != 0) c = nullptr;
  return c;
}

void IndexPart::DropReadTxn() {
  if (readTxn_ && readLive_) mdb_txn_reset(readTxn_);
  readLive_ = false;
}

}  // namespace pb
