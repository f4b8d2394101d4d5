// The plan data file: one 1121-byte record holding the plan's months, pledge money and the 30
// creditor slots, recognised by three marker bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plan.h"
#include "planfiles/file_names.h"
#include "platform/devices.h"

namespace planfiles {

inline constexpr std::size_t kPlanRecordSize = 1121;
inline constexpr std::size_t kPlanKindOffset = 0;
inline constexpr std::size_t kStartMonthOffset = 1;
inline constexpr std::size_t kPledgeMoneyOffset = 2;
inline constexpr std::size_t kAprOffset = 8;
inline constexpr std::size_t kFirstMarkerOffset = 188;
inline constexpr std::size_t kEliminationRatioOffset = 189;
inline constexpr std::size_t kSecondMarkerOffset = 369;
inline constexpr std::size_t kBalanceOffset = 370;
inline constexpr std::size_t kThirdMarkerOffset = 550;
inline constexpr std::size_t kMinimumPaymentOffset = 551;
inline constexpr std::size_t kNameOffset = 731;
inline constexpr std::size_t kRealSize = 6;
inline constexpr std::size_t kNameFieldSize = 13;  // a length byte and 12 characters
inline constexpr std::uint8_t kFirstMarker = 1;
inline constexpr std::uint8_t kSecondMarker = 1;
inline constexpr std::uint8_t kThirdMarker = 4;
inline constexpr std::uint8_t kNameFill = 0xFF;

struct PlanFileRecord {
  std::array<std::uint8_t, kPlanRecordSize> Bytes{};
};

// The record of a plan. Strategy, CreditorCount and FileName are not stored.
PlanFileRecord MakePlanFileRecord(const engine::Plan& plan);

enum class PlanFileLoad {
  kLoaded,
  kCannotOpen,
  kNotPlanFile,  // too short, or a wrong marker
  kReadError,
};

// Checks the first record of a file's bytes and, when it is a plan, replaces the plan with it
// (Strategy and FileName stay). Any refusal leaves the plan untouched.
PlanFileLoad DecodePlanFile(std::string_view bytes, engine::Plan& plan);

// The existing file that base_name + ".TDF" names when names are told apart without regard
// to case (the exact name first), or nothing when there is none.
std::optional<std::string> ExistingPlanFile(platform::FileStore& store, std::string_view base_name);

// The files a plan the user names by a path may be, as the program finds a plan: the path as
// given when it leads somewhere; else the regular files of its directory whose names equal its
// last part without regard to case; else the same with ".TDF" added (the exact name first).
// Each found path keeps the directory part as given. Empty when nothing matches; more than
// one path is an ambiguous name, the matches sorted.
std::vector<std::string> FindPlanFiles(platform::FileStore& store, std::string_view name);

// Writes the plan's record to base_name + ".TDF", or onto the existing file of that name in
// another case, keeping its name; an old file is replaced only once the whole record is on
// disk. A symbolic link is saved through only onto a plan file. FileName is not changed.
bool StorePlanFile(platform::FileStore& store, std::string_view base_name,
                   const engine::Plan& plan);
// As StorePlanFile, onto exactly the file a path names (its name with its extension).
bool StorePlanFileAtPath(platform::FileStore& store, const std::string& path,
                         const engine::Plan& plan);
// Reads the first record of the named file (a full name with its extension).
PlanFileLoad FetchPlanFile(platform::FileStore& store, const std::string& file_name,
                           engine::Plan& plan);

}  // namespace planfiles
