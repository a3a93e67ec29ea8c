// Which operator a login account may work as.
//
// An operator section with an accounts line is kept to those accounts; one
// without it is open to every account. The suite configuration that names
// accounts decides who may work under which operator code, so it must not be
// writable by its group or by others: otherwise any operator could give
// themselves another's code.
#pragma once

#include <string>
#include <string_view>

#include "suite/suite_config.h"

namespace pb {

// The name of the login account the process runs as (its effective user).
std::string CurrentAccountName();

// With a code: that operator, refused when there is none or when it is not
// open to the account. Without: the first operator whose accounts name the
// account, else the first operator open to every account. Throws
// SuiteConfigError with the reason, naming the operator and the account.
const OperatorConfig& ChooseOperator(const SuiteConfig& config, std::string_view code,
                                     const std::string& account);

// Throws SuiteConfigError when the configuration names accounts and its file
// may be written by its group or by others.
void CheckConfigurationProtected(const SuiteConfig& config);

}  // namespace pb
