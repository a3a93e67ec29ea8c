// KTCLASS3's passes over the listed files, the index table, the installation
// of the new control file and the hand-over to the re-index.
#include "utilities/ktclass3.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "data/data_file_routines.h"
#include "data/records/category_control_records.h"
#include "data/records/conversion_records.h"
#include "data/reindex_list.h"
#include "frame/dos_services.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "platform/files/data_path.h"
#include "platform/files/file_copy.h"
#include "platform/files/takeover_journal.h"
#include "utilities/conversion_report.h"
#include "utilities/file_patterns.h"

namespace pb {

namespace {

constexpr int kLastPrinterRow = 23;
constexpr int kTableMessageRow = 12;
constexpr int kBadFieldCount = 91;
constexpr int kExistenceTestFailed = 95;
constexpr int kRegistrationFailed = 248;

// The key number is set again for each call because data.call is shared with the other file calls;
// reads must follow the same key for read-next to continue from read-first.
void CallBillingCategories(DataContext& data, int16_t operation) {
  data.call.operation = operation;
  data.call.keyNumber = 0;
  CallDataFile(data, DataFileId::kBillingCategory);
}

bool Exists(const std::string& path) {
  // With an error code the test does not throw: a path that cannot be examined counts as absent.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The converted copy of a listed file: its name with the extension CNV.
std::string ConvertedCopyName(const std::string& name) {
  // A name such as ABC.DAT becomes ABC.CNV; without a dot the whole name is kept and the extension
  // added.
  return name.substr(0, name.rfind('.')) + ".CNV";
}

}  // namespace

void Ktclass3::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  block.programName = "KTCLASS3";
  block.programTitle = kConversionTitle;
  block.nextProgram = block.callerProgram;
  // The caller is what follows unless StartReindex names the re-index program instead.
  programToStart_ = block.callerProgram;
  if (const auto marker = ReadConversionMarker(block.dataPath)) {
    if (!marker->StepThreeMayRun()) {
      ShowConversionRefusal(ctx, *marker, kRefusalPrompt);
      WaitForAnyKey(ctx);
      ctx.ChainToProgram(block.callerProgram);
    }
    // The earlier marker is kept with its list of finished files, so that RewriteListedFiles can
    // pass over them.
    marker_ = *marker;
  } else {
    marker_ = StepMarker("KTCLASS3", true);
    WriteConversionMarker(block.dataPath, marker_, ctx.env.dataFileMode);
  }
  DrawProgramScreen(ctx);

  data_ = std::make_unique<DataContext>(ctx);
  data_->call.operation = kOpen;
  OpenCategoryMapFile(*data_);
  OpenPrintOutput(ctx, report_, false);
  LoadPrinterCodes(ctx, report_);
  PrintReport(ctx, {report_.widePrintText}, true);

