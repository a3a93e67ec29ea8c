/*
 * Checks how configuration text becomes an installation with its operators, and how one operator
 * becomes a profile of fixed length. ParseSuiteConfig turns the text into a SuiteConfig,
 * FindOperator picks an entry from it, and BuildOperatorProfile lays that entry out byte by byte.
 * The first test and the position test share kConfig, so a value changed there has to be changed
 * in both. The refusal tests use texts and codes of their own.
 */
#include "suite/suite_config.h"

#include <gtest/gtest.h>

#include "platform/printer/printer_target.h"
#include "suite/operator_profile.h"

namespace pb {
namespace {

// In a raw string the backslashes reach the parser as typed, so \x0C arrives as four characters
// and the parser has to decode it. Lines above the first [operator] hold for the installation; its
// company and network are defaults that ABC inherits and X9Z overrides.
constexpr char kConfig[] = R"(# installation
data-directory = data
printer = |lp -d office
printer-error-text = Printer not ready
form-feed = \x0C
compressed-print = \x1B\x0F
normal-print = \x12\x00
receivables = yes
company = Default Company
network = yes

[operator abc]
name = Alice Baker
date-order = dmy
screen-colours = 14 1 9
field-colours = 15 4
list-keys = 60 61
pop-up-keys = 84 85
profile-number = 258
window-save-mode = 3
maintenance-flag = yes
month-end-mode = mid
estimating = yes
control-file-always = yes
system-code = PB

[operator X9Z]
company = Other Company
network = no
)";

TEST(SuiteConfig, ReadsInstallationAndOperatorsWithDefaults) {
  const SuiteConfig c = ParseSuiteConfig(kConfig, "/etc/pb/suite.conf");
  // The relative "data" is taken from the folder of the configuration file, not from the working
  // directory, and gets a closing slash.
  EXPECT_EQ(c.dataDirectory, "/etc/pb/data/");
  EXPECT_EQ(c.printerTarget, "|lp -d office");
  EXPECT_EQ(c.compressedPrintCode, "\x1B\x0F");
  // The length 2 is needed: built from the bare literal, the string would end before the zero
  // byte.
  EXPECT_EQ(c.normalPrintCode, std::string("\x12\0", 2));
  // kConfig sets neither billingFiles nor timeHistory, so these two show the defaults, one on and
  // one off.
  EXPECT_TRUE(c.billingFiles);
  EXPECT_TRUE(c.receivables);
  EXPECT_FALSE(c.timeHistory);
  ASSERT_EQ(c.operators.size(), 2u);
  const OperatorConfig* a = c.FindOperator("ABC");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, c.FindOperator("abc"));
  EXPECT_EQ(a->name, "Alice Baker");
  EXPECT_TRUE(a->network);  // the installation's default
  EXPECT_EQ(a->companyName, "Default Company");
  EXPECT_FALSE(a->monthDayYear);
  EXPECT_EQ(a->screen, (ColourPair{14, 1}));
  EXPECT_EQ(a->screenBorder, 9);
  const OperatorConfig& x = c.operators[1];
  EXPECT_EQ(x.code, "X9Z");
  EXPECT_FALSE(x.network);
  EXPECT_EQ(x.companyName, "Other Company");
  EXPECT_TRUE(x.monthDayYear);
  EXPECT_FALSE(c.FindOperator("ZZZ"));
}

