// The general rules of the OptionString (the block's reportOptions): how a
// program hands it back to the report-options program, and how a report run
// ends.
#pragma once

namespace pb {

class ProgramContext;
struct HandoverBlock;

// Character 255 in front of the options marks them as handed back for
// another run (next copy, Esc during a report, restart after a printer fault).
inline constexpr char kOptionsHandedBack = '\xFF';

void HandBackOptions(HandoverBlock& block);

// The end of a report run: deletes dataPath + "SORTKEY." + operatorCode
// (any failure of the deletion is ignored; nothing is deleted while the
// operator code is blank, since no sort-key file can belong to it) and
// clears reportOptions and extraOptions.
void ClearSortKeyFile(ProgramContext& ctx);

}  // namespace pb