  LoadCategoryMap(ctx);
  // With an empty map there is nothing to convert, but the index table is still built.
  if (map_.size() > 0) RewriteListedFiles(ctx);
  BuildCategoryIndexTable(ctx);
  // The map is closed here because both branches below delete its file.
  CloseCategoryMap();
  if (!escPressed_) {
    StartReindex(ctx);
  } else {
    // After an Esc the new control file is not installed and no re-index starts; the marker stays
    // behind and records the stop.
    marker_.stopped = true;
    WriteConversionMarker(block.dataPath, marker_, ctx.env.dataFileMode);
    DeleteDosFile(block.dataPath + kCategoryMapName);
  }
  PrintReport(ctx, {CentredReportLine(report_.normalPrintText + report_.pageEndText)});
  ClosePrintOutput(ctx, report_);
  ctx.ChainToProgram(programToStart_);
}

void Ktclass3::LoadCategoryMap(ProgramContext& /*ctx*/) {
  DataContext& data = *data_;
  const Record& record = data.categoryMap.buffer;
  data.call.operation = kReadFirst;
  // The same call serves as first and next read: the operation is changed to read-next at the end
  // of the body, also after a deleted record, which is skipped.
  for (OpenCategoryMapFile(data); data.call.status == kStatusDone; OpenCategoryMapFile(data)) {
    if (!record.IsDeleted()) {
      map_.Add({record.Get(category_map::oldCategory), record.Get(category_map::newCategory),
                record.Get(category_map::rangeType)});
    }
    data.call.operation = kReadNext;
  }
}

void Ktclass3::RewriteListedFiles(ProgramContext& ctx) {
  for (const ListedFile& entry : ListedFiles()) {
    if (entry.name == kListedFilesEnd) break;
    const int count = static_cast<int>(entry.positions.size());
    // The entry is checked before its file is touched, so a bad list stops the run without a
    // half-converted file.
    if (count < 1 || count > kMaximumListedPositions) {
      throw RunTimeError(kBadFieldCount, entry.name);
    }
    // Converting a file twice would take its new numbers for old ones: if the map turns 100 into
    // 200 and 200 into 300, a second pass would move a former 100 on to 300.
    if (marker_.IsDone(entry.name)) continue;  // converted before a stop
    const int status = FileExists(ctx.block.dataPath + entry.name);
    // A listed file that does not exist is passed over; another failure of the test ends the run,
    // since the file might be there unconverted.
    if (status == kDosFileNotFound) continue;
    if (status != kDosOk) throw RunTimeError(kExistenceTestFailed, entry.name);
    RewriteFile(ctx, entry);
  }
}

// The changes are made in a copy, and the listed file stays whole until the finished copy takes
// its place. A stop in the middle of the records thus leaves the old file to start from again.
void Ktclass3::RewriteFile(ProgramContext& ctx, const ListedFile& entry) {
  const std::string& dataPath = ctx.block.dataPath;
  const std::string copy = ConvertedCopyName(entry.name);
  std::string why;
  if (!CopyFileAtomically(ResolveInDirectory(dataPath, entry.name),
                          ResolveInDirectory(dataPath, copy), why)) {
    throw RunTimeError(kPathFileAccessError, why);
  }
  listed_.Open(ctx, dataPath + copy, entry.recordLength, FixedRecordFile::Mode::kExisting);
  const int32_t records = listed_.wholeRecords();
  DrawProgramScreen(ctx);
  progress_.total = static_cast<int16_t>(std::min<int32_t>(records, INT16_MAX));
  StartProgressDisplay(ctx, progress_);
  for (int32_t n = 1; n <= records; ++n) {
    std::string record = listed_.Read(n);
    for (int position : entry.positions) {
      // The record is copied before each field is converted, because the conversion changes it in
      // place and the report needs the old category. With several positions, the copy already
      // shows the earlier fields converted.
      const std::string before = record;
      if (ConvertCategoryField(map_, record, position) == FieldChange::kDefaulted) {
        const TextMapRow* row = map_.defaultRow();
        PrintReport(ctx, OtherModuleExceptionEntry(
                             entry.name, before.substr(static_cast<size_t>(position - 1), 3),
                             row ? row->newCategory : std::string(), before));
      }
    }
    CountProgress(ctx, progress_);
    const std::optional<std::string> key = ctx.env.keyboard->Poll();
    // Esc does not break off the pass, which would leave the files partly in old and partly in new
    // numbers. It is remembered, and ProgramMain acts on it after the listed files are done.
    if (key && *key == kEscKey) escPressed_ = true;
    listed_.Write(n, record);
  }
  // The copy is closed before it is put in place of the listed file.
  listed_.Close(ctx);
  // The name goes into the marker before the take-over, which is given the marker, so that file
  // and list change together.
  marker_.doneFiles.push_back(entry.name);
  TakeOverConvertedFile(dataPath, copy, entry.name, marker_, ctx.env.dataFileMode);
}

// The table turns a category code into a record number by position: record n belongs to code n. A
// reader can go straight to a category without searching the index.
void Ktclass3::BuildCategoryIndexTable(ProgramContext& ctx) {
  DataContext& data = *data_;
  SetNormalColours(ctx);
  ctx.screen.Write(kTableMessageRow, 1, kBlankLine, ctx.currentAttribute);
  DisplayMessage(ctx, kTableMessageRow,
                 "** Creating Billing Category index table for fast access **");
  CallBillingCategories(data, kOpen);
  FixedRecordFile table;
  const std::string tablePath = ctx.block.dataPath + kCategoryIndexTableName;
  table.Open(ctx, tablePath, kCategoryIndexRecordLength, FixedRecordFile::Mode::kCreateEmpty);
  const std::string zero(2, '\0');
  // A record is written for each possible code first, so codes without a category hold zero and
  // the later writes can go to any position in any order.
  for (int32_t n = 1; n <= category_index::kMinimumRecords; ++n) table.Write(n, zero);

  const Record& category = data.buffer(DataFileId::kBillingCategory);
  for (CallBillingCategories(data, kReadFirst); data.call.status == kStatusDone;
       CallBillingCategories(data, kReadNext)) {
    const long code = category.GetRounded(billing_category::categoryCode);
    // Codes are three characters; one that is not a number from 1 to 999
    // has no place in the table.
    if (code < 1 || code > category_index::kMinimumRecords) continue;
    // The record number is stored in two bytes, low byte first: 300 becomes 44 and 1, since 300 is
    // 1 times 256 plus 44. If two records share a code, the one read last stays.
    const uint32_t number = static_cast<uint32_t>(data.call.recordCount);
    std::string entry(2, '\0');
    entry[0] = static_cast<char>(number & 0xFF);
    entry[1] = static_cast<char>((number >> 8) & 0xFF);
    table.Write(static_cast<int32_t>(code), entry);
  }
  CallBillingCategories(data, kClose);
  table.Close(ctx);
  // The table was newly created, so on a network it has to be registered for sharing again; the
  // run ends if that fails.
  if (ctx.profile.networkMode != 0 && RegisterSharedFile(ResolvePath(tablePath)) != 0) {
    throw RunTimeError(kRegistrationFailed, kCategoryIndexTableName);
  }
}

void Ktclass3::InstallNewControlFile(ProgramContext& ctx) {
  const std::string& dataPath = ctx.block.dataPath;
  // Without a new data part there is nothing to install (also when a run
  // that was stopped after it installed it is finished), and the current
  // control file stays as it is. Both parts are replaced in one take-over.
  if (Exists(ResolveInDirectory(dataPath, "PBCTLNEW.DAT"))) {
    std::vector<TakeOverRename> renames;
    const bool withIndex = Exists(ResolveInDirectory(dataPath, "PBCTLNEW.IDX"));
    if (withIndex) {
      renames.push_back({"PBCTLNEW.IDX", "PBCONTRL.IDX"});
    } else {
      // An index part that does not belong to the new data part would be
      // wrong; without one it is rebuilt from the index dictionary.
      DeleteDosFile(dataPath + "PBCONTRL.IDX");
    }
    // The index is renamed first and the data part last, in the order in which they are added to
    // the list.
    renames.push_back({"PBCTLNEW.DAT", "PBCONTRL.DAT"});
    std::string why;
    if (RunTakeOver(dataPath, renames, ctx.env.dataFileMode, why)) {
      // The index engine's lock file of the name that is gone.
      std::remove(ResolveInDirectory(dataPath, "PBCTLNEW.IDX-lock").c_str());
      if (ctx.profile.networkMode == 1) {
        if (withIndex) RegisterSharedFile(ResolveInDirectory(dataPath, "PBCONTRL.IDX"));
        RegisterSharedFile(ResolveInDirectory(dataPath, "PBCONTRL.DAT"));
      }
    }
  }
  DeleteMatchingFiles(dataPath, "PBLOG*.*");
  DeleteMatchingFiles(dataPath, "PBINVDET.*");
  // The marker goes before the map, so a stop between the two leaves an unneeded map file and not
  // a marker that asks for a step whose map is gone.
  RemoveConversionMarker(dataPath);
  DeleteDosFile(dataPath + kCategoryMapName);
}

// The re-index is prepared here but not started: ProgramMain ends the report first and then chains
// to the program named in programToStart_, which finds its run mode and file list in the handover
// block.
void Ktclass3::StartReindex(ProgramContext& ctx) {
  InstallNewControlFile(ctx);
  DrawProgramScreen(ctx);
  PrintReport(ctx, {CentredReportLine(""),
                    CentredReportLine("File this sheet and take any action needed.")});
  ctx.messageText = "Press <Enter> to start re-indexing.";
  ClearAndShowMessage(ctx);
  ctx.env.sound->Tone(1200, 1);
  // Either key goes on; the answer is not tested, because the new control file is already
  // installed.
  WaitForEnterOrEscape(ctx);
  DrawProgramScreen(ctx);
  programToStart_ = kReindexProgramName;
  ctx.block.runMode = kReindexRunMode;
  ctx.block.nextProgramFile = kCategoryReindexList;
}

// The flag applies to each line passed, where the similar routine of Ktclass2 holds back just the
// last line end.
void Ktclass3::PrintReport(ProgramContext& ctx, const std::vector<std::string>& lines,
                           bool withoutLineEnd) {
  const bool printed = GuardedPrint(ctx, report_, kLastPrinterRow, [&](PrintOutput& out) {
    for (const std::string& line : lines) {
      if (withoutLineEnd) {
        out.Write(line);
      } else {
        out.WriteLine(line);
      }
    }
  });
  if (!printed) ctx.ResumeAtLeaveAfterError();
}

void Ktclass3::CloseCategoryMap() {
  // Leaving early can come before the data context exists or after the map was closed, so both are
  // tested and a second call does nothing.
  if (!data_ || data_->categoryMap.fileNumber == 0) return;
  data_->call.operation = kClose;
  OpenCategoryMapFile(*data_);
}

// The marker is left in place, with the files finished so far listed in it, so that a later run
// can take up step 3 where this one ended.
void Ktclass3::LeaveByOwnExit(ProgramContext& ctx) {
  CloseCategoryMap();
  EndReportQuietly(ctx, report_, report_.normalPrintText + report_.pageEndText);
  ctx.openFiles.CloseAll(ctx.block);
  ctx.ChainToProgram(ctx.block.callerProgram);
}

}  // namespace pb
