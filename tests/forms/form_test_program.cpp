// The test form program and its run.
#include "forms/form_test_program.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/data_file_text.h"
#include "data/escaped_record_text.h"
#include "data/file_manager_call.h"
#include "frame/screen_services.h"

namespace pb::test {

namespace {

// Where a form field lies in the record: the field number counts from 1, the offset from 0.
struct Place {
  int field;
  size_t at;
  size_t width;
};
// The places join without gaps, 0+4, 4+10, 14+3, 17+1, and end at 18, which leaves the two spare
// bytes unmapped. They have to agree with the field lengths in TestForm() and the widths in
// TestRecord().
constexpr Place kPlaces[] = {{1, 0, 4}, {2, 4, 10}, {3, 14, 3}, {4, 17, 1}};

FormField Field(int16_t page, int16_t type, int16_t length, int16_t row, int16_t column) {
  FormField f;
  f.page = page;
  f.fieldType = type;
  f.length = length;
  f.row = row;
  f.column = column;
  return f;
}

// Tells CallMainFile() when to copy the record back into the fields. The two search operations are
// not among these, so after them mainRecord and the field values stay as they were.
bool IsRead(int16_t op) {
  return op == kReadNext || op == kReadPrevious || op == kReadFirst || op == kReadLast ||
         op == kReadBookmark || op == kReadByKey || op == kReadFromKey;
}

}  // namespace

FormDefinition TestForm() {
  FormDefinition form;
  form.title = "Test Items";
  form.text = {" ", "  Item code    ____", "  Item name    __________", "$$EOS",
               " ", "  Quantity     ___",  "  Flag         _ (Y/N)",    "$$END"};
  // Column 16 is where the underscores start, after 15 characters of label and blanks in each
  // line; a changed label has to keep that width.
  FormField code = Field(0, kTextField, 4, 4, 16);
  code.required = 1;
  code.upperCase = 1;
  FormField name = Field(0, kTextField, 10, 5, 16);
  name.upperCase = 1;
  FormField quantity = Field(1, kNumericField, 3, 4, 16);
  quantity.minValue = "1";
  quantity.maxValue = "500";
  quantity.checkOption1 = 1;
  quantity.checkOption2 = 1;
  FormField flag = Field(1, kTextField, 1, 5, 16);
  flag.required = 1;
  flag.upperCase = 1;
  flag.defaultValue = "N";
  flag.allowedLetters = "YN";
  form.fields = {code, name, quantity, flag};
  // Has to match the list above: the loader reports missing data when the count is larger than the
  // number of fields given.
  form.fieldCount = 4;
  return form;
}

std::string TestRecord(const std::string& code, const std::string& name,
                       const std::string& quantity, const std::string& flag) {
  // The widths 4 + 10 + 3 + 1 and the two blanks make up the 20 bytes, so the result can be
  // compared directly with what Records() returns.
  return FitToWidth(code, 4) + FitToWidth(name, 10) + FitToWidth(quantity, 3) +
         FitToWidth(flag, 1) + "  ";
}

void TestFormProgram::SetUpProgram(FormEngine& e) {
  log.push_back("SetUpProgram");
  e.ctx.block.programName = "FRMTEST";
  e.ctx.block.nextProgram = e.ctx.block.callerProgram;
  e.singleRecordMode = singleRecord;
  e.searchKeyFields = {1};
  e.statusWord = kProceed;
}

void TestFormProgram::OpenProgramFiles(FormEngine& e) {
  log.push_back("OpenProgramFiles");
  // CallMainFile() takes the operation from the call, so it has to be set first.
  e.data.call.operation = kOpen;
  CallMainFile(e);
  e.statusWord = e.data.call.status == kStatusDone ? kProceed : kReject;
}

void TestFormProgram::CloseProgramFiles(FormEngine& e) {
  log.push_back("CloseProgramFiles");
  e.data.call.operation = kClose;
  CallMainFile(e);
  e.statusWord = kProceed;
}

void TestFormProgram::OnFormEvent(FormEngine& e) {
  if (e.eventCode == kPageKey && pageKeysAllowed) e.pageKeyRefused = false;
  e.statusWord = kProceed;
}

void TestFormProgram::CheckAddField(FormEngine& e) {
  e.statusWord = kProceed;
  // rfind with position 0 looks at the start of the text alone, so it is a prefix test. The name
  // field is upper-cased, so a typed bad arrives here as BAD.
  if (e.I == 2 && e.fieldValue[2].rfind("BAD", 0) == 0) {
    SetMessageColours(e.ctx);
    e.ctx.screen.Write(22, 1, "Names starting BAD are refused.", e.ctx.currentAttribute);
    e.statusWord = kReject;
  }
}

void TestFormProgram::CompleteRecord(FormEngine& e) {
  log.push_back("CompleteRecord");
  // Set before the hook runs, so that the hook can replace it, for example with kReject to stay in
  // the entry.
  e.statusWord = kProceed;
  if (completeRecord) completeRecord(e);
}

void TestFormProgram::CallMainFile(FormEngine& e) {
  FileManagerCall& call = e.data.call;
  // Kept aside because the hook below may use the engine's call for something else; it is put back
  // before the file manager is called.
  const int16_t op = call.operation;
  if (beforeMainCall) beforeMainCall(e);
  if (op == kRewriteRecord && answerChangedOnce) {
    answerChangedOnce = false;
    call.status = kStatusRecordChanged;
    return;
  }
  // Starting from the record last read keeps the spare bytes, which no field covers, when the
  // fields are laid over it.
  std::string buffer = FitToWidth(e.mainRecord, kTestRecordLength);
  // Adding and rewriting store the field values, and the searches pass them as criteria. Other
  // operations send the record as it is.
  if (op == kAddRecord || op == kRewriteRecord || op == kStartSearch || op == kSearchNext) {
    for (const Place& p : kPlaces) {
      buffer.replace(p.at, p.width, FitToWidth(e.fieldValue[size_t(p.field)], int(p.width)));
    }
  }
  call.operation = op;
  call.fileName = "FRMTEST";
  call.keyNumber = 0;
  // Slot and state link one call to the next: the values the open returns are handed in again with
  // every later operation, up to the close.
  call.fileSlot = fileSlot_;
  call.fileState = fileState_;
  call.record = &buffer;
  CallFileManager(e.data.manager(), call, e.data.lastSearchKey);
  // The buffer is local, so the pointer must not outlive this method.
  call.record = nullptr;
  fileSlot_ = call.fileSlot;
  fileState_ = call.fileState;
  // After a failed read the engine keeps its former record and field values.
  if (IsRead(op) && call.status == kStatusDone) {
    e.mainRecord = buffer;
    for (const Place& p : kPlaces) e.fieldValue[size_t(p.field)] = buffer.substr(p.at, p.width);
  }
}

FormRun::FormRun(const std::vector<std::string>& records, int networkMode)
    : dir(MakeDataDirectory()) {
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow.
  std::string why;
  size_t added = 0;
  // The dictionary entry comes first, then the file, then its records. The 20 and 1:4 have to
  // agree with kTestRecordLength and the first entry of kPlaces.
  EXPECT_TRUE(CreateDictionary(dir, "FRMTEST 20 N 1:4\n", added, why)) << why;
  EXPECT_TRUE(CreateDataFile(dir, "FRMTEST", why)) << why;
  std::string text;
  for (const std::string& r : records) text += r + "\n";
  EXPECT_TRUE(LoadDataFile(dir, "FRMTEST", text, RecordTextForm::kEscaped, added, why)) << why;
  HandoverBlock& b = env.block();
  b.dataPath = dir;
  b.profile[0] = static_cast<char>(networkMode);
  ctx = std::make_unique<ProgramContext>(*env.env);
}

FrameResult FormRun::Run(const std::vector<std::string>& keys) {
  // All keys are queued before the program starts, so a script also has to hold the keys that end
  // it.
  env.keyboard->Type(keys);
  return RunFrame(program, *ctx);
}

std::vector<std::string> FormRun::Records() const {
  std::ostringstream out;
  std::string why;
  EXPECT_TRUE(DumpDataFile(dir, "FRMTEST", 0, RecordTextForm::kEscaped, out, why)) << why;
  std::vector<std::string> records;
  std::istringstream in(out.str());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::string record;
    EXPECT_TRUE(UnescapeRecord(line, record));
    // Brings a line that comes back shorter up to the full record length, so that it compares
    // equal to a TestRecord().
    record.resize(kTestRecordLength, ' ');
    records.push_back(record);
  }
  return records;
}