TEST(SuiteConfig, RefusesWhatItCannotUseNamingTheLine) {
  const struct {
    std::string text;
    const char* where;
  } cases[] = {
      {"data-directory = d\n[operator AB]\n", ":2:"},
      {"data-directory = d\n[operator A/C]\n", ":2:"},
      {"data-directory = d\n[operator ..A]\n", ":2:"},
      {"data-directory = d\n[operator ABC]\n[operator abc]\n", ":3:"},
      {"data-directory = d\n[operator ABC]\nname = " + std::string(36, 'n') + "\n", ":3:"},
      {"data-directory = d\n[operator ABC]\nnormal-colours = 16 0\n", ":3:"},
      {"data-directory = d\n[operator ABC]\nnormal-colours = 7 8\n", ":3:"},
      {"data-directory = d\n[operator ABC]\nnormal-colours = 7\n", ":3:"},
      {"data-directory = d\n[operator ABC]\nnetwork = maybe\n", ":3:"},
      {"data-directory = d\n[operator ABC]\nprinter = x\n", ":3:"},
      {"data-directory = d\ncolour = 1\n[operator ABC]\n", ":2:"},
      {"data-directory = d\nform-feed = \\q\n[operator ABC]\n", ":2:"},
      {"data-directory = d\n[operator ABC]\nname = a\\x07b\n", ":3:"},
      {"data-directory = d\n", ":1:"},
      {"[operator ABC]\n", ":1:"},
      {"demo-data = d\n[operator ABC]\n", ":2:"},
      {"demo-dictionary = d.txt\n[operator ABC]\n", ":2:"},
      {"data-directory = d\nwhat\n[operator ABC]\n", ":2:"},
      {"data-directory = d\n[user ABC]\n", ":2:"},
      {"data-directory = d\nfile-mode = 0680\n[operator ABC]\n", ":2:"},
      {"data-directory = d\nfile-mode = 0440\n[operator ABC]\n", ":2:"},
      {"data-directory = d\nfile-mode = 10660\n[operator ABC]\n", ":2:"},
      {"data-directory = d\naccounts = jane\n[operator ABC]\n", ":2:"},
      {"data-directory = d\n[operator ABC]\naccounts =\n", ":3:"},
      {"data-directory = d\n[operator ABC]\naccounts = ja/ne\n", ":3:"},
  };
  for (const auto& c : cases) {
    try {
      ParseSuiteConfig(c.text, "/x/suite.conf");
      // Reached only when the text was accepted; without it such a case would pass unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const SuiteConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("/x/suite.conf") + c.where),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(SuiteConfig, DemoConfigurationLoads) {
  const SuiteConfig c = LoadSuiteConfig(std::string(PB_SOURCE_DIR) + "/demo/suite.conf");
  // With no operators the loop below would check nothing and still pass.
  ASSERT_FALSE(c.operators.empty());
  for (const OperatorConfig& op : c.operators) {
    EXPECT_EQ(BuildOperatorProfile(op).size(), kOperatorProfileLength);
  }
  // The printer layer reads the destination (a bare file name is none of its
  // forms and fails every printed run with error 64).
  const PrinterTarget printer = ParsePrinterTarget(c.printerTarget, "/demo/");
  EXPECT_EQ(printer.kind, PrinterTarget::Kind::kFile);
  EXPECT_EQ(printer.path, "/demo/LPT1.PRN");
  const std::string demo = std::string(PB_SOURCE_DIR) + "/demo/suite.conf";
  EXPECT_EQ(FindDefaultSuiteConfig(PB_BIN_DIR, PB_SOURCE_DIR), demo);
  // With an empty second argument the search still gets from src/suite to the demo file two levels
  // up; where nothing is found the result is an empty string.
  EXPECT_EQ(FindDefaultSuiteConfig(std::string(PB_SOURCE_DIR) + "/src/suite", ""), demo);
  EXPECT_EQ(FindDefaultSuiteConfig("/proc/self", ""), "");
}

TEST(OperatorProfile, EveryPositionHoldsItsValue) {
  const SuiteConfig c = ParseSuiteConfig(kConfig, "/etc/pb/suite.conf");
  const std::string p = BuildOperatorProfile(*c.FindOperator("ABC"));
  ASSERT_EQ(p.size(), 301u);
  // `at` counts positions from 1, while substr counts from 0: substr(129, 30) covers positions
  // 130-159. The cast keeps bytes above 127 from comparing as negative.
  auto at = [&](size_t pos) { return static_cast<unsigned char>(p[pos - 1]); };
  EXPECT_EQ(at(1), 1);
  EXPECT_EQ(p.substr(1, 3), "ABC");
  EXPECT_EQ(p.substr(4, 35), "Alice Baker" + std::string(24, ' '));
  EXPECT_EQ(p.substr(39, 22), std::string(22, ' '));                   // 40-61 unused
  // From kConfig come 14 1 at 62-63, the border 9 at 66 and the field colours 15 4 at 69-70; the
  // other eight values have no setting there.
  const int colours[] = {14, 1, 15, 3, 9, 7, 0, 15, 4, 14, 4, 15, 0};  // positions 62-74
  for (int i = 0; i < 13; ++i) EXPECT_EQ(at(62 + i), colours[i]) << 62 + i;
  EXPECT_EQ(at(106), 0);  // day/month/year
  EXPECT_EQ(p.substr(129, 30), "Default Company" + std::string(15, ' '));
  EXPECT_EQ(p.substr(159, 2), "21");  // mid-month, control file always
  EXPECT_EQ(at(165), '1');
  // The two list keys are not neighbours: 60 stands before the pop-up keys 84 and 85, and 61 after
  // them.
  EXPECT_EQ(at(174), 60);
  EXPECT_EQ(at(175), 84);
  EXPECT_EQ(at(176), 85);
  EXPECT_EQ(at(177), 61);
  EXPECT_EQ(at(180), 'X');
  EXPECT_EQ(at(181), '3');
  // 258 = 1 * 256 + 2, hence 2 and then 1.
  EXPECT_EQ(at(183), 2);  // 258, low byte first
  EXPECT_EQ(at(184), 1);
  EXPECT_EQ(p.substr(297, 4), "PB  ");

  // X9Z leaves nearly everything unset, so its profile shows the defaults. The indexes into q
  // count from 0: q[105] is position 106.
  const std::string q = BuildOperatorProfile(c.operators[1]);
  EXPECT_EQ(q[0], '\0');
  EXPECT_EQ(static_cast<unsigned char>(q[105]), 1);  // month/day/year
  EXPECT_EQ(q.substr(159, 2), "10");
  EXPECT_EQ(q[179], ' ');
  EXPECT_EQ(q.substr(297, 2), "  ");
}

TEST(OperatorProfile, RefusesAnOperatorCodeThatIsNotThreeLettersOrDigits) {
  OperatorConfig op;
  // These codes never pass through the parser, so BuildOperatorProfile has to check them itself.
  // The last one has the right length but holds bytes outside ASCII.
  for (const char* bad : {"", "AB", "ABCD", "A.B", "A/B", "A B", "\xC4\xC4\xC4"}) {
    op.code = bad;
    EXPECT_THROW(BuildOperatorProfile(op), SuiteConfigError) << bad;
  }
  op.code = "A1z";
  EXPECT_NO_THROW(BuildOperatorProfile(op));
}

}  // namespace
}  // namespace pb
