// A calendar date, as the clock reports it and the reports print it.
#pragma once

namespace base {

struct Date {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;
};

}  // namespace base
