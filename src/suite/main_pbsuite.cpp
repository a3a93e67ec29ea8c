// pbsuite: the launcher that signs an operator on and starts the menu.
#include "suite/launcher.h"

int main(int argc, char** argv) {
  return pb::RunLauncher(argc, argv, PB_SOURCE_DIR);
}
