// Fuzz entry point for the key decoder. The input is a run of pieces as reads from the
// terminal bring them: a header byte (low four bits the piece's length, high four bits the
// pause before it in steps of 8 ms, so that pauses fall on both sides of the Esc timeout),
// then the piece's bytes. The decoder must settle every byte in time and give the same keys
// and mouse events however bytes that arrive together are cut into reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keys.h"
#include "platform/mouse.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Piece {
  std::string bytes;
  int pause_ms = 0;
};

std::vector<Piece> Pieces(const std::uint8_t* data, std::size_t size) {
  std::vector<Piece> pieces;
  std::size_t at = 0;
  while (at < size) {
    const std::uint8_t header = data[at++];
    const std::size_t length = std::min<std::size_t>(header & 0x0F, size - at);
    pieces.push_back(
        {std::string(reinterpret_cast<const char*>(data + at), length), (header >> 4) * 8});
    at += length;
  }
  return pieces;
}

using Events = std::vector<platform::InputEvent>;

// Takes every key and mouse event the decoder gives at now_ms. Whatever it still holds must resolve
// later by time alone, or the terminal's wait for it would spin.
void Drain(platform::KeyDecoder& decoder, std::int64_t now_ms, Events& events) {
  while (const auto event = decoder.NextEvent(now_ms)) events.push_back(*event);
  Check(!decoder.HasPending() || decoder.MillisecondsToResolve(now_ms) > 0);
}

// The events of the pieces as the terminal's read loop meets them: it wakes when waiting
// bytes are due to resolve and again when the next piece arrives.
Events DecodeTimed(const std::vector<Piece>& pieces) {
  platform::KeyDecoder decoder;
  Events events;
  std::int64_t now = 0;
  for (const Piece& piece : pieces) {
    const std::int64_t arrival = now + piece.pause_ms;
    while (decoder.HasPending()) {
      const int resolve = decoder.MillisecondsToResolve(now);
      Check(resolve >= 0 && resolve <= platform::KeyDecoder::kEscapeTimeoutMs);
      if (now + resolve > arrival) break;
      now += resolve;
      Drain(decoder, now, events);
    }
    now = arrival;
    decoder.Feed(piece.bytes, now);
    Drain(decoder, now, events);
  }
  Drain(decoder, now + platform::KeyDecoder::kEscapeTimeoutMs, events);
  Check(!decoder.HasPending());
  return events;
}

// The events of bytes that all arrive at once, read in the given pieces.
Events DecodeAtOnce(const std::vector<Piece>& pieces) {
  platform::KeyDecoder decoder;
  Events events;
  for (const Piece& piece : pieces) {
    decoder.Feed(piece.bytes, 0);
    Drain(decoder, 0, events);
  }
  Drain(decoder, platform::KeyDecoder::kEscapeTimeoutMs, events);
  Check(!decoder.HasPending());
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<Piece> pieces = Pieces(data, size);
  std::string all;
  for (const Piece& piece : pieces) all += piece.bytes;

  // Every key and every mouse event takes at least one byte.
  Check(DecodeTimed(pieces).size() <= all.size());
  const Events in_pieces = DecodeAtOnce(pieces);
  Check(in_pieces.size() <= all.size());
  Check(in_pieces == DecodeAtOnce({{all, 0}}));
  return 0;
}
