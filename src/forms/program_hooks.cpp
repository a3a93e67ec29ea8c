// The hooks a program does not supply: each only answers Proceed.
#include "forms/program_hooks.h"

#include "forms/form_engine.h"

namespace pb {

void ProgramHooks::SetUpProgram(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::OpenProgramFiles(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::CloseProgramFiles(FormEngine& e) {
  e.statusWord = kProceed;
}
// With this default AddRecords goes on to the entry, and pageKeyRefused stays TRUE, so PgUp and
// PgDn on the found-record bar turn no page unless a program overrides it.
void ProgramHooks::OnFormEvent(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::CheckAddField(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::ValidateNewRecord(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::PrepareSearch(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::OnSearchStarted(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::FilterSearchMatch(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::PrepareChange(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::CheckChangeField(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::CompleteRecord(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::PrepareDelete(FormEngine& e) {
  e.statusWord = kProceed;
}
// RunFormExit does not look at this answer; nextProgram alone decides whether another program is
// chained.
void ProgramHooks::OnProgramExit(FormEngine& e) {
  e.statusWord = kProceed;
}
void ProgramHooks::SetUpFieldLookup(FormEngine& e) {
  e.statusWord = kProceed;
}
// RedisplayFields ignores the answer, but the write still replaces whatever statusWord held before
// the fields were shown.
void ProgramHooks::ShowFieldCompanion(FormEngine& e) {
  e.statusWord = kProceed;
}

}  // namespace pb
