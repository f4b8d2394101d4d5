/*
 * Converts printer sequences between raw bytes and the two forms the editors work on. Slash texts
 * are read part by part, a malformed part giving a zero byte rather than an error; laser sequences
 * are split at their escape bytes into fields and joined again. Both ways back to bytes stop at
 * kSequenceLength.
 */
#include "printer/sequence_text.h"

#include "printer/printer_definition.h"

namespace printer {

namespace {

constexpr char kEscape = 27;

// The value of a digit in the base, or -1.
int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  // Letters get 10 to 15 in either base, so this test is what rejects them in a decimal number.
  return value < base ? value : -1;
}

// One part of a slash text as its byte. The number is reduced mod 256 as it is read, so
// however many digits it has it cannot overflow.
char ReadPart(std::string_view part) {
  std::size_t i = 0;
  while (i < part.size() && part[i] == ' ') ++i;
  bool negative = false;
  if (i < part.size() && (part[i] == '+' || part[i] == '-')) {
    negative = part[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < part.size() && part[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == part.size()) return 0;
  unsigned value = 0;
  for (; i < part.size(); ++i) {
    const int digit = DigitValue(part[i], base);
    if (digit < 0) return 0;
    // For "300" the value goes 3, 30, then 300 & 0xFF = 44.
    value = (value * static_cast<unsigned>(base) + static_cast<unsigned>(digit)) & 0xFF;
  }
  // "-1" gives 255; the mask turns the 256 that "-0" would give back into 0.
  if (negative) value = (0x100 - value) & 0xFF;
  return static_cast<char>(value);
}

}  // namespace

std::string SlashText(std::string_view sequence) {
  std::string text;
  for (char c : sequence) {
    text += '/';
    // Without the cast, bytes above 127 would come out negative where char is signed.
    text += std::to_string(static_cast<unsigned char>(c));
  }
  return text;
}

std::string ConvertSlashText(std::string_view text) {
  std::string work(text);
  // "/27/64" and "27/64" both become "27/64/", so every part ends at a slash and the leading one
  // adds no zero byte. An empty text becomes "/" and gives one zero byte.
  if (!work.empty() && work.front() == '/') work.erase(0, 1);
  if (work.empty() || work.back() != '/') work += '/';
  std::string bytes;
  std::size_t start = 0;
  for (std::size_t i = 0; i < work.size(); ++i) {
    if (work[i] != '/') continue;
    if (bytes.size() < static_cast<std::size_t>(kSequenceLength))
      bytes += ReadPart(std::string_view(work).substr(start, i - start));
    start = i + 1;
  }
  return bytes;
}

LaserFields StartingNormalLaserFields() {
  return {"&10O", "(8U", "(s0p", "(s10h", "(s12v", "(s0s", "(s0b", "(s3T"};
}

LaserFields StartingCompressedLaserFields() {
  return {"&10O", "(8U", "(s0p", "(s16.66h", "(s8.5v", "(s0s", "(s0b", "(s0T"};
}

LaserFields SplitLaserSequence(std::string_view sequence) {
  LaserFields fields;
  int counter = 0;
  for (char c : sequence) {
    if (c == kEscape) {
      ++counter;
    } else if (counter >= 1 && counter <= kLaserFieldCount) {
      std::string& field = fields[static_cast<std::size_t>(counter - 1)];
      if (field.size() < static_cast<std::size_t>(kLaserFieldLength)) field += c;
    }
  }
  return fields;
}

std::string JoinLaserFields(const LaserFields& fields) {
  std::string sequence;
  for (const std::string& field : fields) {
    // An empty field keeps its escape byte, so SplitLaserSequence finds the later fields in their
    // own places.
    sequence += kEscape;
    sequence += field;
  }
  return sequence.substr(0, kSequenceLength);
}

}  // namespace printer
