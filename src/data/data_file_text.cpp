// Loading and dumping keyed files as text, through the keyed file manager.
#include "data/data_file_text.h"

#include <ostream>
#include <unordered_map>

#include "data/dictionary_text.h"
#include "data/escaped_record_text.h"
#include "data/index_definition.h"
#include "data/layout_registry.h"
#include "data/record_text.h"
#include "platform/files/data_path.h"
#include "platform/isam/file_manager.h"
#include "platform/isam/index_layout.h"

namespace pb {

namespace {

// An empty directory stays empty, so that file names remain relative to the current directory;
// adding the slash would turn them into paths from the root. "demo" becomes "demo/".
std::string Dir(const std::string& d) {
  return d.empty() || d.back() == '/' ? d : d + "/";
}

// One file manager and one call over a data directory.
struct Session {
  // The call keeps a pointer to this object's own buffer, so a copied or moved Session would still
  // read and write the buffer of the old one.
  explicit Session(const std::string& dir) : manager(Settings(dir)) { call.record = &buffer; }
  static FileManagerSettings Settings(const std::string& dir) {
    FileManagerSettings s;
    s.dataPath = Dir(dir);
    // The directory is captured by value because the manager keeps these settings after the
    // argument's lifetime may have ended.
    s.definitionSource = [d = Dir(dir)](const std::string& name, IndexDefinitionBlock& out) {
      return LookUpIndexDefinition(d, name, out);
    };
    return s;
  }
  // False means a file-manager error only. A status such as "not found" or "end" still returns
  // true, so callers have to test call.status themselves.
  bool Do(int16_t op, std::string& why, int16_t key = 0) {
    call.operation = op;
    call.keyNumber = key;
    manager.Call(call);
    if (call.errorCode != 0) {
      why = call.fileName + ": operation " + std::to_string(op) + " failed with error " +
            std::to_string(call.errorCode);
      return false;
    }
    return true;
  }
  bool Create(const std::string& name, const IndexDefinitionBlock& def, std::string& why) {
    // The definition is copied into the session because the call holds a pointer to it, which must
    // stay valid after the caller's block is gone.
    definition = def;
    call.fileName = name;
    call.indexDefinition = &definition;
    return Do(kCreateFile, why);
  }
  bool AddAll(const std::vector<std::string>& records, std::string& why) {
    manager.AddRecords(call, records);
    // Unlike Do, this treats a status other than 0 as a failure too, since a refused load may show
    // in the status alone.
    if (call.errorCode == 0 && call.status == 0) return true;
    why = call.fileName + ": load refused (status " + std::to_string(call.status) + ", error " +
          std::to_string(call.errorCode) + ")";
    if (call.status == kStatusDuplicateKey) {
      why += ": record " + std::to_string(call.recordCount) + " repeats a unique key";
    }
    return false;
  }
  FileManager manager;
  FileManagerCall call;
  std::string buffer;
  IndexDefinitionBlock definition{};
};

// The match is exact: "deleted" and "@deleted" count, while a trailing blank or a capital letter
// makes it an ordinary record line.
bool IsDeletedLine(std::string_view line) {
  return line == kDeletedRecordLine || (line.size() == kDeletedRecordLine.size() + 1 &&
                                        line[0] == '@' && line.substr(1) == kDeletedRecordLine);
}

// An empty record counts as zero too, since no other byte is found in it.
bool IsZero(std::string_view record) {
  return record.find_first_not_of('\0') == std::string_view::npos;
}

// The lines a load refuses, each with its reason; the first 100 are named.
class RefusedLines {
 public:
  void Add(int line, const std::string& reason) {
    // The count goes on after the text stops growing, so Empty can tell how many were left out:
    // 103 refusals give 100 reasons and "and 3 more lines".
    if (count_++ < 100)
      text_ += (text_.empty() ? "" : "; ") + ("line " + std::to_string(line)) + ": " + reason;
  }
  // True when none was refused; otherwise false with the list in `why`.
  bool Empty(std::string& why) const {
    if (count_ == 0) return true;
    why = text_;
    if (count_ > 100) why += "; and " + std::to_string(count_ - 100) + " more lines";
    return false;
  }

