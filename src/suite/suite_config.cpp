// Reading the suite configuration file.
#include "suite/suite_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>

#include "frame/string_helpers.h"
#include "platform/files/data_file_mode.h"
#include "platform/files/data_path.h"
#include "platform/process/block_file.h"
#include "platform/process/session.h"

namespace pb {
namespace {

// Turns the configuration text into a SuiteConfig in two passes. The first walks the lines, stores
// installation settings at once and only collects operator settings with their line numbers. The
// second builds each operator by sending the collected defaults and then its own settings through
// a table of setters. Parser converts the values and carries the path and current line number for
// error messages, so SetLine has to run before a value is converted.
class Parser {
 public:
  Parser(const std::string& path) : path_(path) {}

  // Callers rely on this never returning: Flag, for one, has no return after its last Fail.
  [[noreturn]] void Fail(const std::string& what) const {
    throw SuiteConfigError(path_ + ":" + std::to_string(line_) + ": " + what);
  }
  void SetLine(int line) { line_ = line; }

  // Works in one pass from left to right and never reads its own output again, so an escaped
  // backslash followed by t stays a backslash and a t.
  std::string Unescape(std::string_view v) const {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i] != '\\') {
        out += v[i];
        continue;
      }
      if (i + 1 >= v.size()) Fail("a '\\' ends the value");
      const char c = v[++i];
      if (c == '\\') {
        out += '\\';
      } else if (c == 't') {
        out += '\t';
      } else if (c == 'x' && i + 2 < v.size() &&
                 std::isxdigit(static_cast<unsigned char>(v[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(v[i + 2]))) {
        // i stands on the x, so the digits are at i + 1 and i + 2: \x0F gives the single byte 15.
        // Both were checked as hex digits, so stoi cannot throw here.
        out += static_cast<char>(std::stoi(std::string(v.substr(i + 1, 2)), nullptr, 16));
        // Leaves i on the second digit; the loop's own ++i then moves past it.
        i += 2;
      } else {
        Fail("unknown escape \\" + std::string(1, c));
      }
    }
    return out;
  }

  // Case matters: "Yes" is refused, not taken as yes.
  bool Flag(const std::string& v) const {
    if (v == "yes" || v == "1" || v == "true") return true;
    if (v == "no" || v == "0" || v == "false") return false;
    Fail("\"" + v + "\" is not yes or no");
  }

  // Reads exactly count numbers separated by blanks, each from lo to hi. An empty value yields no
  // numbers and fails at the count check.
  std::vector<int> Numbers(const std::string& v, size_t count, int lo, int hi) const {
    std::vector<int> out;
    const char* p = v.data();
    const char* end = v.data() + v.size();
    while (p < end) {
      while (p < end && *p == ' ') ++p;
      if (p == end) break;
      int n = 0;
      auto [q, ec] = std::from_chars(p, end, n);
      // from_chars stops at the first character that is not part of the number, so "7,0" would
      // read as 7 without the test of *q. A number too large for int comes back as an error in ec.
      if (ec != std::errc() || (q < end && *q != ' ') || n < lo || n > hi) {
        Fail("\"" + v + "\" must be " + std::to_string(count) + " number(s) from " +
             std::to_string(lo) + " to " + std::to_string(hi));
      }
      out.push_back(n);
      p = q;
    }
    if (out.size() != count) {
      Fail("\"" + v + "\" must be " + std::to_string(count) + " number(s)");
    }
    return out;
  }

  // Foreground comes first: "15 1" gives foreground 15 on background 1, while "1 15" is refused.
  ColourPair Colours(const std::string& v) const {
    auto n = Numbers(v, 2, 0, 15);
    if (n[1] > 7) Fail("a background colour runs from 0 to 7");
    return {n[0], n[1]};
  }

  // A text of printable characters (32-255) of at most max bytes.
  std::string Text(const std::string& v, size_t max) const {
    // The value has been through Unescape by now, so the limit counts resulting bytes: \x41 counts
    // as one, not four.
    if (v.size() > max) Fail("\"" + v + "\" is longer than " + std::to_string(max) + " characters");
    // The bytes must be unsigned: where char is signed, 128 to 255 would be negative and fail the
    // test for less than 32.
    for (unsigned char c : v) {
      if (c < 32 || c == 127) Fail("control characters are not allowed here");
    }
    return v;
  }

