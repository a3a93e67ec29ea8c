// Handing the option string back and ending a report run.
#include "frame/option_string.h"

#include "frame/dos_services.h"
#include "frame/money_text.h"
#include "frame/program_context.h"

namespace pb {

void HandBackOptions(HandoverBlock& block) {
  block.reportOptions.insert(block.reportOptions.begin(), kOptionsHandedBack);
}

void ClearSortKeyFile(ProgramContext& ctx) {
  if (!IsBlank(ctx.profile.operatorCode)) {
    DeleteDosFile(ctx.block.dataPath + "SORTKEY." + ctx.profile.operatorCode);
  }
  ctx.block.reportOptions.clear();
  ctx.block.extraOptions.clear();
}

}  // namespace pb
