// Turns the bytes a terminal sends into PC keys (character code, scan code). Knows the
// sequences of xterm-like terminals (with their modifier forms), tmux and screen, rxvt and
// the Linux console. Pure: bytes and their arrival times in, keys out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace platform {

class KeyDecoder {
 public:
  // An Esc not followed by the rest of a sequence within this time is the Esc key.
  static constexpr int kEscapeTimeoutMs = 50;

  // Bytes read from the terminal at now_ms (any monotonic millisecond count).
  void Feed(std::string_view bytes, std::int64_t now_ms);
  // The next key, if the bytes so far make one. Bytes that have waited kEscapeTimeoutMs
  // without completing a sequence are taken as they stand. Sequences that are no key are
  // swallowed whole.
  std::optional<Key> Next(std::int64_t now_ms);
  // Milliseconds until waiting bytes resolve by time alone; -1 when none wait.
  int MillisecondsToResolve(std::int64_t now_ms) const;
  bool HasPending() const { return !pending_.empty(); }
  void Clear() {
    pending_.clear();
    discarding_ = false;
  }

 private:
  std::string pending_;
  // A sequence grew past any key: its remaining parameter bytes are dropped as they come.
  bool discarding_ = false;
  std::int64_t last_feed_ms_ = 0;
};

// The PC key of a complete escape sequence (as the terminal sends it, Esc included), if
// it is one of the known keys.
std::optional<Key> KeyForSequence(std::string_view sequence);

}  // namespace platform
