// Which operator a login account gets, and the refusals that keep an operator
// code to its accounts.
#include "suite/operator_choice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/scratch_dir.h"

namespace pb {
namespace {

// Parses configurations from text, has ChooseOperator pick an operator for a code and an account,
// and runs CheckConfigurationProtected on a real file whose mode is changed. The first tests share
// this text, in which ADM is open to all, JCL belongs to jane and jcl2, and BOB to bob and jane.
// Since jane stands under two operators, the order of the sections matters when no code is given.
constexpr char kKept[] =
    "data-directory = data\n"
    "file-mode = 0640\n"
    "[operator ADM]\n"
    "name = Admin\n"
    "[operator JCL]\n"
    "accounts = jane   jcl2\n"
    "[operator BOB]\n"
    "accounts = bob jane\n";

TEST(OperatorChoice, ReadsAccountsAndFileMode) {
  const SuiteConfig c = ParseSuiteConfig(kKept, "/x/suite.conf");
  // The digits are read as octal, so 0640 gives 416 and not 640.
  EXPECT_EQ(c.fileMode, 0640u);
  EXPECT_TRUE(c.NamesAccounts());
  EXPECT_TRUE(c.operators[0].accounts.empty());
  // A run of blanks separates two names and yields no empty name between them.
  EXPECT_EQ(c.operators[1].accounts, (std::vector<std::string>{"jane", "jcl2"}));
  const SuiteConfig open = ParseSuiteConfig("data-directory = d\n[operator ADM]\n", "/x/s.conf");
  EXPECT_EQ(open.fileMode, 0660u);
  EXPECT_FALSE(open.NamesAccounts());
}

TEST(OperatorChoice, CodeOfAnotherAccountIsRefusedNamingOperatorAndAccount) {
  const SuiteConfig c = ParseSuiteConfig(kKept, "/x/suite.conf");
  const struct {
    const char* code;
    const char* account;
    const char* chosen;  // null: refused
  } cases[] = {
      {"JCL", "jane", "JCL"}, {"jcl", "jcl2", "JCL"}, {"JCL", "bob", nullptr},
      {"BOB", "jane", "BOB"}, {"ADM", "bob", "ADM"},  {"ADM", "anyone", "ADM"},
      {"", "jane", "JCL"},                            // the first operator whose accounts name it
      {"", "bob", "BOB"},     {"", "anyone", "ADM"},  // else the first open to all
  };
  for (const auto& c2 : cases) {
    if (c2.chosen) {
      // Codes match in either case, so "jcl" finds JCL. An operator without accounts, such as ADM,
      // accepts any account.
      EXPECT_EQ(ChooseOperator(c, c2.code, c2.account).code, c2.chosen)
          << c2.code << " " << c2.account;
      continue;
    }
    // The text of the refusal is checked too, so the exception is caught by hand. The words looked
    // for fit the only refused row, JCL with bob; another refused row would need its own.
    try {
      ChooseOperator(c, c2.code, c2.account);
      ADD_FAILURE() << c2.code << " " << c2.account;
    } catch (const SuiteConfigError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("operator JCL"), std::string::npos) << what;
      EXPECT_NE(what.find("account bob"), std::string::npos) << what;
    }
  }
  // Every operator kept to accounts, none of them this one's.
  const SuiteConfig kept =
      ParseSuiteConfig("data-directory = d\n[operator JCL]\naccounts = jane\n", "/x/s.conf");
  // The search for a listed account and the search for an open operator both come up empty, and
  // that must throw instead of falling back to the first operator.
  EXPECT_THROW(ChooseOperator(kept, "", "bob"), SuiteConfigError);
}

TEST(OperatorChoice, ConfigurationNamingAccountsMustBeWritableByItsOwnerOnly) {
  test::ScratchDir dir;
  const std::string path = dir.path() + "/suite.conf";
  std::ofstream(path) << kKept;
  const struct {
    mode_t mode;
    bool refused;
  } cases[] = {{0644, false}, {0600, false}, {0664, true}, {0646, true}, {0666, true}};
  // chmod sets each mode exactly, whatever the umask. Write permission for the group (020) or for
  // others (002) is enough to refuse: 0664 and 0646 each have one of them, 0644 has neither.
  for (const auto& c : cases) {
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const SuiteConfig config = LoadSuiteConfig(path);
    if (c.refused) {
      EXPECT_THROW(CheckConfigurationProtected(config), SuiteConfigError) << std::oct << c.mode;
    } else {
      EXPECT_NO_THROW(CheckConfigurationProtected(config)) << std::oct << c.mode;
    }
  }
  // Without accounts lines the file is read as before, whoever may write it.
  std::ofstream(path) << "data-directory = data\n[operator ADM]\n";
  // The table above refuses 0666. It passes here because no operator in the new text has accounts
  // to protect.
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  EXPECT_NO_THROW(CheckConfigurationProtected(LoadSuiteConfig(path)));
}

}  // namespace
}  // namespace pb
