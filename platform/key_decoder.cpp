#include "platform/key_decoder.h"

#include <string>

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr char kEsc = '\x1b';
// A sequence still incomplete at this length is no key any terminal sends.
constexpr std::size_t kMaxSequence = 64;
// ESC [ M and the button, column and row bytes.
constexpr std::size_t kLegacyMouseLength = 6;

constexpr Key kF11{0, 133};
constexpr Key kF12{0, 134};
constexpr Key kCtrlUp{0, 141};
constexpr Key kCtrlDown{0, 145};
constexpr Key kCtrlLeft{0, 115};
constexpr Key kCtrlRight{0, 116};

struct SequenceKey {
  std::string_view bytes;
  Key key;
};

// The unmodified sequences of the terminals we know. Modifier forms (ESC [ 1 ; 3 P,
// ESC [ 15 ; 5 ~, rxvt's ESC [ 11 ^) are reduced to these first.
// clang-format off
constexpr SequenceKey kSequences[] = {
    // VT220 editing and function keys: xterm, tmux, screen, rxvt, the Linux console
    {"\x1b[1~", keys::kHome}, {"\x1b[2~", keys::kIns},  {"\x1b[3~", keys::kDel},
    {"\x1b[4~", keys::kEnd},  {"\x1b[5~", keys::kPgUp}, {"\x1b[6~", keys::kPgDn},
    {"\x1b[7~", keys::kHome}, {"\x1b[8~", keys::kEnd},  // rxvt
    {"\x1b[11~", keys::kF1},  {"\x1b[12~", keys::kF2},  {"\x1b[13~", keys::kF3},
    {"\x1b[14~", keys::kF4},  {"\x1b[15~", keys::kF5},  {"\x1b[17~", keys::kF6},
    {"\x1b[18~", keys::kF7},  {"\x1b[19~", keys::kF8},  {"\x1b[20~", keys::kF9},
    {"\x1b[21~", keys::kF10}, {"\x1b[23~", kF11},       {"\x1b[24~", kF12},
    // Cursor keys, normal and application mode; xterm's Home and End
    {"\x1b[A", keys::kUp},    {"\x1b[B", keys::kDown},  {"\x1b[C", keys::kRight},
    {"\x1b[D", keys::kLeft},  {"\x1b[H", keys::kHome},  {"\x1b[F", keys::kEnd},
    {"\x1bOA", keys::kUp},    {"\x1bOB", keys::kDown},  {"\x1bOC", keys::kRight},
    {"\x1bOD", keys::kLeft},  {"\x1bOH", keys::kHome},  {"\x1bOF", keys::kEnd},
    // F1..F4 as xterm, tmux and screen send them; ESC [ P is the reduced ESC [ 1 ; m P
    {"\x1bOP", keys::kF1},    {"\x1bOQ", keys::kF2},    {"\x1bOR", keys::kF3},
    {"\x1bOS", keys::kF4},    {"\x1b[P", keys::kF1},    {"\x1b[Q", keys::kF2},
    {"\x1b[R", keys::kF3},    {"\x1b[S", keys::kF4},
    // The Linux console's F1..F5
    {"\x1b[[A", keys::kF1},   {"\x1b[[B", keys::kF2},   {"\x1b[[C", keys::kF3},
    {"\x1b[[D", keys::kF4},   {"\x1b[[E", keys::kF5},
    {"\x1b[Z", keys::kShiftTab},
    // rxvt's shifted and control cursor keys
    {"\x1b[a", keys::kUp},    {"\x1b[b", keys::kDown},  {"\x1b[c", keys::kRight},
    {"\x1b[d", keys::kLeft},  {"\x1bOa", kCtrlUp},      {"\x1bOb", kCtrlDown},
    {"\x1bOc", kCtrlRight},   {"\x1bOd", kCtrlLeft},
    // The keypad in application mode, as the PC keypad with Num Lock on
    {"\x1bOM", {13, 28}},     {"\x1bOj", {'*', 55}},    {"\x1bOk", {'+', 78}},
    {"\x1bOm", {'-', 74}},    {"\x1bOn", {'.', 83}},    {"\x1bOo", {'/', 53}},
    {"\x1bOp", {'0', 82}},    {"\x1bOq", {'1', 79}},    {"\x1bOr", {'2', 80}},
    {"\x1bOs", {'3', 81}},    {"\x1bOt", {'4', 75}},    {"\x1bOu", {'5', 76}},
    {"\x1bOv", {'6', 77}},    {"\x1bOw", {'7', 71}},    {"\x1bOx", {'8', 72}},
    {"\x1bOy", {'9', 73}},
};

