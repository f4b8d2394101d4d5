// Fuzz entry point for the key decoder. The input is a run of pieces as reads from the
// terminal bring them: a header byte (low four bits the piece's length, high four bits the
// pause before it in steps of 8 ms, so that pauses fall on both sides of the Esc timeout),
// then the piece's bytes. The decoder must settle every byte in time and give the same keys
// however bytes that arrive together are cut into reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keys.h"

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

// Takes every key the decoder gives at now_ms. Whatever it still holds must resolve later
// by time alone, or the terminal's wait for it would spin.
void Drain(platform::KeyDecoder& decoder, std::int64_t now_ms, std::vector<platform::Key>& keys) {
  while (const auto key = decoder.Next(now_ms)) keys.push_back(*key);
  Check(!decoder.HasPending() || decoder.MillisecondsToResolve(now_ms) > 0);
}

// The keys of the pieces as the terminal's read loop meets them: it wakes when waiting
// bytes are due to resolve and again when the next piece arrives.
std::vector<platform::Key> DecodeTimed(const std::vector<Piece>& pieces) {
  platform::KeyDecoder decoder;
  std::vector<platform::Key> keys;
  std::int64_t now = 0;
  for (const Piece& piece : pieces) {
    const std::int64_t arrival = now + piece.pause_ms;
    while (decoder.HasPending()) {
      const int resolve = decoder.MillisecondsToResolve(now);
      Check(resolve >= 0 && resolve <= platform::KeyDecoder::kEscapeTimeoutMs);
      if (now + resolve > arrival) break;
      now += resolve;
      Drain(decoder, now, keys);
    }
    now = arrival;
    decoder.Feed(piece.bytes, now);
    Drain(decoder, now, keys);
  }
  Drain(decoder, now + platform::KeyDecoder::kEscapeTimeoutMs, keys);
  Check(!decoder.HasPending());
  return keys;
}

// The keys of bytes that all arrive at once, read in the given pieces.
std::vector<platform::Key> DecodeAtOnce(const std::vector<Piece>& pieces) {
  platform::KeyDecoder decoder;
  std::vector<platform::Key> keys;
  for (const Piece& piece : pieces) {
    decoder.Feed(piece.bytes, 0);
    Drain(decoder, 0, keys);
  }
  Drain(decoder, platform::KeyDecoder::kEscapeTimeoutMs, keys);
  Check(!decoder.HasPending());
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<Piece> pieces = Pieces(data, size);
  std::string all;
  for (const Piece& piece : pieces) all += piece.bytes;

  // Every key takes at least one byte.
  Check(DecodeTimed(pieces).size() <= all.size());
  const std::vector<platform::Key> in_pieces = DecodeAtOnce(pieces);
  Check(in_pieces.size() <= all.size());
  Check(in_pieces == DecodeAtOnce({{all, 0}}));
  return 0;
}