 private:
  std::string path_;
  int line_ = 0;
};

using Setter = std::function<void(OperatorConfig&, const std::string&, const Parser&)>;

// The table serves twice: ParseSuiteConfig asks it whether a key is an operator setting, and later
// calls the setter found there. A new operator setting therefore needs only an entry here. It is
// built once, at the first call.
const std::map<std::string, Setter>& OperatorSetters() {
  static const std::map<std::string, Setter> setters = {
      {"name",
       [](OperatorConfig& o, const std::string& v, const Parser& p) { o.name = p.Text(v, 35); }},
      {"network",
       [](OperatorConfig& o, const std::string& v, const Parser& p) { o.network = p.Flag(v); }},
      {"date-order",
       [](OperatorConfig& o, const std::string& v, const Parser& p) {
         if (v != "mdy" && v != "dmy") p.Fail("date-order is mdy or dmy");
         o.monthDayYear = v == "mdy";
       }},
      {"company", [](OperatorConfig& o, const std::string& v,
                     const Parser& p) { o.companyName = p.Text(v, 30); }},
      {"system-code", [](OperatorConfig& o, const std::string& v,
                         const Parser& p) { o.systemCode = p.Text(v, 2); }},
      {"screen-colours",
       [](OperatorConfig& o, const std::string& v, const Parser& p) {
         // Not read through Colours, which insists on two numbers; the third one here is the
         // border, which may run up to 15.
         auto n = p.Numbers(v, 3, 0, 15);
         if (n[1] > 7) p.Fail("a background colour runs from 0 to 7");
         o.screen = {n[0], n[1]};
         o.screenBorder = n[2];
       }},
      {"window-colours",
       [](OperatorConfig& o, const std::string& v, const Parser& p) { o.window = p.Colours(v); }},
      {"normal-colours",
       [](OperatorConfig& o, const std::string& v, const Parser& p) { o.normal = p.Colours(v); }},
      {"field-colours",
       [](OperatorConfig& o, const std::string& v, const Parser& p) { o.field = p.Colours(v); }},
      {"message-colours",
       [](OperatorConfig& o, const std::string& v, const Parser& p) { o.message = p.Colours(v); }},
      {"prompt-colours",
       [](OperatorConfig& o, const std::string& v, const Parser& p) { o.prompt = p.Colours(v); }},
      {"entry-colours",
       [](OperatorConfig& o, const std::string& v, const Parser& p) { o.entry = p.Colours(v); }},
      {"cursor-lines",
       [](OperatorConfig& o, const std::string& v, const Parser& p) {
         auto n = p.Numbers(v, 2, 0, 15);
         o.cursorStartLine = n[0];
         o.cursorStopLine = n[1];
       }},
      {"estimating",
       [](OperatorConfig& o, const std::string& v, const Parser& p) { o.estimating = p.Flag(v); }},
      {"control-file-always", [](OperatorConfig& o, const std::string& v,
                                 const Parser& p) { o.controlFileAlways = p.Flag(v); }},
      {"month-end-mode",
       [](OperatorConfig& o, const std::string& v, const Parser& p) {
         if (v != "end" && v != "mid") p.Fail("month-end-mode is end or mid");
         o.midMonthClose = v == "mid";
       }},
      {"list-keys",
       [](OperatorConfig& o, const std::string& v, const Parser& p) {
         auto n = p.Numbers(v, 2, 0, 255);
         o.listKey1 = n[0];
         o.listKey2 = n[1];
       }},
      {"pop-up-keys",
       [](OperatorConfig& o, const std::string& v, const Parser& p) {
         auto n = p.Numbers(v, 2, 0, 255);
         o.popUpKey1 = n[0];
         o.popUpKey2 = n[1];
       }},
      {"maintenance-flag", [](OperatorConfig& o, const std::string& v,
                              const Parser& p) { o.maintenanceFlag = p.Flag(v); }},
      {"window-save-mode",
       [](OperatorConfig& o, const std::string& v, const Parser& p) {
         if (v != "1" && v != "2" && v != "3") p.Fail("window-save-mode is 1, 2 or 3");
         // Keeps the character, so mode 2 is stored as '2' and not as the number 2.
         o.windowSaveMode = v[0];
       }},
      {"accounts",
       [](OperatorConfig& o, const std::string& v, const Parser& p) {
         // Each accounts line replaces the list, so when an operator has two of them the later one
         // counts.
         o.accounts.clear();
         size_t b = 0;
         while (b < v.size()) {
           // min turns "not found" into the end of the value. For "u1 u2" the names span 0 to 2
           // and 3 to 5, then b becomes 6 and the loop ends.
           const size_t e = std::min(v.find_first_of(" \t", b), v.size());
           // Two separators in a row give e equal to b; no empty name is stored.
           if (e > b) {
             const std::string name = v.substr(b, e - b);
             if (!IsSafeFileName(name)) p.Fail("\"" + name + "\" is not an account name");
             o.accounts.push_back(name);
           }
           b = e + 1;
         }
         // OpenTo reads an empty list as open to every account, so an accounts line without names
         // must fail instead of lifting the restriction.
         if (o.accounts.empty()) p.Fail("accounts names at least one login account");
       }},
      {"profile-number",
       [](OperatorConfig& o, const std::string& v, const Parser& p) {
         o.profileNumber = p.Numbers(v, 1, -32768, 32767)[0];
       }},
  };
  return setters;
}

// Keeps an absolute dir and joins a relative one to base, then makes sure of the closing slash:
// "data" with base "/srv/x" gives "/srv/x/data/". Parts such as ".." are not resolved.
std::string AbsoluteDirectory(const std::string& dir, const std::string& base) {
  std::string d = dir.empty() || dir[0] == '/' ? dir : base + "/" + dir;
  if (d.empty() || d.back() != '/') d += '/';
  return d;
}

}  // namespace

