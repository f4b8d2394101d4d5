// A running sum that adds the same amount month after month, without one dependent addition
// a month.
#pragma once

#include <cstdint>

namespace engine {

// sums[i] + x[i] + x[i] + ... with times[i] additions, each rounded as the plain loop rounds it,
// for many sums side by side.
//
// Inside one binade [2^e, 2^(e+1)) the doubles are the multiples of one ulp u, and sum + x
// rounds to sum plus x rounded to a multiple of u: the same step every time, except when x is
// an odd multiple of u / 2, where the tie goes to the even multiple; after one such step the
// sum is even and every later step is the same again. So once two additions have landed in
// the binade, the last of them gives the step d, and the k following additions give
// sum + k * d exactly for as long as that stays below 2^(e+1). The most such k is the largest
// with k * d below the room left; the quotient room / d is within a hair of it, so rounding
// it gives k or k + 1.
//
// Each round takes every sum one shortcut further (three additions, then to the top of the
// binade), two sums to a vector and with no branch, so the sums' chains of additions overlap
// instead of waiting on each other; the rounds end when no sum has three additions left,
// after about one per binade crossed, and the last one or two additions follow.
inline void AddRepeatedly(double* sums, const double* x, const int* times, int count) {
  typedef double Pair __attribute__((vector_size(16)));
  typedef std::int64_t PairMask __attribute__((vector_size(16)));
  // The power of two at the bottom of each lane's binade (0 for zero and subnormals).
  const auto floor = [](Pair v) {
    return reinterpret_cast<Pair>(reinterpret_cast<PairMask>(v) & 0x7FF0000000000000);
  };
  const auto select = [](PairMask mask, Pair yes, Pair no) {
    return reinterpret_cast<Pair>((mask & reinterpret_cast<PairMask>(yes)) |
                                  (~mask & reinterpret_cast<PairMask>(no)));
  };
  const auto only = [](PairMask mask, Pair v) {
    return reinterpret_cast<Pair>(mask & reinterpret_cast<PairMask>(v));
  };
  constexpr int kMaxPairs = 16;
  // The rounds need amounts and sums whose binades' tops are finite and whose steps are not
  // subnormal; anything else takes the one-at-a-time loop.
  constexpr double kSmallest = 0x1p-1000, kLargest = 0x1p1000;
  Pair sum[kMaxPairs], amount[kMaxPairs], left[kMaxPairs];
  int index[2 * kMaxPairs];
  int lanes = 0;
  for (int i = 0; i < count; ++i) {
    if (times[i] <= 0) continue;
    if (lanes < 2 * kMaxPairs && x[i] >= kSmallest && x[i] <= kLargest && sums[i] >= 0 &&
        sums[i] <= kLargest && times[i] <= 1 << 20) {
      sum[lanes / 2][lanes % 2] = sums[i];
      amount[lanes / 2][lanes % 2] = x[i];
      left[lanes / 2][lanes % 2] = times[i];
      index[lanes++] = i;
    } else {
      for (int n = 0; n < times[i]; ++n) sums[i] += x[i];
    }
  }
  if (lanes % 2 != 0) {  // a lane with nothing to add
    sum[lanes / 2][1] = 0;
    amount[lanes / 2][1] = 1;
    left[lanes / 2][1] = 0;
  }
  const int pairs = (lanes + 1) / 2;
  const Pair zero{}, one_addition = zero + 1, three_additions = zero + 3, shift = zero + 0x1p52;
  for (bool running = pairs > 0; running;) {
    PairMask more = zero < zero;
    for (int v = 0; v < pairs; ++v) {
      const Pair t = left[v], m = amount[v], s = sum[v];
      const Pair one = s + m, two = one + m, three = two + m;
      const Pair bottom = floor(one);
      const Pair step = three - two, room = (bottom + bottom) - three;
      const Pair most = t - three_additions;
      // k or k + 1 (see above), or more than the additions left; then back to k.
      const Pair quotient = room / step, cap = most + 2;
      Pair k = quotient < cap ? quotient : cap;
      k = (k + shift) - shift;
      k -= only(k * step >= room, one_addition);
      k = k < most ? k : most;
      // Lanes with fewer than three additions left wait for the end.
      const PairMask enough = t >= three_additions;
      const PairMask shortcut = floor(three) == bottom;
      sum[v] = select(enough, three + only(shortcut, k * step), s);
      left[v] = select(enough, most - only(shortcut, k), t);
      more |= left[v] >= three_additions;
    }
    running = more[0] | more[1];
  }
  // The last one or two additions, as the rounds: two sums to a vector, with no branch.
  for (int v = 0; v < pairs; ++v) {
    const Pair m = amount[v], t = left[v];
    Pair s = sum[v];
    s = select(t > zero, s + m, s);
    s = select(t > one_addition, s + m, s);
    sum[v] = s;
  }
  for (int i = 0; i < lanes; ++i) sums[index[i]] = sum[i / 2][i % 2];
}

}  // namespace engine
