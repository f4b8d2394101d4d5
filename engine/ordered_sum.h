// A running sum of positive amounts, bit for bit the plain loop of additions in order, without
// one dependent addition an amount.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/lanes.h"

namespace engine::detail {

// sum += x[i] for i = 0, 1, ... up to the first x[i] not above 0, each addition rounded as
// the plain loop rounds it, the sum carried from one call to the next.
//
// While the sum s lies in a binade [B, 2B) (B a power of two, u = B / 2^52 its ulp), the
// doubles from B to 2B are B + j * u, with the bit patterns bits(B) + j (2B included). For
// 0 < p < B, B + p rounds to B + k * u, k = p / u rounded: the same step whatever s is, unless
// p is an odd multiple of u / 2, a tie, which goes to the even significand and so depends on
// s. Otherwise s + p rounds to s + k * u as long as that is below 2B: then s + k * u <= 2B - u
// and |p - k * u| < u / 2, so the exact s + p < 2B - u / 2 lay in the binade too.
//
// Two roundings give the step and tell a tie: t = B + p and t' = (B + u) + p. Without a tie
// t' = t + u, and bits(t) + bits(t') = 2 bits(B) + 1 + 2k is odd. At a tie both round to even
// bit patterns, and when the two roundings agree (t = t': any amount of 2^54 B or more, whose
// ulp is 4B or more, and infinite and NaN amounts) the sum is twice one pattern; either way it
// is even. So for amounts above 0 with odd sums, z = bits(t) + bits(t') - (2 bits(B) + 1) is
// an even number below 2^59 (t <= 2^55 B): 2k while t < 2B, and 2^53 or more once t reaches
// 2B. A chunk's z add up to less than 2^62, exact in 64-bit integers, and if half that, S, is
// below room = (2B - s) / u (at most 2^52), every t was below 2B and S is the sum of the k.
// As the k are >= 0, every partial sum of the chunk in order is below the room too: each
// addition in turn stays in the binade, and the chunk adds S * u to s, as the plain loop does.
//
// The one chain left is room -= S, an integer subtraction a chunk; the sum's bit pattern is
// bits(2B) - room. A chunk that fails (an amount not above 0, a tie, the top of the binade
// reached) is added one amount at a time, and the next chunk starts from the new sum's
// binade. Sums outside [kSmallest, kLargest] (0 at the start, the tiniest, the largest) keep
// a room of 0, which no chunk fits in, and so stay in the one-at-a-time loop.
//
// A chunk of one amount throughout (most of a row of payments) has one z: it is worked out
// once for that amount in the binade and kept, and the chunk adds kChunk * z / 2 ulps; two
// chunks of the amount last taken go in one step.
class OrderedSum {
 public:
  explicit OrderedSum(double start = 0) { Enter(start); }

  double Value() const { return std::bit_cast<double>(top_ - room_); }

  // Returns how many were added: n, or the index of the first x[i] not above 0.
  int AddWhilePositive(const double* x, int n) {
    if (n <= 0) return 0;
    int i = 0;
    while (i + kChunk <= n) {
      // Two chunks of the amount last taken in one step, as most of a row of payments is.
      if (x[i] == repeated_ && i + 2 * kChunk <= n && OneAmount(x + i, 2 * kChunk) &&
          AddRepeated(x[i], 2 * kChunk)) {
        i += 2 * kChunk;
        continue;
      }
      if (!AddChunk(x + i, 0)) {
        const int added = AddOneByOne(x + i, kChunk);
        if (added < kChunk) return i + added;
      }
      i += kChunk;
    }
    if (i == n) return n;
    // The last amounts, fewer than a chunk: the chunk ending at x[n - 1], less the amounts
    // already added.
    if (n >= kChunk && AddChunk(x + n - kChunk, kChunk - (n - i))) return n;
    return i + AddOneByOne(x + i, n - i);
  }

 private:
  typedef std::uint64_t Bits __attribute__((vector_size(16)));
  static constexpr int kChunk = 8;
  static constexpr double kSmallest = 0x1p-1000, kLargest = 0x1p1000;
  static constexpr std::uint64_t kExponent = 0x7FF0000000000000, kUlpsInBinade = 1ULL << 52;