// The PC scan codes of the extended keys with Shift, Ctrl and Alt held (0: as unmodified).
struct ModifiedScans {
  std::uint8_t base, shift, ctrl, alt;
};
constexpr ModifiedScans kModified[] = {
    {59, 84, 94, 104}, {60, 85, 95, 105}, {61, 86, 96, 106},  {62, 87, 97, 107},
    {63, 88, 98, 108}, {64, 89, 99, 109}, {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
    {71, 0, 119, 151}, {72, 0, 141, 152}, {73, 0, 132, 153}, {75, 0, 115, 155},
    {77, 0, 116, 157}, {79, 0, 117, 159}, {80, 0, 145, 160}, {81, 0, 118, 161},
    {82, 0, 146, 162}, {83, 0, 147, 163},
};
// clang-format on

struct Modifiers {
  bool shift = false, alt = false, ctrl = false;
};

// xterm's modifier parameter: 1 + (shift 1, alt 2, ctrl 4, meta 8).
Modifiers FromParameter(int m) {
  Modifiers mods;
  if (m >= 2) {
    const int bits = m - 1;
    mods.shift = (bits & 1) != 0;
    mods.alt = (bits & 2) != 0 || (bits & 8) != 0;
    mods.ctrl = (bits & 4) != 0;
  }
  return mods;
}

// The key an ordinary character makes with Alt held.
Key AltKey(std::uint8_t c) {
  if (c >= '1' && c <= '9') return Key{0, static_cast<std::uint8_t>(120 + (c - '1'))};
  if (c == '0') return Key{0, 129};
  if (c == '-') return Key{0, 130};
  if (c == '=') return Key{0, 131};
  if (c == 0x7F || c == 0x08) return Key{0, 14};
  if (c == '\r') return Key{0, 28};
  if (c == '\t') return Key{0, 165};
  if (c > ' ' && c < 0x7F) return Key{0, KeyForChar(static_cast<char>(c)).scan};
  return KeyForChar(static_cast<char>(c));
}

Key WithModifiers(Key key, Modifiers mods) {
  if (!key.IsExtended()) {
    if (mods.alt && key.ch < 0x80) return AltKey(key.ch);
    return key;
  }
  for (const ModifiedScans& m : kModified) {
    if (m.base != key.scan) continue;
    const std::uint8_t scan = mods.alt ? m.alt : mods.ctrl ? m.ctrl : mods.shift ? m.shift : 0;
    return scan != 0 ? Key{0, scan} : key;
  }
  return key;
}

// The key of one byte that is not part of a sequence.
Key PlainKey(std::uint8_t b) {
  switch (b) {
    case 0x7F:  // what most terminals send for Backspace
    case 0x08:
      return keys::kBackspace;
    case 0x0A:
      return Key{10, 28};  // Ctrl-Enter
    case 0x00:
      return Key{0, 3};  // Ctrl-@
    case 0x1C:
      return Key{28, 43};
    case 0x1D:
      return Key{29, 27};
    case 0x1E:
      return Key{30, 7};
    case 0x1F:
      return Key{31, 12};
    default:
      return KeyForChar(static_cast<char>(b));
  }
}

std::optional<Key> Lookup(std::string_view bytes) {
  for (const SequenceKey& s : kSequences) {
    if (s.bytes == bytes) return s.key;
  }
  return std::nullopt;
}

enum class Status { kKey, kMouse, kSwallow, kIncomplete };

struct Parsed {
  Parsed() = default;
  Parsed(Status status_in, std::size_t length_in, Key key_in)
      : status(status_in), length(length_in), key(key_in) {}
  Parsed(std::size_t length_in, MouseEvent mouse_in)
      : status(Status::kMouse), length(length_in), mouse(mouse_in) {}

  Status status = Status::kIncomplete;
  std::size_t length = 0;
  Key key;
  MouseEvent mouse;
};

Parsed KeyOf(std::optional<Key> key, std::size_t length) {
  if (key) return {Status::kKey, length, *key};
  return {Status::kSwallow, length, {}};
}

bool IsFinal(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || c == '$';  // rxvt ends shifted keys in '$'
}

std::optional<Key> DecodeCsi(std::string_view params, char final_byte) {
  // Private parameters (<, =, >, ?) and intermediates belong to replies, not to keys.
  int values[4] = {-1, -1, -1, -1};
  int count = 0;
  int current = -1;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      current = (current < 0 ? 0 : current * 10) + (c - '0');
      if (current > 9999) return std::nullopt;
    } else if (c == ';') {
      if (count == 3) return std::nullopt;
      values[count++] = current;
      current = -1;
    } else {
      return std::nullopt;
    }
  }
  if (!params.empty()) values[count++] = current;
  const auto number = [](int v) { return std::to_string(v < 0 ? 1 : v); };

  if (final_byte == '~' || final_byte == '$' || final_byte == '^' || final_byte == '@') {
    if (count < 1 || count > 2 || values[0] < 0) return std::nullopt;
    Modifiers mods = FromParameter(count == 2 ? values[1] : 1);
    if (final_byte == '$' || final_byte == '@') mods.shift = true;
    if (final_byte == '^' || final_byte == '@') mods.ctrl = true;
    const auto base = Lookup("\x1b[" + number(values[0]) + "~");
    if (!base) return std::nullopt;
    return WithModifiers(*base, mods);
  }
  // Letter finals: no parameters, or 1 ; modifier.
  if (count > 2 || (count >= 1 && values[0] > 1)) return std::nullopt;
  const auto base = Lookup(std::string("\x1b[") + final_byte);
  if (!base) return std::nullopt;
  return WithModifiers(*base, FromParameter(count == 2 ? values[1] : 1));
}

