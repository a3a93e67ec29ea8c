// The operator of a login account, and the protection of the file that says.
#include "suite/operator_choice.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace pb {

std::string CurrentAccountName() {
  const uid_t uid = geteuid();
  // getpwuid_r puts the strings of the entry into this buffer, so pw_name must be copied into the
  // returned string before the buffer goes.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry also gives 0, but leaves found null; both tests are needed before
  // found is read.
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    return found->pw_name;
  }
  return std::to_string(uid);  // an account without a name is known by its number
}

// The result refers to an element of config.operators, so config must outlive it.
const OperatorConfig& ChooseOperator(const SuiteConfig& config, std::string_view code,
                                     const std::string& account) {
  if (!code.empty()) {
    const OperatorConfig* op = config.FindOperator(code);
    if (!op) throw SuiteConfigError("no operator \"" + std::string(code) + "\" in " + config.path);
    // A code given explicitly never falls back to another operator; it is accepted or it throws.
    if (!op->OpenTo(account)) {
      throw SuiteConfigError("operator " + op->code + " may not be used from the account " +
                             account + " (see its accounts line in " + config.path + ")");
    }
    return *op;
  }
  // Two passes let a section that names the account win over an open one listed before it. The
  // test for empty accounts keeps open sections out of this first pass.
  for (const OperatorConfig& op : config.operators) {
    if (!op.accounts.empty() && op.OpenTo(account)) return op;
  }
  for (const OperatorConfig& op : config.operators) {
    if (op.accounts.empty()) return op;
  }
  throw SuiteConfigError("no operator in " + config.path + " is open to the account " + account);
}

void CheckConfigurationProtected(const SuiteConfig& config) {
  if (!config.NamesAccounts()) return;
  struct stat st {};
  if (stat(config.path.c_str(), &st) != 0) {
    throw SuiteConfigError(config.path + ": " + std::strerror(errno));
  }
  // Mode 0664 is refused for its group write bit; 0644 passes.
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    throw SuiteConfigError(config.path +
                           " names the accounts of the operators but may be written by its "
                           "group or by others; only its owner may write it (chmod go-w)");
  }
}

}  // namespace pb
