#include "platform/system_clock.h"

#include <gtest/gtest.h>
#include <time.h>

namespace {

// The key wait sleeps MillisecondsToNextSecond and then draws the clock: by then the time
// of day must already show the new second, or the clock runs a second late.
TEST(SystemClock, TheNextSecondHasComeWhenItsWaitEnds) {
  const platform::SystemClock clock;
  for (int i = 0; i < 4; ++i) {
    const int before = clock.Now().second;
    const int ms = clock.MillisecondsToNextSecond();
    ASSERT_GE(ms, 1);
    ASSERT_LE(ms, 1000);
    const timespec wait{ms / 1000, (ms % 1000) * 1'000'000L};
    nanosleep(&wait, nullptr);
    EXPECT_NE(clock.Now().second, before) << "woke after " << ms << " ms";
  }
}

}  // namespace
