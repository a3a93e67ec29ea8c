// SuiteConfig: the installation's settings that the launcher hands to the
// suite (data directory, operators and their profiles, installed modules,
// printer codes and destination).
//
// The file is plain text, one "key = value" per line; '#' starts a comment
// line. Lines before the first section are the installation's settings; a
// line "[operator CODE]" starts the settings of one operator. An operator
// setting given in the installation part is the default of every operator.
// Values may hold the escapes \xNN, \t and \\ (printer codes need them);
// blanks around a value are dropped. A relative data-directory is taken from
// the directory of the configuration file; the printer destination is passed
// on as written (the printer layer reads it).
//
// Installation settings: data-directory, printer, printer-error-text,
// form-feed, compressed-print, normal-print, and the module flags
// billing-files, profit-reporting, ledger-interface, receivables,
// time-history (yes/no), file-mode (the octal permission bits of the files
// the system creates in the data directory, default 0660). demo-data (a folder of NAME.txt files in
// the named-field text form of data_file_text.h) and demo-dictionary (the readable index
// dictionary) describe the demo company: without a data-directory the launcher builds its data
// directory from them at the first start (see demo_data.h); one of the two ways must be given.
// Operator settings: name, network (yes/no), date-order (mdy/dmy), company,
// system-code, screen-colours (foreground background border),
// window-colours, normal-colours, field-colours, message-colours,
// prompt-colours, entry-colours (foreground background), cursor-lines
// (start stop), estimating, control-file-always (yes/no), month-end-mode
// (end/mid), list-keys, pop-up-keys (two key codes each, 0-255),
// maintenance-flag (yes/no), window-save-mode (1/2/3), profile-number, and,
// in an operator's own section only, accounts (the login account names that
// may work as that operator; without it every account may).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

struct ColourPair {
  int foreground = 7;
  int background = 0;
  bool operator==(const ColourPair&) const = default;
};

struct OperatorConfig {
  std::string code;  // three upper-case letters or digits
  std::string name;
  bool network = false;
  bool monthDayYear = true;
  std::string companyName;
  std::string systemCode;
  ColourPair screen{15, 1};
  int screenBorder = 1;
  ColourPair window{15, 3};
  ColourPair normal{7, 0};
  ColourPair field{0, 7};
  ColourPair message{14, 4};
  ColourPair prompt{15, 0};
  ColourPair entry{0, 7};
  int cursorStartLine = 6;
  int cursorStopLine = 7;
  bool estimating = false;
  bool controlFileAlways = false;
  bool midMonthClose = false;
  int listKey1 = 0, listKey2 = 0, popUpKey1 = 0, popUpKey2 = 0;
  bool maintenanceFlag = false;
  char windowSaveMode = ' ';
  int profileNumber = 0;
  std::vector<std::string> accounts;  // empty: open to every account

  bool OpenTo(std::string_view account) const;
};

struct SuiteConfig {
  std::string path;            // the configuration file, absolute
  std::string dataDirectory;   // absolute, ending in '/'; empty: the demo data directory
  std::string demoData;        // absolute folder of the demo text files, ending in '/'
  std::string demoDictionary;  // absolute path of the demo index dictionary text
  std::string printerTarget;
  std::string printerErrorText;
  std::string formFeedCode = "\x0C";
  std::string compressedPrintCode = "\x0F";
  std::string normalPrintCode = "\x12";
  bool billingFiles = true;
  bool profitReporting = false;
  bool ledgerInterface = false;
  bool receivables = false;
  bool timeHistory = false;
  unsigned fileMode = 0660;  // see data_file_mode.h
  std::vector<OperatorConfig> operators;

  // True when some operator is kept to named accounts.
  bool NamesAccounts() const;

  // The operator with this code (any case); null when there is none.
  const OperatorConfig* FindOperator(std::string_view code) const;
};

class SuiteConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True for three characters, each a letter or a digit.
bool IsOperatorCode(std::string_view code);

// Parses the text of a configuration file found at path (relative paths in it
// are taken from path's directory). Throws SuiteConfigError naming the line.
SuiteConfig ParseSuiteConfig(std::string_view text, const std::string& path);

// Reads and parses the file. Throws SuiteConfigError.
SuiteConfig LoadSuiteConfig(const std::string& path);

// The configuration the launcher uses when none is named: demo/suite.conf
// found upward from exeDir (an installed tree), else in sourceDir (the tree
// the build came from); "" when there is none.
std::string FindDefaultSuiteConfig(const std::string& exeDir, const std::string& sourceDir);

}  // namespace pb
