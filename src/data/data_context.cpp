// The data context: per-file state, the lazily made file manager, and the
// plain files still open when the context goes.
#include "data/data_context.h"

#include <fcntl.h>
#include <unistd.h>

#include "data/data_file_table.h"
#include "data/index_definition.h"
#include "data/records/conversion_records.h"
#include "data/reindex_list.h"
#include "platform/files/data_file_mode.h"
#include "platform/files/data_path.h"
#include "platform/files/file_descriptor.h"

namespace pb {

DataContext::DataContext(ProgramContext& context)
    : ctx(context), categoryMap("CAT2FROM.TMP", kCategoryMapRecordLength, CategoryMapLayout()) {
  files_.reserve(kDataFileCount);
  for (const DataFileSpec& entry : DataFileTable()) files_.emplace_back(entry.layout());
  call.networkMode = static_cast<int16_t>(ctx.profile.networkMode);
}

DataContext::~DataContext() {
  for (auto& [number, file] : plainFiles) {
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
    settings.fileMode = ctx.env.dataFileMode;
    settings.definitionSource = [dir = ctx.block.dataPath](const std::string& name,
                                                           IndexDefinitionBlock& out) {
      return LookUpIndexDefinition(dir, name, out);
    };
    // What an open mended (an index part set aside, a data part found
    // shorter than its index) goes into the re-index log of the data directory.
    settings.notice = [dir = ctx.block.dataPath,
                       mode = ctx.env.dataFileMode](const std::string& line) {
      const FileDescriptor log =
          CreateDataDirectoryFile(ResolveInDirectory(dir, kReindexLogName),
                                  O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, mode);
      if (!log) return;
      const std::string text = line + "\n";
      // A notice that cannot be logged changes nothing of the mend itself.
      if (write(log.Get(), text.data(), text.size()) < 0) return;
    };
    manager_ = std::make_unique<FileManager>(std::move(settings));
  }
  return *manager_;
}

}  // namespace pb