// The mouse event of a button byte (bits: 0-1 button, 4 Shift, 8 Alt, 16 Ctrl, 32 motion,
// 64 wheel, 128 extra buttons) and a cell; nothing for motion, sideways wheels and extra
// buttons, which no screen asks for.
std::optional<MouseEvent> MouseOf(int code, int column, int row, bool release) {
  if (code < 0 || code > 255 || column < 1 || row < 1 || (code & (32 | 128)) != 0) {
    return std::nullopt;
  }
  MouseEvent event;
  event.column = column;
  event.row = row;
  event.shift = (code & 4) != 0;
  event.alt = (code & 8) != 0;
  event.ctrl = (code & 16) != 0;
  const int button = code & 3;
  if ((code & 64) != 0) {
    if (button > 1 || release) return std::nullopt;
    event.action = button == 0 ? MouseEvent::Action::kWheelUp : MouseEvent::Action::kWheelDown;
    return event;
  }
  if (button == 3) return std::nullopt;  // only a legacy release, handled by its caller
  event.action = release ? MouseEvent::Action::kRelease : MouseEvent::Action::kPress;
  event.button = button;
  return event;
}

Parsed MouseParsed(std::optional<MouseEvent> event, std::size_t length) {
  if (!event) return {Status::kSwallow, length, {}};
  return {length, *event};
}

// ESC [ < button ; column ; row, then M for a press or m for a release.
std::optional<MouseEvent> DecodeSgrMouse(std::string_view params, char final_byte) {
  if (final_byte != 'M' && final_byte != 'm') return std::nullopt;
  int values[3] = {-1, -1, -1};
  int count = 0;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      if (count == 0) count = 1;
      int& value = values[count - 1];
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 9999) return std::nullopt;
    } else if (c == ';' && count >= 1 && count < 3 && values[count - 1] >= 0) {
      ++count;
    } else {
      return std::nullopt;
    }
  }
  if (count != 3 || values[2] < 0) return std::nullopt;
  return MouseOf(values[0], values[1], values[2], final_byte == 'm');
}