bool IsOperatorCode(std::string_view code) {
  if (code.size() != 3) return false;
  for (char c : code) {
    // The cast matters because isalnum is undefined for negative values other than EOF.
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Names are compared exactly, upper and lower case included.
bool OperatorConfig::OpenTo(std::string_view account) const {
  if (accounts.empty()) return true;
  for (const std::string& a : accounts) {
    if (a == account) return true;
  }
  return false;
}

bool SuiteConfig::NamesAccounts() const {
  for (const OperatorConfig& o : operators) {
    if (!o.accounts.empty()) return true;
  }
  return false;
}

// Only the wanted code is converted here; this works because ParseSuiteConfig stores codes in
// upper case. The pointer leads into operators, so it lasts only as long as that vector is neither
// changed nor destroyed.
const OperatorConfig* SuiteConfig::FindOperator(std::string_view code) const {
  const std::string wanted = UpperAscii(code);
  for (const OperatorConfig& o : operators) {
    if (o.code == wanted) return &o;
  }
  return nullptr;
}

// The current section is the last entry of pending; while pending is empty, the lines belong to
// the installation. A setting given twice in the same place takes the later value.
SuiteConfig ParseSuiteConfig(std::string_view text, const std::string& path) {
  SuiteConfig config;
  config.path = path;
  Parser p(path);
  // Operator settings are replayed: defaults first, then each operator's own.
  using Lines = std::vector<std::pair<int, std::pair<std::string, std::string>>>;
  // Holds the settings as unescaped text; they are converted only when the operators are built.
  struct Pending {
    std::string code;
    Lines settings;
  };
  std::vector<Pending> pending;
  std::string dataDirectory;
  bool haveData = false;
  int lineNo = 0;
  Lines defaultLines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its newline.
    if (end == std::string_view::npos) end = text.size();
    const std::string line = TrimWhiteSpace(text.substr(start, end - start));
    start = end + 1;
    // Blank and comment lines are counted too, so the number agrees with what an editor shows.
    p.SetLine(++lineNo);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[') {
      // "[operator " is 10 characters long. With the closing bracket the line has at least 11, so
      // size - 11 below cannot go under zero; "[operator ABC]" has 14, which leaves the 3 of the
      // code.
      if (line.back() != ']' || line.compare(0, 10, "[operator ") != 0) {
        p.Fail("a section is \"[operator CODE]\"");
      }
      const std::string code = TrimWhiteSpace(std::string_view(line).substr(10, line.size() - 11));
      if (!IsOperatorCode(code)) {
        p.Fail("the operator code \"" + code + "\" is not three letters or digits");
      }
      for (const Pending& o : pending) {
        // Compared in upper case, so abc and ABC count as the same operator.
        if (o.code == UpperAscii(code)) p.Fail("operator " + code + " is given twice");
      }
      pending.push_back({UpperAscii(code), {}});
      continue;
    }
    // Only the first '=' divides the line, so a value may itself contain one.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) p.Fail("expected \"key = value\"");
    const std::string key = TrimWhiteSpace(std::string_view(line).substr(0, eq));
    // Trimming comes before unescaping, so a blank or tab written as an escape at either end of a
    // value is kept.
    const std::string value = p.Unescape(TrimWhiteSpace(std::string_view(line).substr(eq + 1)));
    if (key == "accounts" && pending.empty()) {
      p.Fail("accounts belongs in an [operator CODE] section");
    }
    // The line number is stored with the setting because a bad value is noticed only in the second
    // pass.
    if (OperatorSetters().count(key)) {
      (pending.empty() ? defaultLines : pending.back().settings).push_back({lineNo, {key, value}});
      continue;
    }
    // Once a section has begun there is no way back to the installation part, so its settings must
    // stand above the first section.
    if (!pending.empty()) p.Fail("\"" + key + "\" is not an operator setting");
    if (key == "data-directory") {
      dataDirectory = value;
      haveData = true;
    } else if (key == "printer") {
      config.printerTarget = value;
    } else if (key == "printer-error-text") {
      config.printerErrorText = p.Text(value, 79);
    } else if (key == "form-feed") {
      config.formFeedCode = value;
    } else if (key == "compressed-print") {
      config.compressedPrintCode = value;
    } else if (key == "normal-print") {
      config.normalPrintCode = value;
    } else if (key == "billing-files") {
      config.billingFiles = p.Flag(value);
    } else if (key == "profit-reporting") {
      config.profitReporting = p.Flag(value);
    } else if (key == "ledger-interface") {
      config.ledgerInterface = p.Flag(value);
    } else if (key == "receivables") {
      config.receivables = p.Flag(value);
    } else if (key == "time-history") {
      config.timeHistory = p.Flag(value);
    } else if (key == "file-mode") {
      auto mode = ParseFileModeText(value);
      if (!mode)
        p.Fail("file-mode is octal permission bits with read and write for the owner, as 0660");
      config.fileMode = *mode;
    } else if (key == "demo-data") {
      config.demoData = AbsoluteDirectory(value, DirectoryOf(path));
    } else if (key == "demo-dictionary") {
      config.demoDictionary = AbsoluteDirectory(value, DirectoryOf(path));
      // This setting names a file, but AbsoluteDirectory ends its result in a slash, which is
      // taken off again.
      if (!config.demoDictionary.empty() && config.demoDictionary.back() == '/') {
        config.demoDictionary.pop_back();
      }
    } else {
      p.Fail("unknown setting \"" + key + "\"");
    }
  }
  p.SetLine(lineNo);
  // Without a data-directory both demo settings are needed; one alone is not enough.
  if (!haveData && (config.demoData.empty() || config.demoDictionary.empty())) {
    p.Fail("no data-directory (nor demo-data and demo-dictionary)");
  }
  if (pending.empty()) p.Fail("no [operator CODE] section");
  if (haveData) config.dataDirectory = AbsoluteDirectory(dataDirectory, DirectoryOf(path));
  for (const Pending& o : pending) {
    OperatorConfig op;
    op.code = o.code;
    const Lines* both[] = {&defaultLines, &o.settings};
    for (const Lines* lines : both) {
      for (const auto& [n, kv] : *lines) {
        // Goes back to the line the setting came from, so a bad default is reported where it
        // stands and not at the end of the file.
        p.SetLine(n);
        // at cannot fail: only keys found in the table were collected.
        OperatorSetters().at(kv.first)(op, kv.second, p);
      }
    }
    config.operators.push_back(std::move(op));
  }
  return config;
}

SuiteConfig LoadSuiteConfig(const std::string& path) {
  std::string full = path;
  // The path is made absolute first, because relative directories in the file are resolved against
  // it. If getcwd fails, it stays as given.
  if (!full.empty() && full[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) full = std::string(cwd) + "/" + full;
  }
  auto text = ReadWholeFile(full);
  if (!text) throw SuiteConfigError(path + ": cannot read the suite configuration");
  return ParseSuiteConfig(*text, full);
}

std::string FindDefaultSuiteConfig(const std::string& exeDir, const std::string& sourceDir) {
  auto found = [](const std::string& dir) {
    const std::string candidate = dir + "/demo/suite.conf";
    struct stat st {};
    // Only a regular file counts, so a directory of that name is passed over; stat follows
    // symbolic links.
    return stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? candidate : std::string();
  };
  std::string dir = exeDir;
  // Tries at most four directories: exeDir, then up to three reached through DirectoryOf.
  for (int up = 0; up < 4 && !dir.empty(); ++up) {
    if (std::string c = found(dir); !c.empty()) return c;
    if (dir == "/" || dir == ".") break;
    dir = DirectoryOf(dir);
  }
  return sourceDir.empty() ? "" : found(sourceDir);
}

}  // namespace pb
