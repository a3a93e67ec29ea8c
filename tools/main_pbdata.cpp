// pbdata: loads, dumps, checks and rebuilds the keyed data files.
#include <iostream>

#include "pbdata/pbdata_commands.h"

int main(int argc, char** argv) {
  return pb::pbdata::RunCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                std::cerr);
}