  // The binade's state from the sum s.
  void Enter(double s) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
    if (s >= kSmallest && s <= kLargest) {
      const std::uint64_t bottom = bits & kExponent;
      bottom_ = reinterpret_cast<Lanes>(Bits{bottom, bottom});
      next_ = reinterpret_cast<Lanes>(Bits{bottom + 1, bottom + 1});
      binade_ = std::bit_cast<double>(bottom);
      base_ = Bits{2 * bottom + 1, 2 * bottom + 1};
      top_ = bottom + kUlpsInBinade;
      room_ = top_ - bits;
    } else {
      bottom_ = next_ = Lanes{};
      binade_ = 0;
      base_ = Bits{1, 1};
      top_ = bits;
      room_ = 0;
    }
    repeated_ = kNoAmount;
  }

  int AddOneByOne(const double* x, int n) {
    double s = Value();
    int added = 0;
    while (added < n && x[added] > 0) s += x[added++];
    Enter(s);
    return added;
  }

  // Adds x[skip..kChunk) in one step when that gives the plain loop's sum; false when it does
  // not, with nothing added. x[0..skip) are amounts already added (so above 0).
  bool AddChunk(const double* x, int skip) {
    // One amount throughout: its step taken once.
    if (skip == 0 && OneAmount(x, kChunk)) return AddRepeated(x[0], kChunk);
    const Lanes zero{};
    Bits sum{}, odd = ~Bits{};
    Lanes least{};
    for (int j = 0; j < kChunk / 2; ++j) {
      Lanes p;
      std::memcpy(&p, x + 2 * j, sizeof p);
      // A NaN may be lost from the least amount, but its sum of patterns is even.
      least = j == 0 || p < least ? p : least;
      // bits(t) + bits(t'); the amounts already added count as 0: 2 bits(B) + 1.
      Bits both = reinterpret_cast<Bits>(p + bottom_) + reinterpret_cast<Bits>(p + next_);
      if (skip > 0) {
        const Lanes lane{2.0 * j, 2.0 * j + 1}, first{1.0 * skip, 1.0 * skip};
        const Bits keep = reinterpret_cast<Bits>(lane >= first);
        both = (both & keep) | (base_ & ~keep);
      }
      sum += both;
      odd &= both;
    }
    odd &= reinterpret_cast<Bits>(least > zero);
    const std::uint64_t steps = (sum[0] + sum[1] - kChunk * base_[0]) / 2;
    if ((odd[0] & odd[1] & 1) == 0 || steps >= room_) return false;
    room_ -= steps;
    return true;
  }

  // Whether x[0..n) are all equal to x[0] (n a multiple of 4).
  static bool OneAmount(const double* x, int n) {
    const Lanes first = Lanes{} + x[0];
    LaneMask same = ~LaneMask{}, same2 = same;
    for (int j = 0; j < n; j += 4) {
      Lanes p, q;
      std::memcpy(&p, x + j, sizeof p);
      std::memcpy(&q, x + j + 2, sizeof q);
      same &= p == first;
      same2 &= q == first;
    }
    same &= same2;
    return same[0] & same[1];
  }

  // n times the amount x in one step when that gives the plain loop's sum, as AddChunk.
  bool AddRepeated(double x, int n) {
    if (x != repeated_) {
      if (!(x > 0)) return false;
      const std::uint64_t both =
          std::bit_cast<std::uint64_t>(x + binade_) + std::bit_cast<std::uint64_t>(x + next_[0]);
      if ((both & 1) == 0) return false;  // a tie
      repeated_ = x;
      repeated_steps_ = (both - base_[0]) / 2;
    }
    const std::uint64_t steps = n * repeated_steps_;
    if (steps >= room_) return false;
    room_ -= steps;
    return true;
  }

  // Equal to no amount.
  static constexpr double kNoAmount = std::numeric_limits<double>::quiet_NaN();

  Lanes bottom_, next_;  // B and B + u in each lane
  double binade_;        // B
  Bits base_;            // 2 bits(B) + 1
  // bits(2B) and (2B - s) / u; outside the range, bits(s) and 0.
  std::uint64_t top_, room_;
  // The last amount AddRepeated took in this binade and its step in ulps.
  double repeated_ = kNoAmount;
  std::uint64_t repeated_steps_ = 0;
};

}  // namespace engine::detail
