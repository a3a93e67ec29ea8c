// Test-only program on the real terminal: draws a framed, coloured text,
// shows the cursor, waits for one key and writes its code to key.txt in the
// session directory, then ends (giving the terminal back).
#include <fstream>

#include "platform/process/environment.h"
#include "platform/process/session.h"

int main(int argc, char** argv) {
  auto env = pb::StartEnvironment(argc, argv);
  pb::VirtualScreen& s = env->screen;
  s.Clear(pb::Attribute(7, 0));
  s.Write(1, 1, "\xC9\xCD\xCD\xBB", pb::Attribute(15, 1));
  s.Write(2, 1,
          "\xBA"
          "PB\xBA",
          pb::Attribute(14, 4));
  s.Write(3, 1, "\xC8\xCD\xCD\xBC", pb::Attribute(15, 1));
  s.Write(25, 1, "Press a key", pb::Attribute(0, 7));
  s.Write(25, 80, "\xDB", pb::Attribute(12, 0));
  s.cursor() = {10, 20, true, 6, 7};
  const std::string key = env->keyboard->Read();
  std::string code;
  for (unsigned char c : key) code += (code.empty() ? "" : ",") + std::to_string(c);
  std::ofstream(pb::SessionFile(env->block.suite[pb::kSlotSessionDirectory], "key.txt"))
      << code << "\n";
  return 0;
}
