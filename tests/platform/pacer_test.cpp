// The pacer on a hand-driven clock: at most one action per interval, the
// first at once, and at once again after a reset.
#include "platform/terminal/pacer.h"

#include <gtest/gtest.h>

namespace pb {
namespace {

TEST(Pacer, LetsOneActionThroughPerInterval) {
  Pacer::TimePoint now{};
  Pacer pacer(50, [&] { return now; });
  EXPECT_TRUE(pacer.Due());  // the first at once
  int through = 0;
  for (int ms = 1; ms <= 1000; ++ms) {
    now = Pacer::TimePoint{} + std::chrono::milliseconds(ms);
    through += pacer.Due();
  }
  EXPECT_EQ(through, 20);  // at 50, 100, ... 1000 ms
  now += std::chrono::milliseconds(49);
  EXPECT_FALSE(pacer.Due());
  pacer.Reset();
  EXPECT_TRUE(pacer.Due());
  EXPECT_FALSE(pacer.Due());
}

}  // namespace
}  // namespace pb
