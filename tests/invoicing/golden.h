// Expected outputs of the invoicing tests, in tests/golden/invoicing.
#pragma once

#include "support/golden.h"

namespace pb::test {

inline void ExpectGolden(const std::string& name, const std::string& actual) {
  ExpectGoldenFile("invoicing", name, actual);
}

}  // namespace pb::test
