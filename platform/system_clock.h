// The local date and time of the system.
#pragma once

#include "platform/devices.h"

namespace platform {

class SystemClock final : public Clock {
 public:
  base::Date Today() const override;
  TimeOfDay Now() const override;
  int MillisecondsToNextSecond() const override;
};

// Milliseconds of a steady clock, for timeouts.
long long MonotonicMilliseconds();

}  // namespace platform
