// Expected outputs of the review tests, in tests/golden/review.
#pragma once

#include "support/golden.h"

namespace pb::test {

inline void ExpectGolden(const std::string& name, const std::string& actual) {
  ExpectGoldenFile("review", name, actual);
}

}  // namespace pb::test