 private:
  size_t count_ = 0;
  std::string text_;
};

// Names the lines whose unique key repeats an earlier line's or a record
// already in the file (read by key through the session's open call).
template <typename Session>
bool RefuseRepeatedKeys(Session& s, const IndexLayout& layout,
                        const std::vector<std::string>& records, const std::vector<int>& lines,
                        std::string& why) {
  // Only key 0 is compared here; if it allows duplicates, the whole check is skipped.
  if (!layout.IsUnique(0)) return true;
  RefusedLines refused;
  std::unordered_map<std::string, int> seen;
  std::string key, readWhy;
  for (size_t i = 0; i < records.size(); ++i) {
    // Deleted records all have the same zero bytes and would otherwise be reported as repeats of
    // each other.
    if (IsZero(records[i])) continue;
    // KeyText gets no length, so each record must already have the file's full record length, as
    // RecordsFromText leaves it.
    layout.KeyText(0, records[i].data(), key);
    auto [at, fresh] = seen.emplace(key, lines[i]);
    if (!fresh) {
      refused.Add(lines[i], "repeats the unique key of line " + std::to_string(at->second));
      continue;
    }
    // The read takes its key from this buffer and may overwrite it, so it works on a copy and the
    // record to be loaded stays as it is.
    s.buffer = records[i];
    // A file-manager error ends the check at once, and its message takes the place of the refusals
    // gathered so far.
    if (!s.Do(kReadByKey, readWhy)) {
      why = readWhy;
      return false;
    }
    // Status 0 means that the key was found, so the file already holds it.
    if (s.call.status == 0) {
      refused.Add(lines[i], "repeats the unique key of record " +
                                std::to_string(s.call.recordCount) + " in the file");
    }
  }
  return refused.Empty(why);
}

}  // namespace

const RecordLayout* LayoutForText(const std::string& fileName) {
  return LayoutForFile(fileName);
}

// Records are appended to what the vector holds, each exactly recordLength bytes long. In the line
// forms the good lines are appended even when the result is false, so the caller must then discard
// them.
bool RecordsFromText(const RecordLayout* layout, int recordLength, std::string_view text,
                     RecordTextForm form, std::vector<std::string>& records, std::string& why,
                     std::vector<int>* lines) {
  const size_t length = static_cast<size_t>(recordLength);
  if (form == RecordTextForm::kRaw) {
    // The zero test comes first because the remainder by 0 is undefined. With length 128, 256
    // bytes give two records and 300 are refused; empty text gives none and succeeds.
    if (length == 0 || text.size() % length != 0) {
      why = "size is not a multiple of " + std::to_string(length);
      return false;
    }
    for (size_t at = 0; at < text.size(); at += length) {
      records.emplace_back(text.substr(at, length));
      if (lines) lines->push_back(static_cast<int>(at / length) + 1);
    }
    return true;
  }
  // This also protects the parsing below: named form now implies a layout, so *layout is never a
  // null dereference.
  if (!layout) form = RecordTextForm::kEscaped;
  // Every bad line is named, not only the first.
  RefusedLines refused;
  size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its line end; start then moves past the text and the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    std::string record;
    // Tested ahead of both parsers, because the word is neither a named field line nor meant as
    // the bytes of a record.
    if (IsDeletedLine(line)) {
      record.assign(length, '\0');
    } else if (form == RecordTextForm::kNamed || (layout && line[0] == '@')) {
      if (line[0] == '@') line.remove_prefix(1);
      try {
        record = ParseRecord(*layout, line).bytes();
      } catch (const RecordTextError& e) {
        refused.Add(lineNumber, e.what());
        continue;
      }
    } else if (!UnescapeRecord(line, record)) {
      refused.Add(lineNumber, "bad record");
      continue;
    }
    // Excess bytes are accepted if they are all blanks: with length 10, a record of 12 bytes
    // ending in two blanks is cut to 10 below. Shorter records are filled up with blanks.
    if (record.size() > length && record.find_first_not_of(' ', length) != std::string::npos) {
      refused.Add(lineNumber, "longer than " + std::to_string(length));
      continue;
    }
    record.resize(length, ' ');
    records.push_back(std::move(record));
    if (lines) lines->push_back(lineNumber);
  }
  return refused.Empty(why);
}

std::string RecordToText(const RecordLayout* layout, std::string_view record, RecordTextForm form) {
  if (form == RecordTextForm::kRaw) return std::string(record);
  // Tested before the layout is used, so a deleted record gives the same line in both line forms.
  // Raw form has already returned its zero bytes.
  if (IsZero(record)) return std::string(kDeletedRecordLine);
  if (form == RecordTextForm::kNamed && layout) return DumpRecord(Record(*layout, record));
  std::string line = EscapeRecord(record);
  // A record that reads like a deleted-record line keeps its first byte escaped.
  if (line == kDeletedRecordLine) line = "\\x64" + line.substr(1);
  return line;
}

