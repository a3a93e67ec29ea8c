// Keyed file manager against SQLite, and a key-order scan against a plain
// sequential read of the data part, on the same charge-sized records in one run.
//
// Work: bulk add of PB_BENCH_RECORDS records (default 1,000,000) of 185 bytes
// with the charge master's three keys; single adds, one operation each; a full
// scan in key order by ReadNext (each call its own operation); random reads
// by key; a scan of an alternate key. SQLite holds the same records in one
// table with an index per key (WAL journal, synchronous NORMAL, the closest
// match to the manager's durability). The ratios are printed at the end,
// followed by the index part's size after PB_BENCH_RECORDS single adds
// against the same index rebuilt from scratch.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/isam/file_manager.h"
#include "platform/isam/index_rebuild.h"

namespace {

// The record maker, the definition block, the SQLite binding and the plain reader all depend on
// this one length. The definition keeps it in a single entry, so it has to stay at or below 255.
constexpr int kLength = 185;

// Filled once by main before the benchmarks run and only read after that, so both sides get the
// same records in the same order.
struct Work {
  std::string dir;
  size_t records = 1000000;
  std::vector<std::string> data;  // in add order
  std::vector<std::string> probes;
  std::vector<std::string> singles;
};

// The registered benchmark functions receive nothing but the State, so they reach the shared data
// through this one instance.
Work& TheWork() {
  static Work w;
  return w;
}

// Builds record i from its number alone. For i = 1000 the first 17 characters are 0003 0001 106 2
// 01000 without the spaces, and the date and employee are 240521 and 000. The first eight digits
// repeat after 997 * 10000 = 9,970,000 records; the digits behind them keep the 17-character key
// distinct well beyond that.
std::string MakeRecord(size_t i) {
  char head[64];
  std::snprintf(head, sizeof head, "%04zu%04zu%03zu%c%05zu", i % 997, (i / 997) % 10000,
                100 + i % 7, static_cast<char>('1' + i % 3), i % 100000);
  std::string r(head);
  r.resize(kLength, ' ');
  char date[16];
  std::snprintf(date, sizeof date, "24%02zu%02zu%03zu", 1 + i % 12, 1 + i % 28, i % 50);
  // String offsets count from 0 and the columns named here from 1, so offset 30 is column 31.
  r.replace(30, 9, date);  // work date 31-36, employee 37-39
  std::snprintf(head, sizeof head, "charge %zu", i);
  r.replace(39, std::strlen(head), head);
  return r;
}

pb::IndexDefinitionBlock ChargeDefinition() {
  pb::IndexDefinitionBlock b{};
  b[49] = 176;
  b[50] = 1;
  b[51] = kLength;
  b[53] = 1;
  // Each pair is a one-based position and a length. The parts have to select the same characters
  // as Key() does for SQLite, or the two sides would index different keys.
  const std::vector<std::vector<std::pair<int, int>>> keys = {
      {{1, 4}, {5, 4}, {9, 3}, {12, 1}, {13, 5}},
      {{1, 4}, {5, 4}, {37, 3}, {31, 6}},
      {{12, 1}, {1, 4}, {5, 4}, {37, 3}, {31, 6}}};
  size_t at = 54;
  for (const auto& k : keys) {
    // Every key is written as its part count and then three entries per part, with no gap. Key 0
    // fills 54 to 69 (1 + 5 * 3 entries), key 1 fills 70 to 82 and key 2 fills 83 to 98, well
    // short of the entries set at 253 and 254.
    b[at++] = static_cast<uint8_t>(k.size());
    for (auto [p, l] : k) {
      b[at++] = static_cast<uint8_t>(p);
      b[at++] = 0;
      b[at++] = static_cast<uint8_t>(l);
    }
  }
  b[253] = 2;
  b[254] = 253;
  return b;
}

// The same keys as in ChargeDefinition, with offsets from 0. For record 1000, key 1 is 00030001 +
// 000 + 240521, and key 2 is that with the 2 from column 12 in front.
std::string Key(const std::string& r, int k) {
  if (k == 0) return r.substr(0, 17);
  if (k == 1) return r.substr(0, 8) + r.substr(36, 3) + r.substr(30, 6);
  return r.substr(11, 1) + r.substr(0, 8) + r.substr(36, 3) + r.substr(30, 6);
}

// The manager side: one file manager, one open call.
struct Isam {
  // The call points into this object, at the buffer and in some benchmarks at the definition. An
  // Isam must therefore stay where it was built; a copy's call would still use the first object's
  // buffer.
  Isam() : manager(Settings()) { call.record = &buffer; }
  static pb::FileManagerSettings Settings() {
    pb::FileManagerSettings s;
    s.dataPath = TheWork().dir + "/";
    return s;
  }
  // Ends the process on an error code but leaves the status to the caller, because the scans take
  // a nonzero status as their normal end. The key number is set on every call, so a caller working
  // on another key has to pass it each time.
  void Do(int16_t op, int16_t key = 0) {
    call.operation = op;
    call.keyNumber = key;
    manager.Call(call);
    if (call.errorCode) {
      std::fprintf(stderr, "file manager error %d\n", call.errorCode);
      std::exit(1);
    }
  }
  pb::FileManager manager;
  pb::FileManagerCall call;
  std::string buffer;
  pb::IndexDefinitionBlock definition = ChargeDefinition();
};

struct Sql {
  Sql() {
    const std::string path = TheWork().dir + "/bench.sqlite";
    sqlite3_open(path.c_str(), &db);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    // A negative size is in KiB, so this allows a page cache of 256 MiB.
    Exec("PRAGMA cache_size=-262144");
  }
  // Statements have to be finalized before this runs, since sqlite3_close refuses with SQLITE_BUSY
  // while one is still open.
  ~Sql() { sqlite3_close(db); }
  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::fprintf(stderr, "sqlite: %s\n", err);
      std::exit(1);
    }
  }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    return s;
  }
  // Runs one prepared kInsert, whose parameters 1 to 3 are the keys and 4 is the record. Outside a
  // BEGIN each call is a transaction of its own.
  void Insert(sqlite3_stmt* s, const std::string& r) {
    for (int k = 0; k < 3; ++k) {
      const std::string key = Key(r, k);
      // The key string dies at the end of this pass, before the step, so SQLite must take its own
      // copy. The record below outlives the step and is bound without one.
      sqlite3_bind_blob(s, k + 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_blob(s, 4, r.data(), kLength, SQLITE_STATIC);
    if (sqlite3_step(s) != SQLITE_DONE) {
      std::fprintf(stderr, "sqlite insert: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    // Without the reset the statement could not be bound again for the next record.
    sqlite3_reset(s);
  }
  sqlite3* db = nullptr;
};

const char kInsert[] = "INSERT INTO charges(k0, k1, k2, rec) VALUES (?, ?, ?, ?)";

void BM_BulkAdd_Isam(benchmark::State& state) {
  for (auto _ : state) {
    // Building the manager, creating the file and closing it all fall inside the timed loop, as
    // the table, its indexes and the closing of the database do on the SQLite side.
    Isam isam;
    isam.call.fileName = "PBMASTER";
    isam.call.indexDefinition = &isam.definition;
    isam.Do(pb::kCreateFile);
    isam.manager.AddRecords(isam.call, TheWork().data);
    if (isam.call.status != 0) std::exit(1);
    isam.Do(pb::kClose);
  }
}

void BM_BulkAdd_Sqlite(benchmark::State& state) {
  for (auto _ : state) {
    std::filesystem::remove(TheWork().dir + "/bench.sqlite");
    std::filesystem::remove(TheWork().dir + "/bench.sqlite-wal");
    Sql sql;
    // No insert supplies the id, so SQLite numbers the rows in add order; the two alternate
    // indexes use it to order equal keys.
    sql.Exec("CREATE TABLE charges(id INTEGER PRIMARY KEY, k0 BLOB, k1 BLOB, k2 BLOB, rec BLOB)");
    sql.Exec("CREATE UNIQUE INDEX charges_k0 ON charges(k0)");
    sql.Exec("CREATE INDEX charges_k1 ON charges(k1, id)");
    sql.Exec("CREATE INDEX charges_k2 ON charges(k2, id)");
    // One transaction around all inserts makes this the counterpart of the single AddRecords call.
    sql.Exec("BEGIN");
    sqlite3_stmt* s = sql.Prepare(kInsert);
    for (const auto& r : TheWork().data) sql.Insert(s, r);
    sqlite3_finalize(s);
    sql.Exec("COMMIT");
  }
}

void BM_SequentialRead_Plain(benchmark::State& state) {
  const std::string path = TheWork().dir + "/PBMASTER.DAT";
  // A whole number of records (185 * 4096 = 757,760 bytes), so a full read ends on a record
  // boundary.
  std::vector<char> chunk(kLength * 4096);
  std::string rec;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    size_t count = 0;
    ssize_t got;
    while ((got = read(fd, chunk.data(), chunk.size())) > 0) {
      for (ssize_t at = 0; at + kLength <= got; at += kLength) {
        // Each record is copied out on its own, as the SQLite scan does, and DoNotOptimize keeps
        // the compiler from dropping the copy.
        rec.assign(chunk.data() + at, kLength);
        benchmark::DoNotOptimize(rec.data());
        ++count;
      }
    }
    ::close(fd);
    state.counters["records"] = static_cast<double>(count);
  }
}

// Opening and closing stay outside the timed loop. The file must already exist, so a bulk add has
// to come first.
void ScanIsam(benchmark::State& state, int16_t key) {
  Isam isam;
  isam.call.fileName = "PBMASTER";
  isam.Do(pb::kOpen);
  for (auto _ : state) {
    size_t count = 0;
    isam.Do(pb::kReadFirst, key);
    while (isam.call.status == 0) {
      ++count;
      isam.Do(pb::kReadNext, key);
    }
    state.counters["records"] = static_cast<double>(count);
  }
  isam.Do(pb::kClose);
}

void ScanSqlite(benchmark::State& state, const char* sqlText) {
  Sql sql;
  sqlite3_stmt* s = sql.Prepare(sqlText);
  std::string rec;
  for (auto _ : state) {
    size_t count = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      // The column pointer is valid only until the next step or reset, so the record is copied at
      // once.
      rec.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
      ++count;
    }
    // Rewinds the statement so that the next iteration runs the same query from its first row.
    sqlite3_reset(s);
    state.counters["records"] = static_cast<double>(count);
  }
  sqlite3_finalize(s);
}

void BM_KeyOrderScan_Isam(benchmark::State& state) {
  ScanIsam(state, 0);
}
void BM_KeyOrderScan_Sqlite(benchmark::State& state) {
  ScanSqlite(state, "SELECT rec FROM charges ORDER BY k0");
}
void BM_AltKeyScan_Isam(benchmark::State& state) {
  ScanIsam(state, 2);
}
void BM_AltKeyScan_Sqlite(benchmark::State& state) {
  // The order matches the index on (k2, id), which lets SQLite walk that index instead of sorting.
  ScanSqlite(state, "SELECT rec FROM charges ORDER BY k2, id");
}

void BM_ReadByKey_Isam(benchmark::State& state) {
  Isam isam;
  isam.call.fileName = "PBMASTER";
  isam.Do(pb::kOpen);
  for (auto _ : state) {
    for (const auto& p : TheWork().probes) {
      // The manager works on this one buffer, so the probe is put into it anew for every read. The
      // key number defaults to 0.
      isam.buffer = p;
      isam.Do(pb::kReadByKey);
      if (isam.call.status != 0) std::exit(1);
    }
  }
  isam.Do(pb::kClose);
}

void BM_ReadByKey_Sqlite(benchmark::State& state) {
  Sql sql;
  sqlite3_stmt* s = sql.Prepare("SELECT rec FROM charges WHERE k0 = ?");
  std::string rec;
  for (auto _ : state) {
    for (const auto& p : TheWork().probes) {
      const std::string key = Key(p, 0);
      // No copy is needed here: the key lives until after the reset in the same pass.
      sqlite3_bind_blob(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (sqlite3_step(s) != SQLITE_ROW) std::exit(1);
      rec.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
      sqlite3_reset(s);
    }
  }
  sqlite3_finalize(s);
}

void BM_SingleAdd_Isam(benchmark::State& state) {
  Isam isam;
  isam.call.fileName = "PBMASTER";
  isam.Do(pb::kOpen);
  for (auto _ : state) {
    for (const auto& r : TheWork().singles) {
      isam.buffer = r;
      isam.Do(pb::kAddRecord);
      if (isam.call.status != 0) std::exit(1);
    }
  }
  isam.Do(pb::kClose);
}

void BM_SingleAdd_Sqlite(benchmark::State& state) {
  Sql sql;
  sqlite3_stmt* s = sql.Prepare(kInsert);
  for (auto _ : state) {
    // With no BEGIN around them, each insert commits by itself, to match one manager operation per
    // record.
    for (const auto& r : TheWork().singles) sql.Insert(s, r);
  }
  sqlite3_finalize(s);
}

// The index part's size after PB_BENCH_RECORDS single adds (no reads in
// between) against the same index rebuilt from scratch: the file must reuse
// the pages its writes free. Returns the ratio; prints the sizes and time.
double IndexGrowth() {
  const Work& w = TheWork();
  Isam isam;
  isam.call.fileName = "SINGLES";
  isam.call.indexDefinition = &isam.definition;
  isam.Do(pb::kCreateFile);
  const auto start = std::chrono::steady_clock::now();
  for (const auto& r : w.data) {
    isam.buffer = r;
    isam.Do(pb::kAddRecord);
    if (isam.call.status != 0) std::exit(1);
  }
  // Closed before the sizes are taken and before the rebuild reads the data part. The close also
  // counts in the printed time.
  isam.Do(pb::kClose);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string dat = w.dir + "/SINGLES.DAT", idx = w.dir + "/SINGLES.IDX";
  const std::string rebuilt = w.dir + "/REBUILT.IDX";
  pb::RebuildReport report;
  std::string why;
  if (!pb::BuildIndexPart(dat, rebuilt, isam.definition, report, why)) {
    std::fprintf(stderr, "rebuild: %s\n", why.c_str());
    std::exit(1);
  }
  const double grown = static_cast<double>(std::filesystem::file_size(idx));
  const double fresh = static_cast<double>(std::filesystem::file_size(rebuilt));
  std::printf("%zu single adds in %.1f s: index part %.1f MB, rebuilt %.1f MB\n", w.data.size(),
              seconds, grown / 1e6, fresh / 1e6);
  return grown / fresh;
}

// Collects the real time of every run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The adjusted time is per iteration, so benchmarks of one and of three iterations compare
    // directly. A later run of the same name replaces the earlier one.
    for (const Run& r : runs) seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // The values are in the unit of each benchmark, which is milliseconds for all of those
  // registered in main; the ratios cancel it out.
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  Work& w = TheWork();
  if (const char* n = std::getenv("PB_BENCH_RECORDS")) w.records = std::strtoul(n, nullptr, 10);
  w.dir = (std::filesystem::temp_directory_path() / ("pb_bench_isam_" + std::to_string(getpid())))
              .string();
  std::filesystem::create_directories(w.dir);
  w.data.reserve(w.records);
  for (size_t i = 0; i < w.records; ++i) w.data.push_back(MakeRecord(i));
  std::mt19937_64 rng(42);
  // The shuffle makes the keys arrive out of order. The fixed seed repeats the same order and
  // probes on each run of one build with the same record count.
  std::shuffle(w.data.begin(), w.data.end(), rng);
  // Drawn from the added records, possibly more than once, so every probe has a match and the read
  // benchmarks may treat a miss as a failure.
  for (size_t i = 0; i < 200000; ++i) w.probes.push_back(w.data[rng() % w.data.size()]);
  // Numbered from ten times the record count to stay clear of the bulk data. By default the first
  // is 10,000,000, whose leading eight digits equal those of record 30,000; the last five, 00000
  // against 30000, still keep the unique key apart.
  for (size_t i = 0; i < 10000; ++i) w.singles.push_back(MakeRecord(w.records * 10 + i));

  // The single adds cannot be repeated on the same file: a second pass would insert the same k0
  // values, which the unique index rejects.
  const auto once = [](benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
  };
  once(benchmark::RegisterBenchmark("BulkAdd/Isam", BM_BulkAdd_Isam));
  once(benchmark::RegisterBenchmark("BulkAdd/Sqlite", BM_BulkAdd_Sqlite));
  // Registration order is run order. These read the files the bulk adds leave behind, and the
  // single adds come after them so that the scans see only the bulk records.
  for (auto* b : {benchmark::RegisterBenchmark("SequentialRead/Plain", BM_SequentialRead_Plain),
                  benchmark::RegisterBenchmark("KeyOrderScan/Isam", BM_KeyOrderScan_Isam),
                  benchmark::RegisterBenchmark("KeyOrderScan/Sqlite", BM_KeyOrderScan_Sqlite),
                  benchmark::RegisterBenchmark("ReadByKey200k/Isam", BM_ReadByKey_Isam),
                  benchmark::RegisterBenchmark("ReadByKey200k/Sqlite", BM_ReadByKey_Sqlite),
                  benchmark::RegisterBenchmark("AltKeyScan/Isam", BM_AltKeyScan_Isam),
                  benchmark::RegisterBenchmark("AltKeyScan/Sqlite", BM_AltKeyScan_Sqlite)}) {
    b->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  once(benchmark::RegisterBenchmark("SingleAdd10k/Isam", BM_SingleAdd_Isam));
  once(benchmark::RegisterBenchmark("SingleAdd10k/Sqlite", BM_SingleAdd_Sqlite));

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // The library appends the iteration count and time kind to a name, so the lookup goes by prefix.
  // A benchmark that did not run gives 0, and its ratio is skipped below.
  auto t = [&](const char* name) {
    for (const auto& [k, v] : reporter.seconds) {
      if (k.rfind(name, 0) == 0) return v;
    }
    return 0.0;
  };
  struct Goal {
    const char* what;
    const char* ours;
    const char* theirs;
    // Zero means that the ratio is printed without a verdict.
    double goal;
    bool within;  // goal is an upper bound of ours/theirs
  } goals[] = {
      {"key-order scan, SQLite / manager", "KeyOrderScan/Isam", "KeyOrderScan/Sqlite", 3.0, false},
      {"random ReadByKey, SQLite / manager", "ReadByKey200k/Isam", "ReadByKey200k/Sqlite", 2.5,
       false},
      {"bulk add, SQLite / manager", "BulkAdd/Isam", "BulkAdd/Sqlite", 1.5, false},
      {"alternate-key scan, SQLite / manager", "AltKeyScan/Isam", "AltKeyScan/Sqlite", 0, false},
      {"single adds, SQLite / manager", "SingleAdd10k/Isam", "SingleAdd10k/Sqlite", 0, false},
      {"key-order scan / sequential read", "KeyOrderScan/Isam", "SequentialRead/Plain", 15.0, true},
  };
  std::printf("\n%zu records of %d bytes\n", w.records, kLength);
  for (const Goal& g : goals) {
    const double ours = t(g.ours), theirs = t(g.theirs);
    if (ours <= 0 || theirs <= 0) continue;
    // Either way the ratio is read against its goal: 100 ms for the manager and 350 ms for SQLite
    // give 3.5x, which meets a lower bound of 3.0, while a 100 ms scan over a 10 ms plain read
    // gives 10x, within the upper bound of 15.
    const double ratio = g.within ? ours / theirs : theirs / ours;
    std::printf("%-40s %7.2fx", g.what, ratio);
    if (g.goal > 0) {
      const bool met = g.within ? ratio <= g.goal : ratio >= g.goal;
      std::printf("   goal %s %.1fx: %s", g.within ? "<=" : ">=", g.goal, met ? "met" : "NOT met");
    }
    std::printf("\n");
  }
  // Runs whichever benchmarks were selected, on a file of its own, and needs the scratch
  // directory, so it comes before the removal.
  const double growth = IndexGrowth();
  std::printf("%-40s %7.2fx   goal <= 3.0x: %s\n", "index after single adds / rebuilt", growth,
              growth <= 3.0 ? "met" : "NOT met");
  std::filesystem::remove_all(w.dir);
  return 0;
}
