// KTASSENT: approves jobs for billing, or updates the status, invoice message
// and completion date of jobs.
//
// Started by the menu with runMode character 251 it runs the update mode
// ("Update Job Status and Completion Date"), else the approve mode ("Approve
// Jobs for Billing"). Both show one client's open jobs at a time in the job
// window (a pick list): "+", Ins or Enter opens the small update form of the
// job (status, invoice message, completion date; the form engine's field
// entry), whose completion marks the job; the keypad keys mark and unmark
// directly; F4, F5 and F6 choose another client, F10 (approve mode) marks or
// unmarks all unheld jobs of the client. Leaving the window or choosing
// another client saves what changed without a question: in approve mode each
// marked job gets an ApprovedJobRecord in PBOKJOBS with the approver's code
// and today's date and each unmarked one loses it; in both modes a marked
// job's record in JOB takes the values of its update form. Then the program
// hands over to its caller; after an error its exit chain closes its files
// and hands over to the caller as well.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/data_context.h"
#include "forms/form_definition.h"
#include "forms/form_engine.h"
#include "forms/program_hooks.h"
#include "frame/program.h"
#include "maintenance/ktassent_job_list.h"

namespace pb {

inline const std::string kApprovalProgram = "KTASSENT";
inline const std::string kApproveTitle = "Approve Jobs for Billing";
inline const std::string kUpdateTitle = "Update Job Status and Completion Date";
inline constexpr char kUpdateRunMode = '\xFB';

// The form of the job's update box.
const FormDefinition& JobUpdateForm();

class Ktassent : public Program, public ProgramHooks {
 public:
  Ktassent() : Program(ExitChainKind::kJobUpdate) {}

  void ProgramMain(ProgramContext& ctx) override;    // ApproveJobs
  void CloseAllFiles(ProgramContext& ctx) override;  // CloseApprovalFiles

  // The form hooks the update form reaches.
  void CheckAddField(FormEngine& engine) override;     // CheckJobUpdateField
  void CheckChangeField(FormEngine& engine) override;  // CheckJobUpdateField
  void CallMainFile(FormEngine& engine) override;      // FileStatus 0 only

 private:
  // The files and the job list (ktassent.cpp, ktassent_approvals.cpp).
  void OpenApprovalFiles();
  void CloseApprovalFiles();
  void Call(DataFileId id, int16_t operation);
  void ShowBuildingMessage();
  void ShowNoOpenJobs();
  void BuildJobList();
  void AddListEntry(const Record& job);
  bool ReadListedClient(const std::string& clientCode);
  bool ReadListedJob(const std::string& key);
  bool DetectJobChanges();
  void SaveJobApprovals();
  void UpdateJobRecord(int c);

  // The job window (ktassent_job_window.cpp).
  void ShowJobWindow();
  void DrawJobWindow();
  void ShowJobKeysLegend();
  bool HandleJobListKey(int16_t& item, const std::string& key);
  void PerformJobAction();
  void ShowNextClient();
  void ShowFirstClient();
  void SearchClient();
  void MarkClientJobs();
  void SaveIfChanged();
  void ShowListMessage(const std::string& text);

  // The update form (ktassent_update_form.cpp).
  void EditJobUpdates();
  void CheckJobUpdateField(FormEngine& engine);
  void CheckJobStatusLetter(FormEngine& engine);
  void NoteCompletionDate(FormEngine& engine);
  void CheckForOpenPurchaseOrders(FormEngine& engine);
  void WarnOpenPurchaseOrders();

  void ClearRow(int row, int width = 79);

  ProgramContext* ctx_ = nullptr;
  std::unique_ptr<DataContext> data_;
  std::unique_ptr<FormEngine> engine_;

  bool updateMode_ = false;
  JobList list_;
  std::string clientFilter_;
  std::string firstClient_;
  int16_t pendingAction_ = 0;
  int16_t selectedJob_ = 1;
  int16_t keptScroll_ = 0;
  bool updateEscaped_ = false;
  bool approvalFilesOpen_ = false;
  std::string statusBeforeEdit_;
  std::vector<std::string> acceptedValues_;  // the form's values that passed every check
};

}  // namespace pb
