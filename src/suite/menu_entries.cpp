// The menu's table of entries and the block it hands to each.
#include "suite/menu_entries.h"

namespace pb {

namespace {

// An entry whose program runs with an option string, through KVOROPTS.
MenuEntry WithOptions(char key, std::string title, std::string program,
                      std::string menuChoice = "") {
  // The given program goes into optionsFor, not program: key '3' starts KVOROPTS while
  // TargetProgram yields KTBILLS.
  return {key,          std::move(title),     kOptionsProgram, std::move(program),
          kMenuRunMode, std::move(menuChoice)};
}

// An entry that starts its program directly.
MenuEntry Direct(char key, std::string title, std::string program,
                 std::string runMode = kMenuRunMode) {
  // The empty optionsFor is what marks a direct entry for TargetProgram and PrepareBlockForEntry.
  return {key, std::move(title), std::move(program), "", std::move(runMode), ""};
}

}  // namespace

// Built on the first call and never changed afterwards, so the pointers FindMenuEntry hands out
// stay valid while the program runs.
const std::vector<MenuEntry>& MenuEntries() {
  // One character of code 251 each. Key '4' carries it as the menu choice, key 'B' as the run
  // mode, which is all that tells 'B' from 'A' for KTASSENT.
  static const std::string kReprint(1, '\xFB');
  static const std::string kJobStatusUpdate(1, '\xFB');
  static const std::vector<MenuEntry> entries = {
      WithOptions('1', "Bill Clients and Print Invoices", "KTPRECHK"),
      WithOptions('2', "Print Preview Invoices", "KTPRECHK", "5"),
      WithOptions('3', "Print Production Billing Invoices", "KTBILLS"),
      WithOptions('4', "Reprint Invoices", "KTBILLS", kReprint),
      WithOptions('5', "Print Production Billing Worksheets", "KTDRAFTS"),
      WithOptions('6', "Print Production Job Summary Reports", "KTRECAP"),
      WithOptions('7', "Print Job Summary Reports with Costs", "KTRECAP", "5"),
      Direct('8', "Transfer Charges", "KTMOVE"),
      Direct('9', "Change Billing Status", "KTFLAGS"),
      Direct('A', "Approve Jobs for Billing", "KTASSENT"),
      Direct('B', "Update Job Status and Completion Date", "KTASSENT", kJobStatusUpdate),
      WithOptions('C', "Production Billing End of Month", "KTCLOSE"),
      WithOptions('D', "Print Employee Time by Job Report", "KTSTAFFJ"),
      WithOptions('E', "Print Employee Time By Date Report", "KTSTAFFD"),
      WithOptions('F', "Print Cancelled Billing List", "KTVOIDS"),
      WithOptions('G', "Print Data Entry Verification List", "KTLOGLST"),
      WithOptions('H', "Print Finished Services Report", "KTDONE"),
      WithOptions('I', "Print Billing On Hold Report", "KTPAUSED"),
      Direct('J', "Convert Billing Categories", "KTCLASS1"),
      Direct('K', "Production Billing File Verification", "KTVERIFY"),
      Direct('L', "View the Last Screen Report", "KVODISPL"),
      Direct('M', "Rebuild Data File Indexes", "KVOREIDX"),
  };
  return entries;
}

const MenuEntry* FindMenuEntry(char key) {
  // Table keys are digits and capitals, so 'b' becomes 'B' here; digits pass unchanged.
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  for (const MenuEntry& entry : MenuEntries()) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// Every field set here is overwritten even when the entry's value is empty; otherwise the
// character 251 of key '4' would still be in menuChoice when key '3' is chosen next.
void PrepareBlockForEntry(const MenuEntry& entry, HandoverBlock& block) {
  block.runMode = entry.runMode;
  block.callerProgram = kMenuName;
  block.programTitle = entry.title;
  block.programName = TargetProgram(entry);
  // Key '3' gives nextProgram KTBILLS, which KVOROPTS is to run. Key '8' has no optionsFor, so
  // nextProgram is CRVMENU and the options slot below becomes empty.
  block.nextProgram = entry.optionsFor.empty() ? kMenuName : entry.optionsFor;
  block.suite[kSlotOptionsProgram] = entry.optionsFor;
  // The slot keeps the table's key, so a choice typed as 'b' is stored as "B".
  block.suite[kSlotMenuState] = std::string(1, entry.key);
  block.menuChoice = entry.menuChoice;
  block.reportOptions.clear();
  block.extraOptions.clear();
  block.nextProgramFile.clear();
  block.fileNumberInUse.fill(0);
}

}  // namespace pb
