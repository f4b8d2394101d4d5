#include "platform/system_clock.h"

#include <time.h>

namespace platform {

namespace {

tm LocalNow() {
  // The same clock the wait for the next second is measured on; time() lags it by up to a
  // tick, which would show the old second just after the wait ends.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local;
}

}  // namespace

base::Date SystemClock::Today() const {
  const tm local = LocalNow();
  return base::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

TimeOfDay SystemClock::Now() const {
  const tm local = LocalNow();
  // A leap second reads as the second before it.
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec};
}

int SystemClock::MillisecondsToNextSecond() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Rounded up, so that a wait of this long ends in the next second, never just before it.
  const long ms = (1'000'000'000L - now.tv_nsec + 999'999L) / 1'000'000L;
  return ms < 1 ? 1 : ms > 1000 ? 1000 : static_cast<int>(ms);
}

long long MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace platform