// A sequence that starts ESC [ or ESC O.
Parsed ParseSequence(std::string_view s) {
  const std::size_t size = s.size();
  if (size == 2) return {};
  if (s[1] == 'O') {
    // SS3, with the modifier digit some terminals put before the final byte.
    std::size_t i = 2;
    int modifier = 0;
    for (; i < size && s[i] >= '0' && s[i] <= '9'; ++i) {
      if (modifier <= 99) modifier = modifier * 10 + (s[i] - '0');  // more is no modifier
    }
    if (i == size) return {};
    const auto c = static_cast<unsigned char>(s[i]);
    if (!IsFinal(c)) return {Status::kSwallow, i, {}};
    auto key = Lookup(std::string("\x1bO") + s[i]);
    if (key && i > 2) key = WithModifiers(*key, FromParameter(modifier > 99 ? 1 : modifier));
    return KeyOf(key, i + 1);
  }
  if (s[2] == '[') {  // the Linux console's function keys
    if (size == 3) return {};
    const auto c = static_cast<unsigned char>(s[3]);
    if (!IsFinal(c)) return {Status::kSwallow, 3, {}};
    return KeyOf(Lookup(s.substr(0, 4)), 4);
  }
  if (s[2] == 'M') {
    // A legacy mouse report: three bytes of button, column and row, each plus 32.
    if (size < kLegacyMouseLength) return {};
    for (std::size_t k = 3; k < kLegacyMouseLength; ++k) {
      if (static_cast<unsigned char>(s[k]) < 0x20) return {Status::kSwallow, k, {}};
    }
    const auto value = [&](std::size_t k) { return static_cast<unsigned char>(s[k]) - 32; };
    const int code = value(3);
    const bool release = (code & (3 | 64)) == 3;
    std::optional<MouseEvent> event =
        MouseOf(code & ~(release ? 3 : 0), value(4), value(5), release);
    if (event && release) event->button = MouseEvent::kUnknownButton;
    return MouseParsed(event, kLegacyMouseLength);
  }
  // A control sequence runs through parameter bytes (0x30..0x3F) and intermediate bytes
  // (0x20..0x2F) to its final byte; one with intermediates, or with parameter bytes after
  // them (a sign, a point or a blank among the numbers), is no key and is swallowed whole.
  std::size_t i = 2;
  while (i < size && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  const std::size_t params_end = i;
  while (i < size && s[i] >= 0x20 && s[i] <= 0x3F && s[i] != '$') ++i;
  if (i == size) return {};
  const auto c = static_cast<unsigned char>(s[i]);
  if (!IsFinal(c)) return {Status::kSwallow, i, {}};  // cut short: the stray byte starts anew
  if (i != params_end) return {Status::kSwallow, i + 1, {}};
  if (s[2] == '<') return MouseParsed(DecodeSgrMouse(s.substr(3, params_end - 3), s[i]), i + 1);
  return KeyOf(DecodeCsi(s.substr(2, params_end - 2), s[i]), i + 1);
}

// The introducers of the strings a terminal sends as replies, which end in ST (or BEL): OSC
// (Esc ]), DCS (Esc P), APC (Esc _) and PM (Esc ^).
bool IsStringIntroducer(char c) {
  return c == ']' || c == 'P' || c == '_' || c == '^';
}

// The body of an OSC, DCS, APC or PM string from `from`: swallowed through its BEL or ST
// (Esc \), or up to a control byte that cuts it short and starts anew; incomplete while it
// may go on.
Parsed ParseOscBody(std::string_view s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0x07) return {Status::kSwallow, i + 1, {}};
    if (c == kEsc) {
      if (i + 1 == s.size()) return {};
      return {Status::kSwallow, s[i + 1] == '\\' ? i + 2 : i, {}};
    }
    if (c < 0x20) return {Status::kSwallow, i, {}};
  }
  return {};
}

// One UTF-8 character: its code page 437 code, or swallowed when CP437 has none.
Parsed ParseUtf8(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length;
  char32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return {Status::kSwallow, 1, {}};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == s.size()) return {};
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return {Status::kSwallow, i, {}};
    cp = (cp << 6) | (c & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  std::uint8_t ch = 0;
  if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || !UnicodeToCp437(cp, ch)) {
    return {Status::kSwallow, length, {}};
  }
  return {Status::kKey, length, Key{ch, 0}};
}

