// The job's update form: the "Job Record Updates" box drawn over the job
// window, entered through the form engine in Change mode, and the field
// checks of KTASSENT (the status letters of each mode, the note on the
// completion date of a finished job, the warning of open purchase orders).
//
// The form's values are the job's update text in the job list; the job
// record itself is written only when the list is saved.
#include "data/data_file_table.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "frame/money_text.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "maintenance/ktassent.h"

namespace pb {

namespace {

// The job window is saved under this page number and restored under the same one; the form itself
// is drawn as page 0.
constexpr int16_t kSavedWindowPage = 4;
constexpr int kMessageRow = 22;
const std::string kHeldNotAllowed =
    "'H' (held) not allowed when approving a job for billing.  Press <Esc>.";
const std::string kCompletionNote =
    "If you enter date work completed, EOM will optionally close job.  Press <Enter>";
const std::string kSearchingPos = "Searching for open POs...";
constexpr int kWarningTone = 1000;
constexpr int kHalfTickMilliseconds = 27;

// The fields of the form.
constexpr int16_t kStatusField = 1;
constexpr int16_t kMessageField = 2;
constexpr int16_t kCompletedMonth = 3;
constexpr int16_t kCompletedDay = 4;
constexpr int16_t kCompletedYear = 5;

// The left border lands in column 12. The inside must be 45 characters wide to meet the border
// lines: 2 dashes, the 18 of the heading and 25 dashes make 45.
std::string BoxLine(const std::string& inside) {
  return std::string(11, ' ') + '\xB3' + inside + '\xB3';
}

FormDefinition MakeJobUpdateForm() {
  FormDefinition form;
  form.title = kApproveTitle;
  // Text line n belongs to screen row n + 2. After these eight blank lines and the top border, the
  // status line is the tenth, which is why its field is placed on row 12; adding or removing a
  // line means moving the field rows too.
  for (int line = 1; line <= 8; ++line) form.text.push_back(" ");
  form.text.push_back(std::string(11, ' ') + '\xDA' + std::string(2, '\xC4') +
                      "Job Record Updates" + std::string(25, '\xC4') + '\xBF');
  form.text.push_back(BoxLine("  Job status              _                  "));
  form.text.push_back(BoxLine("  Invoice status message  _                  "));
  form.text.push_back(BoxLine("  Date work completed     __-__-__           "));
  form.text.push_back(std::string(11, ' ') + '\xC0' + std::string(45, '\xC4') + '\xD9');
  for (int line = 14; line <= 22; ++line) form.text.push_back(" ");
  form.text.push_back(kEndOfText);
  // Must agree with the table below and with the field numbers 1 to 5 above. The status field has
  // no list of allowed letters because they depend on the mode; CheckJobStatusLetter tests them.
  form.fieldCount = 5;
  //              page type         len row col req dec caps opt1 opt2 default min max allowed
  form.fields = {
      {0, kTextField, 1, 12, 39, 1, 0, 1, 0, 0, "B", "", "", ""},
      {0, kTextField, 1, 13, 39, 1, 0, 1, 0, 0, "N", "", "", "NPF"},
      {0, kMonthField, 2, 14, 39, 0, 0, 0, 1, 1, "", "01", "12", ""},
      {0, kDayField, 2, 14, 42, 0, 0, 0, 1, 1, "", "01", "31", ""},
      {0, kYearField, 2, 14, 45, 0, 0, 0, 1, 1, "", "00", "99", ""},
  };
  return form;
}

}  // namespace

// Built on the first call and kept for the whole run, so the reference stays valid for its
// holders.
const FormDefinition& JobUpdateForm() {
  static const FormDefinition form = MakeJobUpdateForm();
  return form;
}

// Splits the update text of the selected job into the five fields, runs the form and joins the
// fields again. The text holds status, message, month, day and year in 1, 1, 2, 2 and 2
// characters, so "BN" and six spaces give "B", "N" and three blank pairs. It needs at least six
// characters, since substr throws when it starts past the end.
void Ktassent::EditJobUpdates() {
  ProgramContext& ctx = *ctx_;
  FormEngine& e = *engine_;
  e.currentPage = kSavedWindowPage;
  e.SaveFormScreen();

  JobListEntry& entry = list_.entries[selectedJob_];
  // The headings below take the client's name and the job's title from the record buffers, so both
  // records are read first.
  ReadListedClient(entry.clientCode());
  ReadListedJob(entry.key);
  const std::string& text = entry.jobUpdateText;
  e.fieldValue[kStatusField] = text.substr(0, 1);
  e.fieldValue[kMessageField] = text.substr(1, 1);
  e.fieldValue[kCompletedMonth] = text.substr(2, 2);
  e.fieldValue[kCompletedDay] = text.substr(4, 2);
  e.fieldValue[kCompletedYear] = text.substr(6, 2);
  // Kept so that NoteCompletionDate can tell a job that becomes finished in this edit from one
  // that was finished before.
  statusBeforeEdit_ = e.fieldValue[kStatusField];
  // Starting from the stored values means that Esc before any accepted entry rebuilds the text
  // unchanged.
  acceptedValues_ = e.fieldValue;

  e.currentPage = 0;
  e.DrawFormPage();
  e.RedisplayFields();
  SetNormalColours(ctx);
  ctx.screen.Write(5, 10,
                   "Client: " + entry.clientCode() + "  " +
                       data_->buffer(DataFileId::kClient).GetTrimmed(client::name),
                   ctx.currentAttribute);
  ctx.screen.Write(6, 10,
                   "Job:    " + entry.jobNumber() + "  " +
                       data_->buffer(DataFileId::kJob).GetTrimmed(job::title),
                   ctx.currentAttribute);

  e.entryPrompt = ctx.formHelpText;
  e.startField = 0;
  e.currentMode = kChangeMode;
  e.EnterFormFields();

  // After Esc the values accepted so far stay; a value the checks refused
  // never reaches the job.
  const std::vector<std::string>& values = e.entryEscaped ? acceptedValues_ : e.fieldValue;
  // The text is emptied only now because the reference above pointed into it and the fields had to
  // be copied out first. The loop follows the field numbers, which are also the order of the parts
  // in the text.
  entry.jobUpdateText.clear();
  for (int i = kStatusField; i <= kCompletedYear; ++i) entry.jobUpdateText += values[i];
  // Esc still stores the accepted values but leaves the job's mark as it was; only a completed
  // form sets the mark.
  if (e.entryEscaped) {
    updateEscaped_ = true;
  } else {
    updateEscaped_ = false;
    list_.marks[selectedJob_] = kTrue;
  }

  e.currentPage = kSavedWindowPage;
  e.RestoreFormScreen();
}

void Ktassent::CheckAddField(FormEngine& engine) {
  CheckJobUpdateField(engine);
}

void Ktassent::CheckChangeField(FormEngine& engine) {
  CheckJobUpdateField(engine);
}

// Month and day have no check of their own here and go through the default case. The completion
// note hangs on the message field because that is the last stop before the month.
void Ktassent::CheckJobUpdateField(FormEngine& engine) {
  engine.statusWord = kProceed;
  switch (engine.I) {
    case kStatusField:
      CheckJobStatusLetter(engine);
      break;
    case kMessageField:
      NoteCompletionDate(engine);
      break;
    case kCompletedYear:
      CheckForOpenPurchaseOrders(engine);
      break;
    default:
      break;
  }
  // Only a value that passed is remembered for Esc, and the range test keeps other field numbers
  // out of the array.
  if (engine.statusWord == kProceed && engine.I >= kStatusField && engine.I <= kCompletedYear) {
    acceptedValues_[engine.I] = engine.fieldValue[engine.I];
  }
}

// Update mode takes B, F, H and S; approving takes B, F and S. A value that is not exactly one
// character long is refused in both.
void Ktassent::CheckJobStatusLetter(FormEngine& engine) {
  ProgramContext& ctx = *ctx_;
  const std::string allowed = updateMode_ ? "BFHS" : "BFS";
  const std::string& value = engine.fieldValue[kStatusField];
  if (value.size() == 1 && allowed.find(value[0]) != std::string::npos) return;
  if (!updateMode_ && value == "H") {
    SetMessageColours(ctx);
    DisplayMessage(ctx, kMessageRow, kHeldNotAllowed);
    ctx.env.sound->Beep();
    FlushKeyboard(ctx);
    WaitForEnterOrEscape(ctx);
    ClearRow(kMessageRow, 80);
    // The reason has already been shown and acknowledged, so this refusal is the silent one.
    engine.statusWord = kRejectSilently;
    return;
  }
  engine.statusWord = kReject;
}

// Shows the note only if the status was changed to F in this edit and the month is still blank: B
// changed to F gives the note, F left as F does not. The status word is not touched, so the
// message letter stays accepted.
void Ktassent::NoteCompletionDate(FormEngine& engine) {
  ProgramContext& ctx = *ctx_;
  if (engine.fieldValue[kStatusField] != "F" || statusBeforeEdit_ == "F") return;
  if (!IsBlank(engine.fieldValue[kCompletedMonth])) return;
  SetNormalColours(ctx);
  DisplayMessage(ctx, kMessageRow, kCompletionNote);
  ctx.env.sound->Beep();
  FlushKeyboard(ctx);
  WaitForEnterOrEscape(ctx);
  // The note goes from the row it was shown on.
  ClearRow(kMessageRow, 80);
}

// Runs on the last field, when status, message and date are all entered. The warning informs only;
// the form proceeds whatever is found.
void Ktassent::CheckForOpenPurchaseOrders(FormEngine& engine) {
  if (engine.fieldValue[kStatusField] == "F" || engine.fieldValue[kMessageField] == "F" ||
      engine.fieldValue[kCompletedMonth] != "  ") {
    WarnOpenPurchaseOrders();
  }
  engine.statusWord = kProceed;
}

void Ktassent::WarnOpenPurchaseOrders() {
  ProgramContext& ctx = *ctx_;
  SetNormalColours(ctx);
  DisplayMessage(ctx, kMessageRow, kSearchingPos);
  const JobListEntry& entry = list_.entries[selectedJob_];
  std::string searchKey = entry.key;
  bool noOpenPo = true;

  Record& charge = data_->buffer(DataFileId::kCharge);
  // With the rest of the record blank, the key holds just client and job, and the read starts at
  // the front of that job's charges.
  charge.Blank();
  charge.Set(charge::clientCode, entry.clientCode());
  charge.Set(charge::jobNumber, entry.jobNumber());
  Call(DataFileId::kCharge, kReadFromKey);
  // Charges of one job lie together in key order, so the first record of another job ends the
  // search, as does any status other than done.
  while (data_->call.status == kStatusDone &&
         charge.Get(charge::clientCode) + charge.Get(charge::jobNumber) == searchKey) {
    if (charge.View(charge::recordType)[0] == '3' &&
        charge.View(charge::billingStatus)[0] == billing_status::kOpenPurchaseOrder) {
      noOpenPo = false;
      // One open order is enough. The emptied key no longer matches the record in the buffer,
      // which ends the loop without another read.
      searchKey.clear();
    } else {
      Call(DataFileId::kCharge, kReadNext);
    }
  }
  ClearRow(kMessageRow);
  if (noOpenPo) return;

  SetPromptColours(ctx);
  DisplayMessage(
      ctx, kMessageRow,
      "Warning.  Open POs exist for job " + entry.clientCode() + "-" + entry.jobNumber() + ".");
  ctx.env.sound->Tone(kWarningTone, kHalfTickMilliseconds);
  FlushKeyboard(ctx);
  WaitForAnyKey(ctx);
  // The warning goes from the row it was shown on.
  ClearRow(kMessageRow);
}

}  // namespace pb
