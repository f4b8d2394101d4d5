// Turns the bytes a terminal sends into PC keys (character code, scan code) and mouse
// events. Knows the sequences of xterm-like terminals (with their modifier forms), tmux and
// screen, rxvt and the Linux console, the SGR and legacy mouse reports, and the OSC, DCS,
// APC and PM strings terminals send as replies. Pure: bytes and their arrival times in,
// keys and mouse events out.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/mouse.h"

namespace platform {

class KeyDecoder {
 public:
  // An Esc not followed by the rest of a sequence within this time is the Esc key.
  static constexpr int kEscapeTimeoutMs = 50;
  // The rest of a mouse report cut short by that timeout is dropped when it comes this soon.
  static constexpr int kMouseTailMs = 1000;

  // Bytes read from the terminal at now_ms (any monotonic millisecond count). Bytes still
  // waiting that had timed out before these came are settled first, on their own.
  void Feed(std::string_view bytes, std::int64_t now_ms);
  // The next key, if the bytes so far make one. Bytes that have waited kEscapeTimeoutMs
  // without completing a sequence are taken as they stand. Sequences that are no key are
  // swallowed whole, and so are mouse reports.
  std::optional<Key> Next(std::int64_t now_ms);
  // As Next, with the mouse reports as events; a report that is cut short, malformed or of
  // motion, sideways wheels or extra buttons is swallowed.
  std::optional<InputEvent> NextEvent(std::int64_t now_ms);
  // Milliseconds until waiting bytes resolve by time alone; -1 when none wait.
  int MillisecondsToResolve(std::int64_t now_ms) const;
  bool HasPending() const { return !pending_.empty() || !settled_.empty(); }
  void Clear() {
    pending_.clear();
    settled_.clear();
    discarding_ = false;
    dropping_osc_ = false;
    mouse_tail_until_ms_ = -1;
    mouse_tail_bytes_ = 0;
    mouse_tail_lead_ = {};
  }

 private:
  // NextEvent over the bytes still waiting.
  std::optional<InputEvent> NextPendingEvent(std::int64_t now_ms);
  // The rest of an SGR report cut short, lead first, is dropped when it comes soon.
  void ArmSgrTail(std::int64_t now_ms, std::string_view lead);

  // What the bytes that had timed out when more came made, in order.
  std::deque<InputEvent> settled_;
  std::string pending_;
  // A sequence grew past any key: its remaining parameter bytes are dropped as they come.
  bool discarding_ = false;
  // An OSC, DCS, APC or PM string grew past what is kept: its rest is dropped through its
  // BEL or ST.
  bool dropping_osc_ = false;
  // Until when the rest of a timed-out mouse report is dropped; -1: none is due.
  std::int64_t mouse_tail_until_ms_ = -1;
  // The bytes still due of a legacy report cut short, which has no final byte to wait for;
  // 0 for an SGR report, whose rest ends in M or m.
  std::size_t mouse_tail_bytes_ = 0;
  // What of an SGR report's "[<" is still due before its parameters: the report was cut
  // right after its Esc or its Esc [, which stood as keys.
  std::string_view mouse_tail_lead_;
  std::int64_t last_feed_ms_ = 0;
};

// The PC key of a complete escape sequence (as the terminal sends it, Esc included), if
// it is one of the known keys.
std::optional<Key> KeyForSequence(std::string_view sequence);

}  // namespace platform