Parsed ParseAt(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  if (b >= 0x80) return ParseUtf8(s);
  if (b != 0x1B) return {Status::kKey, 1, PlainKey(b)};
  if (s.size() == 1) return {};
  const auto c = static_cast<unsigned char>(s[1]);
  if (c == '[' || c == 'O') return ParseSequence(s);
  if (IsStringIntroducer(static_cast<char>(c))) return ParseOscBody(s, 2);
  if (c == 0x1B) {
    // Alt held with a key that sends a sequence, or Esc pressed twice.
    if (s.size() == 2) return {};
    if (s[2] == '[' || s[2] == 'O') {
      Parsed inner = ParseSequence(s.substr(1));
      if (inner.status == Status::kKey) inner.key = WithModifiers(inner.key, {false, true, false});
      if (inner.status != Status::kIncomplete) ++inner.length;
      return inner;
    }
    return {Status::kKey, 1, keys::kEsc};
  }
  if (c >= 0x80) {  // Alt with a character outside ASCII: the character
    Parsed inner = ParseUtf8(s.substr(1));
    if (inner.status != Status::kIncomplete) ++inner.length;
    return inner;
  }
  return {Status::kKey, 2, AltKey(c)};
}

}  // namespace

std::optional<Key> KeyForSequence(std::string_view sequence) {
  if (sequence.empty()) return std::nullopt;
  const Parsed parsed = ParseAt(sequence);
  if (parsed.status != Status::kKey || parsed.length != sequence.size()) return std::nullopt;
  return parsed.key;
}

void KeyDecoder::Feed(std::string_view bytes, std::int64_t now_ms) {
  if (bytes.empty()) return;
  // Bytes that had waited out the timeout before these came stand alone: an Esc typed before
  // a pause is the Esc key, however late the bytes after it are read.
  if (!pending_.empty() && now_ms - last_feed_ms_ >= kEscapeTimeoutMs) {
    const std::int64_t timed_out = last_feed_ms_ + kEscapeTimeoutMs;
    while (!pending_.empty()) {
      const std::optional<InputEvent> event = NextPendingEvent(timed_out);
      if (!event) break;
      settled_.push_back(*event);
    }
  }
  // After a pause a runaway sequence or OSC string has ended: what comes now is typed anew.
  if (pending_.empty() && now_ms - last_feed_ms_ >= kEscapeTimeoutMs) {
    discarding_ = false;
    dropping_osc_ = false;
  }
  pending_.append(bytes);
  last_feed_ms_ = now_ms;
}

std::optional<Key> KeyDecoder::Next(std::int64_t now_ms) {
  while (const std::optional<InputEvent> event = NextEvent(now_ms)) {
    if (const Key* key = std::get_if<Key>(&*event)) return *key;
  }
  return std::nullopt;
}

std::optional<InputEvent> KeyDecoder::NextEvent(std::int64_t now_ms) {
  if (!settled_.empty()) {
    const InputEvent event = settled_.front();
    settled_.pop_front();
    return event;
  }
  return NextPendingEvent(now_ms);
}

