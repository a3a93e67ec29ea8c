// pbdemogen: writes the demo agency's data files, or a larger agency of the
// same structure for benchmarks.
#include <iostream>

#include "demo_generator.h"

int main(int argc, char** argv) {
  return pb::demo::RunDemoGenerator(argc, argv, std::cout, std::cerr);
}
