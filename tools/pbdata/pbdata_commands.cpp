// pbdata commands. Every file operation goes through the keyed file manager
// (or, for check and rebuild, the index builder under the file's presence
// lock), so the tool honours the same format and locks as the programs.
#include "pbdata_commands.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "data/index_definition.h"
#include "dictionary_text.h"
#include "platform/isam/file_manager.h"
#include "platform/isam/index_rebuild.h"
#include "record_text.h"

namespace pb::pbdata {

namespace {

const char kUsage[] =
    "usage: pbdata dictionary DIR TEXTFILE      build CVIDX from the readable dictionary\n"
    "       pbdata create DIR NAME              create NAME empty from its CVIDX entry\n"
    "       pbdata load DIR NAME FILE [--raw]   add records (text lines, or a raw file)\n"
    "       pbdata dump DIR NAME [KEY] [--raw]  write the records in key order\n"
    "       pbdata check DIR NAME               compare the index part with the data part\n"
    "       pbdata rebuild DIR NAME             rebuild the index part from the data part\n";

std::string Dir(const std::string& d) {
  return d.empty() || d.back() == '/' ? d : d + "/";
}

struct Session {
  explicit Session(const std::string& dir) : manager(Settings(dir)) { call.record = &buffer; }
  static FileManagerSettings Settings(const std::string& dir) {
    FileManagerSettings s;
    s.dataPath = Dir(dir);
    s.definitionSource = [d = Dir(dir)](const std::string& name, IndexDefinitionBlock& out) {
      return LookUpIndexDefinition(d, name, out);
    };
    return s;
  }
  bool Do(int16_t op, std::ostream& err, int16_t key = 0) {
    call.operation = op;
    call.keyNumber = key;
    manager.Call(call);
    if (call.errorCode != 0) {
      err << "pbdata: " << call.fileName << ": operation " << op << " failed with error "
          << call.errorCode << "\n";
      return false;
    }
    return true;
  }
  FileManager manager;
  FileManagerCall call;
  std::string buffer;
  IndexDefinitionBlock definition{};
};

bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

int Create(Session& s, const std::string& name, const IndexDefinitionBlock& def,
           std::ostream& err) {
  s.definition = def;
  s.call.fileName = name;
  s.call.indexDefinition = &s.definition;
  if (!s.Do(kCreateFile, err)) return 1;
  return 0;
}

int AddAll(Session& s, const std::vector<std::string>& records, std::ostream& out,
           std::ostream& err) {
  s.manager.AddRecords(s.call, records);
  if (s.call.errorCode != 0 || s.call.status != 0) {
    err << "pbdata: " << s.call.fileName << ": load refused (status " << s.call.status << ", error "
        << s.call.errorCode << ")";
    if (s.call.status == kStatusDuplicateKey)
      err << ": record " << s.call.recordCount << " repeats a unique key";
    err << "\n";
    return 1;
  }
  out << records.size() << " records added to " << s.call.fileName << "\n";
  return 0;
}

int Dictionary(const std::string& dir, const std::string& textPath, std::ostream& out,
               std::ostream& err) {
  std::string text, why;
  std::vector<std::string> records;
  if (!ReadWhole(textPath, text)) {
    err << "pbdata: cannot read " << textPath << "\n";
    return 1;
  }
  if (!DictionaryRecordsFromText(text, records, why)) {
    err << "pbdata: " << textPath << ": " << why << "\n";
    return 1;
  }
  IndexDefinitionBlock def{};
  IndexDefinitionFromEntry(DictionaryOfDictionary(), def);
  Session s(dir);
  if (Create(s, "CVIDX", def, err)) return 1;
  return AddAll(s, records, out, err);
}

int Load(Session& s, const std::string& name, const std::string& path, bool raw, std::ostream& out,
         std::ostream& err) {
  s.call.fileName = name;
  if (!s.Do(kOpen, err)) return 1;
  const size_t length = static_cast<size_t>(s.call.recordLength);
  std::string content;
  if (!ReadWhole(path, content)) {
    err << "pbdata: cannot read " << path << "\n";
    return 1;
  }
  std::vector<std::string> records;
  if (raw) {
    if (content.size() % length != 0) {
      err << "pbdata: " << path << ": size is not a multiple of " << length << "\n";
      return 1;
    }
    for (size_t at = 0; at < content.size(); at += length)
      records.push_back(content.substr(at, length));
  } else {
    std::istringstream in(content);
    std::string line, rec;
    int lineNumber = 0;
    while (std::getline(in, line)) {
      ++lineNumber;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      if (!UnescapeRecord(line, rec) || rec.size() > length) {
        err << "pbdata: " << path << ": line " << lineNumber << ": bad record\n";
        return 1;
      }
      rec.resize(length, ' ');
      records.push_back(rec);
    }
  }
  const int rc = AddAll(s, records, out, err);
  s.Do(kClose, err);
  return rc;
}

int Dump(Session& s, const std::string& name, int key, bool raw, std::ostream& out,
         std::ostream& err) {
  s.call.fileName = name;
  if (!s.Do(kOpen, err)) return 1;
  s.buffer.clear();
  bool ok = s.Do(kReadFirst, err, static_cast<int16_t>(key));
  while (ok && s.call.status == 0) {
    if (raw) {
      out << s.buffer;
    } else {
      out << EscapeRecord(s.buffer) << "\n";
    }
    ok = s.Do(kReadNext, err, static_cast<int16_t>(key));
  }
  s.Do(kClose, err);
  return ok ? 0 : 1;
}

int Check(Session& s, const std::string& name, std::ostream& out, std::ostream& err) {
  std::string dataPath, indexPath, why;
  s.manager.ResolveNames(name, dataPath, indexPath);
  CheckReport r;
  if (!CheckIndexPart(dataPath, indexPath, r, why)) {
    err << "pbdata: " << name << ": " << why << "\n";
    return 1;
  }
  out << name << ": " << r.slots << " record slots, " << r.records << " records; "
      << r.missingEntries << " missing and " << r.extraEntries << " extra index entries";
  if (r.sessionOpen) out << "; a session did not close";
  if (r.writtenBehind) out << "; records were written behind the index";
  if (!r.stampMatches) out << "; the data part changed since the last clean close";
  out << "\n";
  return r.Agrees() && !r.writtenBehind ? 0 : 1;
}

int Rebuild(Session& s, const std::string& dir, const std::string& name, std::ostream& out,
            std::ostream& err) {
  std::string dataPath, indexPath, why;
  s.manager.ResolveNames(name, dataPath, indexPath);
  RebuildReport r;
  const auto fromDictionary = [&](IndexDefinitionBlock& def) {
    return LookUpIndexDefinition(Dir(dir), name, def);
  };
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
  out << name << ": " << r.records << " records indexed of " << r.slots << " slots\n";
  if (r.repeatedUnique > 0) {
    out << name << ": " << r.repeatedUnique << " records repeat a unique key:";
    for (uint32_t n : r.repeatedRecords) out << " " << n;
    out << "\n";
  }
  return 0;
}

}  // namespace

int RunCommand(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  const size_t n = a.size();
  if (n < 3) {
    err << kUsage;
    return 2;
  }
  const std::string& cmd = a[0];
  const std::string& dir = a[1];
  Session s(dir);
  if (cmd == "dictionary" && n == 3) return Dictionary(dir, a[2], out, err);
  if (cmd == "create" && n == 3) {
    IndexDefinitionBlock def{};
    if (!LookUpIndexDefinition(Dir(dir), a[2], def)) {
      err << "pbdata: " << a[2] << ": no entry in CVIDX\n";
      return 1;
    }
    if (Create(s, a[2], def, err)) return 1;
    s.Do(kClose, err);
    return 0;
  }
  if (cmd == "load" && (n == 4 || (n == 5 && a[4] == "--raw"))) {
    return Load(s, a[2], a[3], n == 5, out, err);
  }
  if (cmd == "dump" && n >= 3 && n <= 5) {
    int key = 0;
    bool raw = false;
    for (size_t i = 3; i < n; ++i) {
      if (a[i] == "--raw") {
        raw = true;
      } else {
        key = std::atoi(a[i].c_str());
      }
    }
    return Dump(s, a[2], key, raw, out, err);
  }
  if (cmd == "check" && n == 3) return Check(s, a[2], out, err);
  if (cmd == "rebuild" && n == 3) return Rebuild(s, dir, a[2], out, err);
  err << kUsage;
  return 2;
}

}  // namespace pb::pbdata
