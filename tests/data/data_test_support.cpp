// The data-directory fixture of the data tests.
#include "data/data_test_support.h"

#include <gtest/gtest.h>

namespace pb::test {

// Builds a program's view of a data directory in dependency order: the environment block first,
// then the ProgramContext over it, then the DataContext through Restart. Tests change the block
// afterwards and call Restart again.
DataFixture::DataFixture(const std::string& dataDir, int networkMode) {
  env.block.dataPath = dataDir;
  env.block.billingFilesInstalled = -1;
  env.block.profitReportingInstalled = -1;
  env.block.ledgerInterfaceInstalled = -1;
  env.block.receivablesInstalled = -1;
  env.block.timeHistoryInstalled = -1;
  env.block.profile = std::string(301, ' ');
  env.block.profile[164] = '1';  // position 165: estimating installed
  ctx = std::make_unique<ProgramContext>(env);
  ctx->profile.operatorCode = "ABC";
  ctx->profile.networkMode = networkMode;
  ctx->fileLocks.wait = std::chrono::milliseconds(50);
  Restart();
}

void DataFixture::Restart() {
  // Destroys the old context before the new one is built; assignment alone would have both alive
  // for a moment.
  data.reset();
  data = std::make_unique<DataContext>(*ctx);
}

// A failed ASSERT here returns from this helper only, and the calling test carries on.
void MakeFile(const std::string& dir, const std::string& name, const std::string& text) {
  std::string why;
  size_t added = 0;
  ASSERT_TRUE(CreateDataFile(dir, name, why)) << why;
  ASSERT_TRUE(LoadDataFile(dir, name, text, RecordTextForm::kNamed, added, why)) << why;
}

}  // namespace pb::test
