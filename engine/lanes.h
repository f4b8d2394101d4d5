// Two doubles computed together (GCC and Clang vector extension, an SSE2 register on
// x86-64); the arithmetic per lane is plain IEEE double. A comparison gives a mask of
// all-ones or zero per lane.
#pragma once

#include <cstdint>

namespace engine::detail {

typedef double Lanes __attribute__((vector_size(16)));
typedef std::int64_t LaneMask __attribute__((vector_size(16)));

}  // namespace engine::detail
