// The LMDB environment of an index part.
#include "platform/isam/index_part.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/data_file_mode.h"
#include "platform/files/file_descriptor.h"

namespace pb {

namespace {

// Opens, checks and creates the engine environment of an index part and lends out one cached read
// transaction with its cursors. Open tests the file's raw bytes, then opens the environment, then
// the databases inside it; Create parses the definition instead of testing a file. Either one
// closes everything again when a step fails. ReadTxn must succeed before ReadCursor, because the
// cursors belong to that transaction and end with it.
constexpr size_t kMapSize = size_t{1} << 38;  // address space only; the file grows as needed
// Must cover "meta" and one database per key. The 199 definition bytes from 54 to 252 hold at most
// 49 keys of 4 bytes or more, so 50 names suffice.
constexpr unsigned kMaxDatabases = 128;
const char kDefinitionKey[] = "definition";
const char kStateKey[] = "state";

std::string KeyDbName(int key) {
  return "key" + std::to_string(key);
}

// Words are stored in the machine's own byte order and the pointer moves on, so reads must follow
// the order of the writes.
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

// The engine's file starts with two meta pages: a 16-byte page header
// (flags at offset 10), then magic, version, map address and size, the two
// core database records (the first one's pad word is the page size) and the
// last page number in use.
constexpr uint32_t kEngineMagic = 0xBEEFC0DE;
constexpr uint32_t kEngineVersion = 1;
constexpr uint16_t kMetaPageFlag = 0x08;
constexpr size_t kPageHeader = 16;
constexpr size_t kMetaBytes = kPageHeader + 136;
constexpr size_t kDatabaseRecordBytes = 48;

struct EngineMeta {
  uint64_t pageSize = 0;
  uint64_t lastPage = 0;
  uint64_t roots[2] = {0, 0};
};

template <typename T>
T At(const unsigned char* p, size_t offset) {
  T v;
  std::memcpy(&v, p + offset, sizeof v);
  return v;
}

bool ReadEngineMeta(int fd, off_t offset, EngineMeta& out) {
  unsigned char page[kMetaBytes];
  // A short read counts as a missing header, so an empty or tiny file is refused here.
  if (pread(fd, page, sizeof page, offset) != static_cast<ssize_t>(sizeof page)) return false;
  if ((At<uint16_t>(page, 10) & kMetaPageFlag) == 0) return false;
  const unsigned char* m = page + kPageHeader;
  if (At<uint32_t>(m, 0) != kEngineMagic || At<uint32_t>(m, 4) != kEngineVersion) return false;
  out.pageSize = At<uint32_t>(m, 24);
  // The root page number is at offset 40 of each database record, so the two are read at 24 + 40 =
  // 64 and 24 + 48 + 40 = 112.
  for (int d = 0; d < 2; ++d) out.roots[d] = At<uint64_t>(m, 24 + d * kDatabaseRecordBytes + 40);
  out.lastPage = At<uint64_t>(m, 24 + 2 * kDatabaseRecordBytes);
  return true;
}

}  // namespace

// The engine maps the file into memory, where touching a page past the end of the file faults
// instead of returning an error. A shortened file therefore has to be found with plain reads
// before the engine sees it.
bool CheckIndexFile(const std::string& path, std::string& why) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    why = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) {
    why = path + ": " + std::strerror(errno);
    return false;
  }
  EngineMeta first, second;
  if (!ReadEngineMeta(fd.Get(), 0, first)) {
    why = "index part: not an index part (no engine header)";
    return false;
  }
  const uint64_t ps = first.pageSize;
  // Tested before the size serves as an offset and a divisor. A power of two shares no bit with
  // its predecessor: 4096 & 4095 is 0.
  if (ps < 512 || ps > 65536 || (ps & (ps - 1)) != 0) {
    why = "index part: bad page size in the engine header";
    return false;
  }
  if (!ReadEngineMeta(fd.Get(), static_cast<off_t>(ps), second) || second.pageSize != ps) {
    why = "index part: second engine header damaged";
    return false;
  }
  // A partial last page is not counted. With 4096-byte pages, 40960 bytes are 10 pages, so last
  // page 9 passes and 10 is cut short.
  const uint64_t pages = static_cast<uint64_t>(st.st_size) / ps;
  constexpr uint64_t kNoPage = ~uint64_t{0};
  for (const EngineMeta* m : {&first, &second}) {
    if (m->lastPage < 1 || m->lastPage >= pages) {
      why = "index part: cut short (" + std::to_string(st.st_size) + " bytes, " +
            std::to_string((m->lastPage + 1) * ps) + " needed)";
      return false;
    }
    for (uint64_t root : m->roots) {
      // All ones marks a database without pages. Pages 0 and 1 are the two headers, so a real root
      // starts at 2.
      if (root != kNoPage && (root < 2 || root > m->lastPage)) {
        why = "index part: damaged engine header";
        return false;
      }
    }
  }
  return true;
}

IndexPart::~IndexPart() {
  Close();
}

// Cursors and the read transaction must end before the environment closes. Resetting the members
// lets Close run again at no cost, as Open, Create and the destructor rely on.
void IndexPart::Close() {
  DropReadTxn();
  cursors_.clear();
  owners_.clear();
  if (env_) mdb_env_close(env_);
  env_ = nullptr;
  keyDbs_.clear();
}

