// Whole reads and writes on a file descriptor, going on after interruptions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Writes all bytes to fd under a WriteSignalGuard. False with errno set when a write fails.
bool WriteAllGuarded(int fd, std::string_view bytes);

// Reads until max_bytes or the end of the input, appending to out; false on a read error.
bool ReadUpTo(int fd, std::size_t max_bytes, std::string& out);

}  // namespace platform
