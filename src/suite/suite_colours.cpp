// The operator's colours as the stand-in screens' attributes.
#include "suite/suite_colours.h"

#include "frame/program_context.h"

namespace pb {

namespace {
uint8_t Of(const ColourPair& pair) {
  return Attribute(pair.foreground, pair.background);
}
}  // namespace

SuiteAttributes SuiteAttributesOf(const ProgramContext& ctx) {
  SuiteAttributes a;
  a.normal = Of(ctx.colours.normal);
  a.field = Of(ctx.colours.field);
  a.entry = Attribute(ctx.block.entryForeground, ctx.block.entryBackground);
  a.message = Of(ctx.colours.message);
  a.bar = Of(ctx.colours.prompt);
  return a;
}

}  // namespace pb
