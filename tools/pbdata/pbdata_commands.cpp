// pbdata commands. Every file operation goes through the keyed file manager
// (or, for check and rebuild, the index builder under the file's presence
// lock), so the tool honours the same format and locks as the programs.
#include "pbdata_commands.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/data_file_text.h"
#include "data/index_definition.h"
#include "platform/files/data_path.h"
#include "platform/files/whole_file.h"
#include "platform/isam/file_manager.h"
#include "platform/isam/index_layout.h"
#include "platform/isam/index_rebuild.h"

namespace pb::pbdata {

namespace {

// Turns a command line into one call on the data file functions, and the result into text and an
// exit code. RunCommand matches the command together with its number of words, so a wrong form
// falls through to this usage text. The exit code is 0 for success, 1 when a command fails or a
// check finds a difference, and 2 for a command line it cannot use. The called functions mostly
// report failure as false with the reason in a string, which is printed to err. Check and Rebuild
// get their paths from the file manager in Session, while the other commands hand on the directory
// as given.
const char kUsage[] =
    "usage: pbdata dictionary DIR TEXTFILE        build CVIDX from the readable dictionary\n"
    "       pbdata create DIR NAME                create NAME empty from its CVIDX entry\n"
    "       pbdata load DIR NAME FILE [FORM]      add records from a file\n"
    "       pbdata dump DIR NAME [KEY] [FORM]     write the records (in record order, or by KEY)\n"
    "       pbdata check DIR [NAME]               compare index parts with data parts\n"
    "       pbdata rebuild DIR NAME               rebuild the index part from the data part\n"
    "FORM: named fields, one record per line (default for files with a record layout),\n"
    "      --escaped (one record per line as escaped bytes) or --raw (the bytes only).\n";

std::string Dir(const std::string& d) {
  // An empty directory stays empty, since adding the slash would turn it into the root.
  return d.empty() || d.back() == '/' ? d : d + "/";
}

// The file manager of the data directory, for its file names.
struct Session {
  explicit Session(const std::string& dir) : manager(Settings(dir)) {}
  // Static, because the constructor calls it to build the manager, before there is a complete
  // Session.
  static FileManagerSettings Settings(const std::string& dir) {
    FileManagerSettings s;
    s.dataPath = Dir(dir);
    return s;
  }
  FileManager manager;
};

bool ReadWhole(const std::string& path, std::string& out) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  // On failure out keeps its old content. Moving the text out leaves the optional itself filled,
  // so has_value below still tells whether the read worked.
  if (bytes) out = std::move(*bytes);
  return bytes.has_value();
}

int Dictionary(const std::string& dir, const std::string& textPath, std::ostream& out,
               std::ostream& err) {
  std::string text, why;
  // The text is read first, so an unreadable file ends the command before CreateDictionary is
  // called.
  if (!ReadWhole(textPath, text)) {
    err << "pbdata: cannot read " << textPath << "\n";
    return 1;
  }
  size_t added = 0;
  if (!CreateDictionary(dir, text, added, why)) {
    err << "pbdata: " << textPath << ": " << why << "\n";
    return 1;
  }
  out << added << " records added to CVIDX\n";
  return 0;
}

int Load(const std::string& dir, const std::string& name, const std::string& path,
         RecordTextForm form, std::ostream& out, std::ostream& err) {
  std::string content, why;
  // As in Dictionary, nothing is loaded when the file cannot be read. The count of added records
  // is printed only on success.
  if (!ReadWhole(path, content)) {
    err << "pbdata: cannot read " << path << "\n";
    return 1;
  }
  size_t added = 0;
  if (!LoadDataFile(dir, name, content, form, added, why)) {
    err << "pbdata: " << path << ": " << why << "\n";
    return 1;
  }
  out << added << " records added to " << name << "\n";
  return 0;
}

// Works in two steps: first the index part's own definition against the dictionary's, then the
// index entries against the records. Findings go to out, and failures to compare go to err.
int Check(Session& s, const std::string& dir, const std::string& name, std::ostream& out,
          std::ostream& err) {
  std::string dataPath, indexPath, why;
  s.manager.ResolveNames(name, dataPath, indexPath);
  // The index part must be this file's: its definition the dictionary's.
  IndexDefinitionBlock own{}, known{};
  IndexLayout ownLayout, knownLayout;
  // A mismatch is reported only if both definitions can be found and parsed. If one cannot, the
  // chain stops and the comparison below still runs, so a file without a dictionary entry can be
  // checked too.
  if (ReadIndexDefinition(indexPath, own, why) && LookUpIndexDefinition(Dir(dir), name, known) &&
      IndexLayout::Parse(own, ownLayout, why) && IndexLayout::Parse(known, knownLayout, why) &&
      !(ownLayout == knownLayout)) {
    out << name << ": the index part's definition is not the dictionary's (record length "
        << ownLayout.recordLength << ", the dictionary says " << knownLayout.recordLength
        << "); rebuild it\n";
    return 1;
  }
  CheckReport r;
  // False means that the comparison could not be made; differences that were found are in the
  // report instead.
  if (!CheckIndexPart(dataPath, indexPath, r, why)) {
    err << "pbdata: " << name << ": " << why << "\n";
    return 1;
  }
  out << name << ": " << r.slots << " record slots, " << r.records << " records; "
      << r.missingEntries << " missing and " << r.extraEntries << " extra index entries";
  if (r.sessionOpen) out << "; a session did not close";
  if (r.writtenBehind) out << "; records were written behind the index";
  if (r.unfinishedAppend) out << "; a load did not finish";
  if (r.DataShorterThanIndex()) {
    out << "; the data part is shorter than its index (the index had " << r.indexedSlots
        << " record slots)";
  }
  if (r.partialBytes > 0)
    out << "; the data part ends in a partial record of " << r.partialBytes << " bytes";
  if (!r.stampMatches) out << "; the data part changed since the last clean close";
  out << "\n";
  // A session left open, an unfinished load and a changed stamp are printed above but not tested
  // by name here. Stale entries, a short data part or a partial record make the exit code 1.
  return r.Agrees() && !r.writtenBehind && !r.DataShorterThanIndex() && r.partialBytes == 0 ? 0 : 1;
}

int Rebuild(Session& s, const std::string& dir, const std::string& name, std::ostream& out,
            std::ostream& err) {
  std::string dataPath, indexPath, why;
  s.manager.ResolveNames(name, dataPath, indexPath);
  RebuildReport r;
  // Lets the rebuild ask the dictionary for a definition. It holds dir and name by reference, so
  // it must not be kept beyond this call.
  const auto fromDictionary = [&](IndexDefinitionBlock& def) {
    return LookUpIndexDefinition(Dir(dir), name, def);
  };
  // Only kRebuilt goes on to the report; each other outcome prints its reason and ends with 1.
  switch (RebuildUnusedIndexPart(dataPath, indexPath, fromDictionary, r, why)) {
    case RebuildOutcome::kRebuilt:
      break;
    case RebuildOutcome::kInUse:
      err << "pbdata: " << name << " is in use\n";
      return 1;
    case RebuildOutcome::kNoDefinition:
      err << "pbdata: " << name << ": no index definition (" << why << ")\n";
      return 1;
    case RebuildOutcome::kFailed:
      err << "pbdata: " << name << ": " << why << "\n";
      return 1;
  }
  for (const std::string& line : RebuildNotices(name, r)) out << line << "\n";
  out << name << ": " << r.records << " records indexed of " << r.slots << " slots\n";
  // Records that repeat a unique key are listed by number for the user to look up, but the rebuild
  // still counts as done and returns 0.
  if (r.repeatedUnique > 0) {
    out << name << ": " << r.repeatedUnique << " records repeat a unique key:";
    for (uint32_t n : r.repeatedRecords) out << " " << n;
    out << "\n";
  }
  return 0;
}

// The FORM argument at a[i], if it is one.
bool FormArgument(const std::string& arg, RecordTextForm& form) {
  if (arg == "--raw") {
    form = RecordTextForm::kRaw;
  } else if (arg == "--escaped") {
    form = RecordTextForm::kEscaped;
  } else {
    // form is left alone for any other word, so the caller's default stays and the word can be
    // tried as something else.
    return false;
  }
  return true;
}

// Every keyed file of the directory: NAME.DAT with its NAME.IDX beside it.
std::vector<std::string> KeyedFiles(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a directory that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string file = entry.path().filename().string();
    const std::string upper = UpperAscii(file);
    // The length test drops a file named only ".DAT", which has no stem. The ending is compared in
    // capitals, so orders.dat counts as well.
    if (upper.size() <= 4 || !upper.ends_with(".DAT")) continue;
    // The stem keeps the file's own letter case for finding the index beside it, which matters
    // where file names are case-sensitive; only the returned name is in capitals.
    const std::string stem = file.substr(0, file.size() - 4);
    if (std::filesystem::exists(entry.path().parent_path() / (stem + ".IDX")) ||
        std::filesystem::exists(entry.path().parent_path() / (stem + ".idx"))) {
      names.push_back(UpperAscii(stem));
    }
  }
  // Directory order is not specified, so sorting keeps the output of a full check steady.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int RunCommand(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  const size_t n = a.size();
  // Every command needs at least its own name and a directory, and a[1] is read just below.
  if (n < 2) {
    err << kUsage;
    return 2;
  }
  const std::string& cmd = a[0];
  const std::string& dir = a[1];
  Session s(dir);
  std::string why;
  if (cmd == "dictionary" && n == 3) return Dictionary(dir, a[2], out, err);
  if (cmd == "create" && n == 3) {
    if (CreateDataFile(dir, a[2], why)) return 0;
    err << "pbdata: " << why << "\n";
    return 1;
  }
  RecordTextForm form = RecordTextForm::kNamed;
  // FormArgument sets form as part of the test. A fifth word that is no form makes the test fail,
  // and the command ends at the usage text.
  if (cmd == "load" && (n == 4 || (n == 5 && FormArgument(a[4], form)))) {
    return Load(dir, a[2], a[3], form, out, err);
  }
  if (cmd == "dump" && n >= 3 && n <= 5) {
    // Stands for no KEY given; a typed negative number is refused below, so the two cannot be
    // confused.
    int key = -1;
    for (size_t i = 3; i < n; ++i) {
      // KEY and FORM may come in either order: "2 --raw" and "--raw 2" mean the same. If two of a
      // kind are given, the last one counts.
      if (!FormArgument(a[i], form)) {
        char* end = nullptr;
        key = static_cast<int>(std::strtol(a[i].c_str(), &end, 10));
        // The whole word must be a number: "2x" stops at the x and is refused. The empty word
        // needs its own test, because strtol would leave end at its terminator and give 0.
        if (a[i].empty() || *end != 0 || key < 0) {
          err << kUsage;
          return 2;
        }
      }
    }
    if (DumpDataFile(dir, a[2], key, form, out, why)) return 0;
    err << "pbdata: " << why << "\n";
    return 1;
  }
  if (cmd == "check" && n == 3) return Check(s, dir, a[2], out, err);
  if (cmd == "check" && n == 2) {
    int rc = 0;
    // Every file is checked even after a difference; as Check returns 0 or 1, a single 1 stays in
    // the result.
    for (const std::string& name : KeyedFiles(dir)) rc |= Check(s, dir, name, out, err);
    return rc;
  }
  if (cmd == "rebuild" && n == 3) return Rebuild(s, dir, a[2], out, err);
  err << kUsage;
  return 2;
}

}  // namespace pb::pbdata
