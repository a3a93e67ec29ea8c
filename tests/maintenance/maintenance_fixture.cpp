// The fixture of the charge-maintenance tests.
#include "maintenance/maintenance_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "data/data_file_text.h"
#include "data/records/charge_record.h"
#include "maintenance/charge_changes.h"
#include "maintenance/maintenance_files.h"
#include "support/scratch_dir.h"

namespace pb::test {

// Builds the dictionary before the data files, then marks the modules as installed in the handover
// block. A failed step is reported through EXPECT, so the constructor still runs to its end and
// the test goes on as failed.
MaintenanceFixture::MaintenanceFixture(const std::string& dictionaryTextPath)
    : dir(MakeDataDirectory()) {
  std::ifstream in(dictionaryTextPath);
  std::ostringstream text;
  text << in.rdbuf();
  size_t added = 0;
  std::string why;
  EXPECT_TRUE(CreateDictionary(dir, text.str(), added, why)) << why;
  for (const char* name :
       {"PBMASTER", "CLIENT", "JOB", "BILLCAT", "PBCONTRL", "PRCAT", "PBTIMADJ", "PBSHAND"}) {
    EXPECT_TRUE(CreateDataFile(dir, name, why)) << name << ": " << why;
  }
  HandoverBlock& b = devices.block();
  b.dataPath = dir;
  b.billingFilesInstalled = -1;
  b.profitReportingInstalled = -1;
  b.timeHistoryInstalled = -1;
  b.ledgerInterfaceInstalled = -1;
  b.receivablesInstalled = -1;
  devices.clock->now.tm_hour = 14;
  devices.clock->now.tm_min = 43;
}

void MaintenanceFixture::Load(const std::string& name, const std::string& text) {
  size_t added = 0;
  std::string why;
  EXPECT_TRUE(LoadDataFile(dir, name, text, RecordTextForm::kNamed, added, why))
      << name << ": " << why;
}

void MaintenanceFixture::MakeContexts() {
  // The data context was built on the old program context, so it is released before that one is
  // replaced.
  data.reset();
  ctx = std::make_unique<ProgramContext>(*devices.env);
  ctx->profile.operatorCode = "ABC";
  ctx->startDate = {"12", "26", "26"};
  data = std::make_unique<DataContext>(*ctx);
}

void MaintenanceFixture::OpenFiles() {
  for (DataFileId id :
       {DataFileId::kCharge, DataFileId::kClient, DataFileId::kJob, DataFileId::kBillingCategory,
        DataFileId::kProfitCategory, DataFileId::kTimeAdjustment}) {
    EXPECT_EQ(CallDataFile(*data, id, kOpen), 0) << static_cast<int>(id);
  }
  EXPECT_EQ(OpenOrCreateEntryLog(*data), 0);
}

FrameResult MaintenanceFixture::RunProgram(Program& program, const std::vector<std::string>& keys) {
  // Drops the fixture's own data context before the frame runs on the same directory. It stays
  // null afterwards, so ChargesInKeyOrder needs MakeContexts and OpenFiles again.
  data.reset();
  ctx = std::make_unique<ProgramContext>(*devices.env);
  devices.keyboard->Type(keys);
  return RunFrame(program, *ctx);
}

std::vector<std::string> InKeyOrder(std::vector<std::string> records, size_t keyWidth) {
  // Deleted records arrive from DataPart as empty texts and are removed first, leaving only live
  // ones to compare.
  std::erase(records, std::string());
  std::stable_sort(records.begin(), records.end(), [keyWidth](const auto& a, const auto& b) {
    return a.compare(0, keyWidth, b, 0, keyWidth) < 0;
  });
  return records;
}

// "ALPN\r" gives five keys, the last being the carriage return. Keys of more than one character
// have to be appended with operator+.
std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(std::string(1, c));
  return keys;
}

// Both operands are std types, so argument-dependent lookup does not find this operator; callers
// outside pb::test need a using-declaration.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> MaintenanceFixture::DataPart(const std::string& fileName,
                                                      size_t length) const {
  std::ifstream in(dir + fileName + ".DAT", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> records;
  // Cuts the file into fixed-length records and ignores a shorter tail: 250 bytes at length 100
  // give two records. A missing file gives none.
  for (size_t at = 0; at + length <= bytes.size(); at += length) {
    std::string r = bytes.substr(at, length);
    // A record of nothing but NUL bytes becomes an empty text instead of being skipped, so each
    // index still matches the record's place in the file.
    records.push_back(r.find_first_not_of('\0') == std::string::npos ? std::string() : r);
  }
  return records;
}

std::vector<std::string> MaintenanceFixture::ChargesInKeyOrder() {
  std::vector<std::string> out;
  // Walks the file through the charge routine until a status other than 0 comes back; data must
  // already be set and the file open.
  for (int16_t s = CallDataFile(*data, DataFileId::kCharge, kReadFirst); s == 0;
       s = CallDataFile(*data, DataFileId::kCharge, kReadNext)) {
    out.push_back(data->buffer(DataFileId::kCharge).bytes());
  }
  return out;
}

std::string ChargeBytes(const std::string& namedText) {
  std::vector<std::string> records;
  std::string why;
  EXPECT_TRUE(RecordsFromText(&ChargeLayout(), kChargeRecordLength, namedText,
                              RecordTextForm::kNamed, records, why))
      << why;
  // Only the first record of the text is returned, or an empty string when the text gave none.
  return records.empty() ? std::string() : records.front();
}

}  // namespace pb::test
