/*
 * Converts a plan to and from its fixed 1121-byte record, and finds, reads and writes the files
 * that hold such records. Saving builds the record in MakePlanFileRecord and passes it to the
 * store; loading fetches the first 1121 bytes and leaves the check of their content to
 * DecodePlanFile. The same decoder also helps decide whether a save may go through a link to its
 * target. Both directions share the header's offsets, so a change to the layout has to be made in
 * both together.
 */
#include "planfiles/plan_file.h"

#include <algorithm>
#include <cstring>

#include "planfiles/file_names.h"
#include "planfiles/six_byte_real.h"

namespace planfiles {

namespace {

void PutReal(PlanFileRecord& record, std::size_t offset, double value) {
  const SixByteReal real = EncodeSixByteReal(value);
  std::copy(real.begin(), real.end(), record.Bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Each table holds 30 six-byte values: APR slot 29 starts at 8 + 6 * 29 = 182 and ends at 187,
// just before the first marker at 188. Slots count from 0 and are not checked here.
std::size_t SlotOffset(std::size_t table, int slot) {
  return table + kRealSize * slot;
}

}  // namespace

PlanFileRecord MakePlanFileRecord(const engine::Plan& plan) {
  PlanFileRecord record;
  auto& bytes = record.Bytes;
  bytes[kPlanKindOffset] = static_cast<std::uint8_t>(plan.PlanKind);
  bytes[kStartMonthOffset] = plan.StartMonth;
  PutReal(record, kPledgeMoneyOffset, plan.PledgeMoney);
  bytes[kFirstMarkerOffset] = kFirstMarker;
  bytes[kSecondMarkerOffset] = kSecondMarker;
  bytes[kThirdMarkerOffset] = kThirdMarker;
  // All 30 slots are written whatever CreditorCount says, so ratios left in free slots survive a
  // save and load.
  for (int slot = 0; slot < engine::kMaxCreditors; ++slot) {
    const engine::Creditor& creditor = plan.Creditors[slot];
    // The bytes after a name's last character are fill bytes, also in a free slot's field.
    const std::size_t field = kNameOffset + kNameFieldSize * slot;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(field) + 1, engine::kNameLength,
                kNameFill);
    // A longer name is cut to 12 characters; VISA gives the length byte 4, its letters and eight
    // fill bytes.
    const std::size_t length = std::min<std::size_t>(creditor.Name.size(), engine::kNameLength);
    bytes[field] = static_cast<std::uint8_t>(length);
    std::memcpy(&bytes[field + 1], creditor.Name.data(), length);

    PutReal(record, SlotOffset(kAprOffset, slot), creditor.Apr);
    PutReal(record, SlotOffset(kBalanceOffset, slot), creditor.Balance);
    PutReal(record, SlotOffset(kMinimumPaymentOffset, slot), creditor.MinimumPayment);
    PutReal(record, SlotOffset(kEliminationRatioOffset, slot), creditor.EliminationRatio);
  }
  return record;
}

PlanFileLoad DecodePlanFile(std::string_view bytes, engine::Plan& plan) {
  // Tested before any byte is read, as the offsets below reach up to 1120. Bytes after the first
  // record are ignored. Both refusals come before the first assignment to plan, which is what
  // leaves it untouched.
  if (bytes.size() < kPlanRecordSize) return PlanFileLoad::kNotPlanFile;
  const auto* record = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (record[kFirstMarkerOffset] != kFirstMarker || record[kSecondMarkerOffset] != kSecondMarker ||
      record[kThirdMarkerOffset] != kThirdMarker) {
    return PlanFileLoad::kNotPlanFile;
  }
  // Loaded values are not range-checked: a plan kind or start month out of range is kept as
  // stored, so that saving the plan again writes the bytes it was read from, and the screens
  // and the engine read it as Plan 1 and January.
  plan.CreditorCount = 0;
  plan.PlanKind = static_cast<engine::PlanKind>(record[kPlanKindOffset]);
  plan.StartMonth = record[kStartMonthOffset];
  plan.PledgeMoney = DecodeSixByteReal(record + kPledgeMoneyOffset);
  for (int slot = 0; slot < engine::kMaxCreditors; ++slot) {
    engine::Creditor& creditor = plan.Creditors[slot];
    const std::uint8_t* field = record + kNameOffset + kNameFieldSize * slot;
    // The length byte comes from the file and may be up to 255; without the limit of 12 the last
    // slot, whose field ends the record, could be read past its end.
    const std::size_t length = std::min<std::size_t>(field[0], engine::kNameLength);
    creditor.Name.assign(reinterpret_cast<const char*>(field + 1), length);
    // Counts named slots wherever they are: names in the first, third and fifth give 3, which
    // describes the front of the table only once the partition below has closed the gaps.
    if (!creditor.Name.empty()) ++plan.CreditorCount;
    creditor.Apr = DecodeSixByteReal(record + SlotOffset(kAprOffset, slot));
    creditor.EliminationRatio =
        DecodeSixByteReal(record + SlotOffset(kEliminationRatioOffset, slot));
    creditor.Balance = DecodeSixByteReal(record + SlotOffset(kBalanceOffset, slot));
    creditor.MinimumPayment = DecodeSixByteReal(record + SlotOffset(kMinimumPaymentOffset, slot));
  }
  // A file whose names leave gaps has its named slots moved up, in their order: every screen,
  // the engine and the reports take slots 1..CreditorCount as the creditors in use.
  std::stable_partition(plan.Creditors.begin(), plan.Creditors.end(),
                        [](const engine::Creditor& c) { return !c.Name.empty(); });
  return PlanFileLoad::kLoaded;
}

std::optional<std::string> ExistingPlanFile(platform::FileStore& store,
                                            std::string_view base_name) {
  const std::string name = std::string(base_name) + std::string(kPlanFileExtension);
  if (store.Exists(name)) return name;
  std::optional<std::string> found;
  for (const platform::DirectoryEntry& entry : store.ListDirectory()) {
    // Of several matches the smallest by character code wins, so the result does not hang on the
    // listing's order: Plan.tdf comes before plan.tdf.
    if (UpperCaseName(entry.name) == UpperCaseName(name) && (!found || entry.name < *found)) {
      found = entry.name;
    }
  }
  return found;
}

std::vector<std::string> FindPlanFiles(platform::FileStore& store, std::string_view path) {
  const std::string given(path);
  if (store.KindOfPath(given) != platform::PathKind::kMissing) return {given};
  const std::size_t slash = given.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : given.substr(0, slash + 1);
  const std::string name = given.substr(directory.size());
  if (name.empty() || name == "." || name == "..") return {};
  const std::vector<platform::DirectoryEntry> entries = store.ListPathDirectory(directory);
  // The name as typed is tried first, and the extension added only when that finds nothing: home
  // passes over Home.tdf in the first round and matches it as home.TDF in the second.
  for (const std::string& wanted : {name, name + std::string(kPlanFileExtension)}) {
    if (wanted != name && store.KindOfPath(directory + wanted) != platform::PathKind::kMissing) {
      return {directory + wanted};
    }
    std::vector<std::string> matches;
    for (const platform::DirectoryEntry& entry : entries) {
      if (entry.is_regular_file && UpperCaseName(entry.name) == UpperCaseName(wanted)) {
        matches.push_back(directory + entry.name);
      }
    }
    if (!matches.empty()) {
      std::sort(matches.begin(), matches.end());
      return matches;
    }
  }
  return {};
}

namespace {

// The view points into the record, which must outlive its use; the temporary records passed below
// last until the store's call returns.
std::string_view RecordBytes(const PlanFileRecord& record) {
  return {reinterpret_cast<const char*>(record.Bytes.data()), kPlanRecordSize};
}

// A link elsewhere is followed only onto what the planner itself would list and load.
bool LinksToPlanFile(std::string_view target_name, std::string_view content) {
  engine::Plan scratch;
  return PickerLists({std::string(target_name), true}, kPlanFilePattern) &&
         DecodePlanFile(content, scratch) == PlanFileLoad::kLoaded;
}

}  // namespace

bool StorePlanFile(platform::FileStore& store, std::string_view base_name,
                   const engine::Plan& plan) {
  if (!IsPlanBaseName(base_name)) return false;
  // With home.tdf on disk, saving HOME writes to home.tdf instead of adding HOME.TDF beside it.
  const std::string path = ExistingPlanFile(store, base_name)
                               .value_or(std::string(base_name) + std::string(kPlanFileExtension));
  return store.WriteFileAtomicThroughLink(path, RecordBytes(MakePlanFileRecord(plan)),
                                          LinksToPlanFile);
}

bool StorePlanFileAtPath(platform::FileStore& store, const std::string& path,
                         const engine::Plan& plan) {
  return store.WritePathAtomicThroughLink(path, RecordBytes(MakePlanFileRecord(plan)),
                                          LinksToPlanFile);
}

PlanFileLoad FetchPlanFile(platform::FileStore& store, const std::string& file_name,
                           engine::Plan& plan) {
  // A longer file is judged by its first record alone, and a shorter one read without error is
  // refused by DecodePlanFile as kNotPlanFile.
  const platform::FileRead read = store.ReadFileStart(file_name, kPlanRecordSize);
  switch (read.status) {
    case platform::ReadStatus::kCannotOpen:
      return PlanFileLoad::kCannotOpen;
    case platform::ReadStatus::kReadError:
      return PlanFileLoad::kReadError;
    case platform::ReadStatus::kOk:
      break;
  }
  return DecodePlanFile(read.bytes, plan);
}

}  // namespace planfiles