bool CreateDictionary(const std::string& dir, std::string_view dictionaryText, size_t& added,
                      std::string& why) {
  std::vector<std::string> records;
  if (!DictionaryRecordsFromText(std::string(dictionaryText), records, why)) return false;
  IndexDefinitionBlock def{};
  // The definition of CVIDX is built in code because the file cannot be looked up in itself before
  // it exists. The text is parsed before this, so bad text creates no file.
  IndexDefinitionFromEntry(DictionaryOfDictionary(), def);
  Session s(dir);
  if (!s.Create("CVIDX", def, why) || !s.AddAll(records, why)) return false;
  added = records.size();
  return s.Do(kClose, why);
}

bool CreateDataFile(const std::string& dir, const std::string& name, std::string& why) {
  IndexDefinitionBlock def{};
  // The entry is read from the CVIDX in the same directory, so CreateDictionary has to run first.
  if (!LookUpIndexDefinition(Dir(dir), name, def)) {
    why = name + ": no entry in CVIDX";
    return false;
  }
  Session s(dir);
  return s.Create(name, def, why) && s.Do(kClose, why);
}

bool LoadDataFile(const std::string& dir, const std::string& name, std::string_view text,
                  RecordTextForm form, size_t& added, std::string& why) {
  Session s(dir);
  s.call.fileName = name;
  if (!s.Do(kOpen, why)) return false;
  std::vector<std::string> records;
  std::vector<int> lines;
  IndexDefinitionBlock definition{};
  IndexLayout layout;
  std::string ignored;
  // Without a usable definition the check for repeated keys is skipped, and a repeat then shows
  // only when AddAll is refused.
  const bool haveLayout = LookUpIndexDefinition(Dir(dir), name, definition) &&
                          IndexLayout::Parse(definition, layout, ignored);
  // Both checks finish before AddAll, so a refused line leaves the file without new records. The
  // record length comes from the open call, which is why the file is opened first.
  if (!RecordsFromText(LayoutForText(name), s.call.recordLength, text, form, records, why,
                       &lines) ||
      (haveLayout && !RefuseRepeatedKeys(s, layout, records, lines, why))) {
    why = name + ": nothing loaded: " + why;
    // The close gets its own message string, so that a failing close cannot replace the reason for
    // the refusal.
    std::string closeWhy;
    s.Do(kClose, closeWhy);
    return false;
  }
  // Text without records is a success with nothing added, and AddAll is not called.
  const bool ok = records.empty() || s.AddAll(records, why);
  std::string closeWhy;
  s.Do(kClose, closeWhy);
  added = ok ? records.size() : 0;
  return ok;
}

bool DumpDataFile(const std::string& dir, const std::string& name, int key, RecordTextForm form,
                  std::ostream& out, std::string& why) {
  Session s(dir);
  s.call.fileName = name;
  if (!s.Do(kOpen, why)) return false;
  const RecordLayout* layout = LayoutForText(name);
  auto write = [&] {
    out << RecordToText(layout, s.buffer, form);
    if (form != RecordTextForm::kRaw) out << '\n';
  };
  bool ok = true;
  if (key < 0) {
    // Record numbers start at 1, and the first status other than 0 ends the dump. This read does
    // not go through Do, so its error is tested here.
    for (int32_t n = 1;; ++n) {
      s.manager.ReadRecordNumber(s.call, n);
      if (s.call.errorCode != 0) {
        why = name + ": reading record " + std::to_string(n) + " failed with error " +
              std::to_string(s.call.errorCode);
        ok = false;
      }
      if (!ok || s.call.status != 0) break;
      write();
    }
  } else {
    s.buffer.clear();
    ok = s.Do(kReadFirst, why, static_cast<int16_t>(key));
    // The end of the file arrives as a status, an error as ok == false. Records written before an
    // error remain in the output.
    while (ok && s.call.status == 0) {
      write();
      ok = s.Do(kReadNext, why, static_cast<int16_t>(key));
    }
  }
  std::string closeWhy;
  s.Do(kClose, closeWhy);
  return ok;
}

// The dictionary comes first because each later file is created from its entry there. The first
// failure stops the run and leaves the files made so far in place.
bool BuildDataDirectory(const std::string& dir, std::string_view dictionaryText,
                        const std::vector<DataFileText>& files, std::string& why) {
  size_t added = 0;
  if (!CreateDictionary(dir, dictionaryText, added, why)) return false;
  for (const DataFileText& file : files) {
    const std::string name = UpperAscii(file.name);
    // CVIDX is already filled at this point, and creating it again would empty it.
    if (name == "CVIDX") continue;
    if (!CreateDataFile(dir, name, why) ||
        !LoadDataFile(dir, name, file.text, RecordTextForm::kNamed, added, why)) {
      return false;
    }
  }
  return true;
}

}  // namespace pb