void FormRun::RewriteElsewhere(const std::string& key, const std::string& record) {
  // The engine has to be running, so this is meant to be called from a hook. The call block is a
  // separate one with its own slot and state, which makes the file manager see a second user of
  // the file.
  FormEngine& e = *program.engine();
  FileManagerCall other;
  other.fileName = "FRMTEST";
  other.networkMode = 1;
  std::string buffer = FitToWidth(key, kTestRecordLength);
  other.record = &buffer;
  other.operation = kOpen;
  e.data.manager().Call(other);
  // The record is read by its key before the rewrite, which then replaces the record just read.
  other.operation = kReadByKey;
  e.data.manager().Call(other);
  ASSERT_EQ(other.status, 0);
  buffer = record;
  other.operation = kRewriteRecord;
  e.data.manager().Call(other);
  ASSERT_EQ(other.status, 0);
  other.operation = kClose;
  e.data.manager().Call(other);
}

namespace {
std::string RowOf(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  // The loop condition does the work: after `row` successful reads, `line` holds that row, counted
  // from 1.
  for (int r = 1; r <= row && std::getline(in, line); ++r) {
  }
  // For a row of blanks the search returns npos, and npos + 1 is 0, so the whole line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}
}  // namespace

std::string FormRun::ShownRow(int row) const {
  return env.renderer->shown.empty() ? std::string() : RowOf(env.renderer->shown.back(), row);
}

std::vector<std::string> FormRun::RowsAtWaits(int row) const {
  // Each wait gives one entry, even when the row has not changed, so tests can count waits with
  // it.
  std::vector<std::string> rows;
  for (const std::string& s : env.renderer->shown) rows.push_back(RowOf(s, row));
  return rows;
}

}  // namespace pb::test