int IndexPart::OpenEnv(const std::string& path, unsigned flags, std::string& why) {
  // The engine's lock file is made like its index part, so that every account
  // that may use the index part may use the lock file too.
  if (struct stat st{}; !(flags & MDB_NOLOCK) && stat(path.c_str(), &st) == 0) {
    // Has to come before mdb_env_open, which would otherwise create a missing lock file itself.
    CreateDataDirectoryFile(path + "-lock", O_RDWR | O_CREAT | O_CLOEXEC, DataFileMode::Like(st));
  }
  int rc = mdb_env_create(&env_);
  if (rc == 0) rc = mdb_env_set_mapsize(env_, kMapSize);
  if (rc == 0) rc = mdb_env_set_maxdbs(env_, kMaxDatabases);
  if (rc == 0) {
    // With MDB_NOSYNC a commit is not flushed to disk; a caller that needs it durable must sync
    // the environment explicitly.
    rc = mdb_env_open(env_, path.c_str(),
                      flags | MDB_NOSUBDIR | MDB_NOSYNC | MDB_NOTLS | MDB_NORDAHEAD, 0664);
  }
  if (rc != 0) {
    why = std::string("index part: ") + mdb_strerror(rc);
    // The engine requires the handle to be closed even when opening it failed.
    if (env_) mdb_env_close(env_);
    env_ = nullptr;
  }
  return rc;
}

// Works in a single transaction, so a creation commits the definition, a fresh state and every key
// database together or nothing. When creating, definition_ must already be set; otherwise it is
// loaded here.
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
    // The size is compared before the copy, which would otherwise read past a shorter stored
    // value.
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
    // Handles are added in key order, so the index in keyDbs_ is the key number.
    keyDbs_.push_back(dbi);
  }
  if (rc == 0) {
    // Even the read-only case commits: the engine keeps database handles opened in a transaction
    // only if it commits, and an abort closes them.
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
  if (!CheckIndexFile(path, why)) return MDB_INVALID;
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
  // Opened without the engine's locking, so no other process may use this path during creation.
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
  // The state is five 8-byte words, 40 bytes, in the order WriteMeta puts them.
  if (v.mv_size != 40) return MDB_CORRUPTED;
  const char* p = static_cast<const char*>(v.mv_data);
  out.slots = Get64(p);
  const uint64_t flags = Get64(p);
  out.writers = static_cast<uint32_t>(flags & 0xffffffffu);
  out.stale = static_cast<uint32_t>((flags >> 32) & 1);
  out.pendingAppend = ((flags >> 33) & 1) != 0;
  out.stamp.size = static_cast<int64_t>(Get64(p));
  out.stamp.mtimeSeconds = static_cast<int64_t>(Get64(p));
  out.stamp.mtimeNanoseconds = static_cast<int64_t>(Get64(p));
  return 0;
}

int IndexPart::WriteMeta(MDB_txn* txn, const IndexMeta& m) {
  char buf[40];
  char* p = buf;
  Put64(p, m.slots);
  // The marks sit above the 32-bit writer count: stale is bit 32 and pendingAppend bit 33. Two
  // writers with both marks set give (3 << 32) | 2.
  const uint64_t marks = (m.stale ? 1u : 0u) | (m.pendingAppend ? 2u : 0u);
  Put64(p, (marks << 32) | m.writers);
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
  // The cached snapshot serves until any commit raises the last transaction id; a new one is then
  // begun so that reads see that commit.
  if (readTxn_ && readTxnId_ == info.me_last_txnid) return readTxn_;
  // A fresh transaction (and reader slot) each time rather than a renewed
  // one: a reset slot left behind may be taken over when the file is open
  // more than once in this process.
  DropReadTxn();
  rc = mdb_txn_begin(env_, nullptr, MDB_RDONLY, &readTxn_);
  if (rc != 0) {
    readTxn_ = nullptr;
    return nullptr;
  }
  // Taken from the transaction itself, because another process may commit between mdb_env_info and
  // the begin.
  readTxnId_ = mdb_txn_id(readTxn_);
  // An unreadable state becomes a default IndexMeta and does not fail the transaction; rc stays 0.
  if (ReadMeta(readTxn_, readMeta_) != 0) readMeta_ = IndexMeta{};
  ++generation_;
  return readTxn_;
}

// Needs a live readTxn_. The cursor is opened on first use and kept by reference in cursors_;
// after a failure the slot stays null and the next call tries again.
MDB_cursor* IndexPart::ReadCursor(int key) {
  MDB_cursor*& c = cursors_[key];
  if (!c && mdb_cursor_open(readTxn_, keyDbs_[key], &c) != 0) c = nullptr;
  return c;
}

// The engine does not free a read-only transaction's cursors when it ends, so each is closed
// first. Aborting loses nothing, as nothing was written.
void IndexPart::DropReadTxn() {
  for (MDB_cursor*& c : cursors_) {
    if (c) mdb_cursor_close(c);
    c = nullptr;
  }
  if (readTxn_) mdb_txn_abort(readTxn_);
  readTxn_ = nullptr;
}

}  // namespace pb
