// The data context: per-file state, the lazily made file manager, and the
// plain files still open when the context goes.
#include "data/data_context.h"

#include <unistd.h>

#include <fstream>

#include "data/data_file_table.h"
#include "data/index_definition.h"
#include "data/records/conversion_records.h"
#include "platform/files/data_path.h"

namespace pb {

DataContext::DataContext(ProgramContext& context)
    : ctx(context), categoryMap("CAT2FROM.TMP", kCategoryMapRecordLength, CategoryMapLayout()) {
  files_.reserve(kDataFileCount);
  for (const DataFileSpec& entry : DataFileTable()) files_.emplace_back(entry.layout());
  call.networkMode = static_cast<int16_t>(ctx.profile.networkMode);
}

DataContext::~DataContext() {
  for (auto& [number, fd] : plainFiles) {
    ::close(fd);
    ctx.openFiles.Remove(number);
    if (number >= 0 && number < kFileNumberCount) ctx.block.fileNumberInUse[number] = 0;
  }
}

FileManager& DataContext::manager() {
  if (!manager_) {
    FileManagerSettings settings;
    settings.dataPath = ctx.block.dataPath;
    settings.operatorCode = ctx.profile.operatorCode;
    settings.lockWait = ctx.fileLocks.wait;
    settings.definitionSource = [dir = ctx.block.dataPath](const std::string& name,
                                                           IndexDefinitionBlock& out) {
      return LookUpIndexDefinition(dir, name, out);
    };
    // What an open mended (an index part set aside, a data part found
    // shorter than its index) goes into the re-index log of the data directory.
    settings.notice = [dir = ctx.block.dataPath](const std::string& line) {
      std::ofstream(ResolveInDirectory(dir, "KVOREIDX.LOG"), std::ios::app) << line << "\n";
    };
    manager_ = std::make_unique<FileManager>(std::move(settings));
  }
  return *manager_;
}

}  // namespace pb