std::optional<InputEvent> KeyDecoder::NextPendingEvent(std::int64_t now_ms) {
  while (!pending_.empty()) {
    if (mouse_tail_until_ms_ >= 0 && mouse_tail_bytes_ > 0) {
      // Button, column and row bytes, each 32 or more; anything else is a key again.
      std::size_t i = 0;
      if (last_feed_ms_ <= mouse_tail_until_ms_) {
        while (i < pending_.size() && i < mouse_tail_bytes_ &&
               static_cast<unsigned char>(pending_[i]) >= 0x20) {
          ++i;
        }
      }
      pending_.erase(0, i);
      mouse_tail_bytes_ -= i;
      if (mouse_tail_bytes_ == 0 || !pending_.empty()) {
        mouse_tail_bytes_ = 0;
        mouse_tail_until_ms_ = -1;
      }
      continue;
    }
    if (mouse_tail_until_ms_ >= 0) {
      // The lead still due, digits and semicolons, up to the M or m that ends the report.
      std::size_t i = 0;
      while (i < pending_.size() && i < mouse_tail_lead_.size() &&
             pending_[i] == mouse_tail_lead_[i]) {
        ++i;
      }
      const bool led = i == mouse_tail_lead_.size();
      while (led && i < pending_.size() &&
             ((pending_[i] >= '0' && pending_[i] <= '9') || pending_[i] == ';')) {
        ++i;
      }
      if (i == pending_.size() && now_ms - last_feed_ms_ < kEscapeTimeoutMs) break;
      if (led && last_feed_ms_ <= mouse_tail_until_ms_ && i < pending_.size() &&
          (pending_[i] == 'M' || pending_[i] == 'm')) {
        pending_.erase(0, i + 1);
      }
      mouse_tail_until_ms_ = -1;
      mouse_tail_lead_ = {};
      continue;
    }
    if (dropping_osc_) {
      // The rest of an OSC string too long to keep, through its BEL or ST.
      const Parsed rest = ParseOscBody(pending_, 0);
      if (rest.status == Status::kIncomplete) {
        // An Esc at the end may begin the ST: it waits, as a lone Esc does.
        const bool esc_last = pending_.back() == kEsc;
        pending_.erase(0, pending_.size() - (esc_last ? 1 : 0));
        if (!esc_last || now_ms - last_feed_ms_ < kEscapeTimeoutMs) break;
      } else {
        pending_.erase(0, rest.length);
      }
      dropping_osc_ = false;
      continue;
    }
    if (discarding_) {
      // The rest of the runaway: parameter and intermediate bytes, then its final byte.
      std::size_t i = 0;
      while (i < pending_.size() && pending_[i] >= 0x20 && pending_[i] <= 0x3F) ++i;
      if (i < pending_.size()) {
        discarding_ = false;
        if (IsFinal(static_cast<unsigned char>(pending_[i]))) ++i;
      }
      pending_.erase(0, i);
      continue;
    }
    // Only as many bytes as the longest sequence are looked at, so that a runaway ends the
    // same way whether its bytes came in one read or in many.
    const std::string_view head = std::string_view(pending_).substr(0, kMaxSequence + 1);
    const Parsed parsed = ParseAt(head);
    if (parsed.status == Status::kKey) {
      pending_.erase(0, parsed.length);
      return parsed.key;
    }
    if (parsed.status == Status::kMouse) {
      pending_.erase(0, parsed.length);
      return parsed.mouse;
    }
    if (parsed.status == Status::kSwallow) {
      pending_.erase(0, parsed.length);
      continue;
    }
    if (head.size() > kMaxSequence) {
      // What follows the runaway in the same read is kept for the discarding above; an OSC
      // string's Esc at the cut may begin its ST.
      const bool osc = head[0] == kEsc && IsStringIntroducer(head[1]);
      pending_.erase(0, head.size() - (osc && head.back() == kEsc ? 1 : 0));
      (osc ? dropping_osc_ : discarding_) = true;
      continue;
    }
    if (now_ms - last_feed_ms_ < kEscapeTimeoutMs) break;
    // Nothing more came: a lone Esc is the Esc key, Esc with [ or O is Alt with that
    // letter, and the start of a longer sequence is dropped. A lone Esc or Esc [ may also
    // be a mouse report cut short, whose rest is then no typing.
    if (pending_[0] == kEsc && (pending_.size() == 1 || pending_[1] == kEsc)) {
      if (pending_.size() == 1) ArmSgrTail(now_ms, "[<");
      pending_.erase(0, 1);
      return keys::kEsc;
    }
    if (pending_[0] == kEsc && pending_.size() == 2) {
      if (pending_[1] == '[') ArmSgrTail(now_ms, "<");
      const Key key = AltKey(static_cast<std::uint8_t>(pending_[1]));
      pending_.clear();
      return key;
    }
    // A mouse report cut short: its rest, should it come late, is no typing.
    if (pending_.starts_with("\x1b[<")) ArmSgrTail(now_ms, "");
    if (pending_.starts_with("\x1b[M")) {
      mouse_tail_until_ms_ = now_ms + kMouseTailMs;
      mouse_tail_bytes_ = kLegacyMouseLength - pending_.size();
    }
    pending_.clear();
  }
  return std::nullopt;
}

void KeyDecoder::ArmSgrTail(std::int64_t now_ms, std::string_view lead) {
  mouse_tail_until_ms_ = now_ms + kMouseTailMs;
  mouse_tail_bytes_ = 0;
  mouse_tail_lead_ = lead;
}

int KeyDecoder::MillisecondsToResolve(std::int64_t now_ms) const {
  if (!settled_.empty()) return 0;
  if (pending_.empty()) return -1;
  const std::int64_t left = last_feed_ms_ + kEscapeTimeoutMs - now_ms;
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace platform
