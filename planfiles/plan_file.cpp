#include "planfiles/plan_file.h"

#include <algorithm>
#include <cstring>

#include "planfiles/file_picker.h"
#include "planfiles/six_byte_real.h"

namespace planfiles {

namespace {

void PutReal(PlanFileRecord& record, std::size_t offset, double value) {
  const SixByteReal real = EncodeSixByteReal(value);
  std::copy(real.begin(), real.end(), record.Bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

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
  for (int slot = 0; slot < engine::kMaxCreditors; ++slot) {
    const engine::Creditor& creditor = plan.Creditors[slot];
    // The bytes after a name's last character are fill bytes, also in a free slot's field.
    const std::size_t field = kNameOffset + kNameFieldSize * slot;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(field) + 1, engine::kNameLength,
                kNameFill);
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
    const std::size_t length = std::min<std::size_t>(field[0], engine::kNameLength);
    creditor.Name.assign(reinterpret_cast<const char*>(field + 1), length);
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
    if (UpperCaseName(entry.name) == UpperCaseName(name) && (!found || entry.name < *found)) {
      found = entry.name;
    }
  }
  return found;
}

bool StorePlanFile(platform::FileStore& store, std::string_view base_name,
                   const engine::Plan& plan) {
  if (!IsPlanBaseName(base_name)) return false;
  return StorePlanFileAs(store,
                         ExistingPlanFile(store, base_name)
                             .value_or(std::string(base_name) + std::string(kPlanFileExtension)),
                         plan);
}

bool StorePlanFileAs(platform::FileStore& store, const std::string& file_name,
                     const engine::Plan& plan) {
  const PlanFileRecord record = MakePlanFileRecord(plan);
  // A link elsewhere is followed only onto what the planner itself would list and load.
  const auto is_plan_file = [](std::string_view target_name, std::string_view content) {
    engine::Plan scratch;
    return PickerLists({std::string(target_name), true}, kPlanFilePattern) &&
           DecodePlanFile(content, scratch) == PlanFileLoad::kLoaded;
  };
  return store.WriteFileAtomicThroughLink(
      file_name,
      std::string_view(reinterpret_cast<const char*>(record.Bytes.data()), kPlanRecordSize),
      is_plan_file);
}

PlanFileLoad FetchPlanFile(platform::FileStore& store, const std::string& file_name,
                           engine::Plan& plan) {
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

std::string CleanFileName(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = typed.find_last_not_of(' ');
  return UpperCaseName(typed.substr(first, last - first + 1));
}

std::string UpperCaseName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool IsPlanBaseName(std::string_view name) {
  constexpr std::string_view kRejected = " |<>,./\\\":;*?";
  if (name.empty() || name.size() > static_cast<std::size_t>(engine::kFileNameLength)) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > 0x20 && code < 0x7F && kRejected.find(c) == std::string_view::npos;
  });
}

}  // namespace planfiles
