// KTVERIFY: the charge master verification ("Production Billing File
// Verification"). It reads PBMASTER.DAT directly as a file of 185-byte
// records (the index may be damaged), tests every record, copies the good
// ones in order into the work file PBNMAST.DAT, optionally prints the bad
// ones, then replaces the master's data part by the work file and deletes
// its index part. It hands over to KVOREIDX with the re-index list
// "KTVERIFY." + operator code (one line, PBMASTER); KVOREIDX starts it again
// with run mode "AUTO", when it deletes the list, offers a printed list of
// the rebuilt master and returns to its caller.
//
// Started from the menu it first goes over KVOROPTS (run mode "1", profile
// positions 300-301 := characters 2 and 4), which starts it again. The
// operator chooses whether to print the bad records and whether to verify
// all fields or only the record type, and confirms with Enter (Esc: back to
// the caller, no file touched). Esc during the pass stops it: the master
// stays as it was and no re-index follows. Printer faults are retried after
// the operator's key; after any other error the exit closes every file and
// returns to the caller.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "data/data_context.h"
#include "frame/print_run.h"
#include "frame/program.h"
#include "utilities/fixed_record_file.h"

namespace pb {

inline const std::string kVerifyProgram = "KTVERIFY";
inline const std::string kVerifyTitle = "Production Billing File Verification";
inline const std::string kVerifyWorkFile = "PBNMAST.DAT";

// The answers of one kind of look-up by key, the last one apart: the
// master holds the records of a job together.
struct KnownKeys {
  std::string lastKey;
  bool lastAnswer = false;
  std::unordered_map<std::string, bool> answers;
};

class Ktverify : public Program {
 public:
  Ktverify() : Program(ExitChainKind::kVerify) {}

  void ProgramMain(ProgramContext& ctx) override;
  void OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) override;
  void CloseAllFiles(ProgramContext& ctx) override;

 private:
  void RunVerification(ProgramContext& ctx);
  bool ChooseVerifyOptions(ProgramContext& ctx);
  int AskOption(ProgramContext& ctx, const std::vector<std::string>& lines);
  std::string ReadChoice(ProgramContext& ctx, int row, int column);
  void OpenVerificationFiles(ProgramContext& ctx);
  void VerifyMasterRecords(ProgramContext& ctx);
  void SetVerifyPrompts(bool forList);
  void WritePendingRecords();
  void ReportBadRecord(ProgramContext& ctx, std::string_view record, const std::string& reason);
  void PrintBadRecordHeading(ProgramContext& ctx);
  void ShowVerificationSummary(ProgramContext& ctx);
  void ReplaceMasterFile(ProgramContext& ctx);
  void WriteReindexList(ProgramContext& ctx);
  void PrintMasterList(ProgramContext& ctx);
  void PrintListHeading(ProgramContext& ctx, const std::string& date, const std::string& time);
  bool Exists(DataFileId id);
  DataContext& Data(ProgramContext& ctx);

  std::unique_ptr<DataContext> data_;
  PrintRun printer_;
  FixedRecordFile master_;
  FixedRecordFile work_;
  bool printBadRecords_ = false;
  bool verifyAllFields_ = false;
  bool succeeded_ = false;
  bool firstPage_ = true;
  bool masterOpenByKey_ = false;
  int lineCount_ = 0;
  int pageNumber_ = 0;
  int32_t totalRecords_ = 0;
  int32_t written_ = 0;
  int32_t badRecordCount_ = 0;
  std::string pendingGood_;  // good records after the last written, in order
  KnownKeys knownClients_, knownJobs_, knownCategories_;
  std::string jobKey_;
};

}  // namespace pb
