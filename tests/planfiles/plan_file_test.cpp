#include "planfiles/plan_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "planfiles/six_byte_real.h"
#include "tests/support/memory_file_store.h"

namespace {

using planfiles::SixByteReal;

// Pairs a number with its stored form. Byte 0 is the exponent plus 129, and 0 there means zero.
// The other five bytes hold a 39-bit fraction, lowest byte first, with the leading one left out
// and the sign in the top bit of the last byte. For -150000 = -1.1444091796875 * 2^17, the
// exponent byte is 129 + 17 = 0x92. The fraction times 128 is 18.484375, giving 0x12, or 0x92 with
// the sign bit, and the rest, 0.484375 * 256 = 124, gives 0x7C below it.
struct RealCase {
  const char* what;
  double value;
  SixByteReal bytes;
};

// Values that the format holds exactly: both directions give each other.
const RealCase kExactReals[] = {
    {"zero", 0.0, {0, 0, 0, 0, 0, 0}},
    {"one", 1.0, {0x81, 0, 0, 0, 0, 0}},
    {"a half", 0.5, {0x80, 0, 0, 0, 0, 0}},
    {"-150000", -150000.0, {0x92, 0, 0, 0, 0x7C, 0x92}},
    {"just below 1024", 1024 - std::ldexp(1.0, -30), {0x8A, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"just above 1024", 1024 + std::ldexp(1.0, -29), {0x8B, 0x01, 0, 0, 0, 0}},
    {"largest", std::ldexp(2.0 - std::ldexp(1.0, -39), 126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"most negative",
     -std::ldexp(2.0 - std::ldexp(1.0, -39), 126),
     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"smallest", std::ldexp(1.0, -128), {0x01, 0, 0, 0, 0, 0}},
};

TEST(SixByteReal, ExactValuesInBothDirections) {
  // The comparison of doubles is exact on purpose, because a double has more fraction bits than
  // the 39 stored here and loses nothing on decoding.
  for (const RealCase& c : kExactReals) {
    EXPECT_EQ(planfiles::EncodeSixByteReal(c.value), c.bytes) << c.what;
    EXPECT_EQ(planfiles::DecodeSixByteReal(c.bytes), c.value) << c.what;
  }
}

// Values the format cannot hold are written as the nearest it can, an exact tie to the even
// mantissa; out of range as its largest magnitude or zero.
TEST(SixByteReal, RoundsToNearestAndClampsTheRange) {
  // All 39 fraction bits set under the highest exponent byte: 126 + 129 = 255.
  const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
  const double inf = std::numeric_limits<double>::infinity();
  // One unit in the last place is 2^-39 at 1.0, so 1 + 2^-40 lies half a unit up and goes down to
  // the even 0, while 1 + 3 * 2^-40 lies at 1.5 units and goes up to 2. Just below 1024 the unit
  // is 2^-30, so 1024 - 2^-31 is a tie against an all-ones fraction; rounding up overflows it, and
  // the exponent byte goes from 0x8A to 0x8B.
  const RealCase cases[] = {
      {"0.01", 0.01, {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},  // rounded up, not truncated
      {"99999.99", 99999.99, {0x91, 0x52, 0xB8, 0xFE, 0x4F, 0x43}},
      {"tie to even, down", 1 + std::ldexp(1.0, -40), {0x81, 0, 0, 0, 0, 0}},
      {"tie to even, up", 1 + 3 * std::ldexp(1.0, -40), {0x81, 0x02, 0, 0, 0, 0}},
      {"below a tie", 1 + std::ldexp(1.0, -41), {0x81, 0, 0, 0, 0, 0}},
      {"carry into the exponent", 1024 - std::ldexp(1.0, -31), {0x8B, 0, 0, 0, 0, 0}},
      {"just under that tie",
       1024 - std::ldexp(1.0, -31) - std::ldexp(1.0, -40),
       {0x8A, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"nearest double below 1024", std::nextafter(1024.0, 0.0), {0x8B, 0, 0, 0, 0, 0}},
      {"negative zero", -0.0, {0, 0, 0, 0, 0, 0}},
      {"beyond the largest", largest * 2, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"rounding past the largest",
       std::nextafter(std::ldexp(1.0, 127), 0.0),
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"double max", std::numeric_limits<double>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"-infinity", -inf, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"below the smallest", std::ldexp(1.0, -129), {0, 0, 0, 0, 0, 0}},
      {"negative below the smallest", -std::ldexp(1.5, -130), {0, 0, 0, 0, 0, 0}},
      {"double subnormal", std::numeric_limits<double>::denorm_min(), {0, 0, 0, 0, 0, 0}},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0, 0, 0}},
  };
  // Checks encoding alone, since decoding these bytes cannot give back a value that was rounded or
  // clamped.
  for (const RealCase& c : cases)
    EXPECT_EQ(planfiles::EncodeSixByteReal(c.value), c.bytes) << c.what;
}

// The other bytes include a set sign bit, so a decoder that looked at them before the exponent
// would not return plain zero.
TEST(SixByteReal, AZeroExponentReadsAsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(planfiles::DecodeSixByteReal(SixByteReal{0, 0xFF, 0x12, 0, 0, 0x80}), 0.0);
}

// The record's bytes at an offset.
std::string BytesAt(const planfiles::PlanFileRecord& record, std::size_t offset, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(record.Bytes.data()) + offset, n);
}

// The whole record as a string, in the form DecodePlanFile takes and the memory store returns. It
// may contain zero bytes, so its length is passed explicitly.
std::string AsText(const planfiles::PlanFileRecord& record) {
  return BytesAt(record, 0, 1121);
}

// Built from iterators because an encoded real often contains zero bytes, at which a C string
// would end.
std::string Real(double value) {
  const SixByteReal r = planfiles::EncodeSixByteReal(value);
  return std::string(r.begin(), r.end());
}

// What a value becomes after one save and load; the expected result for numbers such as 18.9 that
// the format has to round.
double Stored(double value) {
  return planfiles::DecodeSixByteReal(planfiles::EncodeSixByteReal(value));
}

// Mixes numbers the format holds exactly (150.25, 7.25, 2500) with ones it rounds (18.9, 0.0302),
// so tests can compare the first directly and need Stored for the second. The names are padded
// with blanks to the full 12 characters.
engine::Plan TwoCreditorPlan() {
  engine::Plan plan;
  plan.PlanKind = engine::PlanKind::kDeferred;
  plan.StartMonth = 11;
  plan.PledgeMoney = 150.25;
  plan.Strategy = engine::Strategy::kHighestFinanceCharge;
  plan.CreditorCount = 2;
  plan.Creditors[0] = {"VISA        ", 18.9, 2500.0, 75.5, 0.0302};
  plan.Creditors[1] = {"CAR LOAN    ", 7.25, 12000.0, 310.0, 0.0258};
  return plan;
}

// The offsets follow from 30 slots per array: rates at 8 take 30 * 6 = 180 bytes and end at the
// marker at 188, ratios start at 189, balances at 370 and payments at 551. Names start at 731 and
// take 30 * 13 = 390 bytes, which ends the record at 1121.
TEST(PlanFileRecord, LayoutOfTheFields) {
  const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(TwoCreditorPlan());
  EXPECT_EQ(record.Bytes.size(), 1121u);
  EXPECT_EQ(record.Bytes[0], 2);
  EXPECT_EQ(record.Bytes[1], 11);
  EXPECT_EQ(BytesAt(record, 2, 6), Real(150.25));
  EXPECT_EQ(BytesAt(record, 8, 6), Real(18.9));
  EXPECT_EQ(BytesAt(record, 14, 6), Real(7.25));
  EXPECT_EQ(record.Bytes[188], 1);
  EXPECT_EQ(BytesAt(record, 189, 6), Real(0.0302));
  EXPECT_EQ(record.Bytes[369], 1);
  EXPECT_EQ(BytesAt(record, 370 + 6, 6), Real(12000.0));
  EXPECT_EQ(record.Bytes[550], 4);
  EXPECT_EQ(BytesAt(record, 551, 6), Real(75.5));
  EXPECT_EQ(BytesAt(record, 731, 13), "\x0cVISA        ");
  // The literal is split after the length byte because C is a hexadecimal digit and would
  // otherwise be read as part of the escape.
  EXPECT_EQ(BytesAt(record, 744, 13),
            "\x0c"
            "CAR LOAN    ");
  // Free slots: zeros and an empty name.
  EXPECT_EQ(BytesAt(record, 8 + 6 * 29, 6), std::string(6, '\0'));
  EXPECT_EQ(BytesAt(record, 551 + 6 * 29, 6), std::string(6, '\0'));
}

// A name field is a length byte and 12 characters, with 0xFF in the places the name does not use.
// Slots 2 and 3 are written although CreditorCount is still 2, so the record is filled by slot and
// not by count.
TEST(PlanFileRecord, NameFieldsAndTheirFillBytes) {
  engine::Plan plan = TwoCreditorPlan();
  plan.Creditors[2].Name = "ABCD";  // a short name, as read from an older file
  plan.Creditors[3].Name = "THIRTEEN CHARS";
  const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(plan);
  const std::string fill8(8, '\xFF');
  const std::string fill12(12, '\xFF');
  EXPECT_EQ(BytesAt(record, 731 + 13 * 2, 13),
            "\x04"
            "ABCD" +
                fill8);
  // The 14-character name is cut to 12, and the length byte says 12 as well.
  EXPECT_EQ(BytesAt(record, 731 + 13 * 3, 13), "\x0cTHIRTEEN CHA");
  EXPECT_EQ(BytesAt(record, 731 + 13 * 4, 13), std::string(1, '\0') + fill12);
  EXPECT_EQ(BytesAt(record, 731 + 13 * 29, 13), std::string(1, '\0') + fill12);
}

TEST(PlanFileRecord, SaveAndLoadGiveThePlanBack) {
  engine::Plan saved = TwoCreditorPlan();
  saved.Creditors[1].Apr = 0.01;  // rounded once to the format, then kept exactly
  engine::Plan loaded;
  // Strategy and FileName are set beforehand to values that differ from the saved plan's, to show
  // that decoding leaves them alone.
  loaded.Strategy = engine::Strategy::kQuickElimination;
  loaded.FileName = "OTHER";
  ASSERT_EQ(planfiles::DecodePlanFile(AsText(planfiles::MakePlanFileRecord(saved)), loaded),
            planfiles::PlanFileLoad::kLoaded);
  EXPECT_EQ(loaded.PlanKind, engine::PlanKind::kDeferred);
  EXPECT_EQ(loaded.StartMonth, 11);
  // 150.25 fits the format exactly, so no rounding is allowed for.
  EXPECT_EQ(loaded.PledgeMoney, 150.25);
  EXPECT_EQ(loaded.CreditorCount, 2);
  EXPECT_EQ(loaded.Creditors[0].Name, "VISA        ");
  EXPECT_EQ(loaded.Creditors[1].Name, "CAR LOAN    ");
  // Values the format cannot hold come back as the nearest it holds.
  EXPECT_EQ(loaded.Creditors[0].Apr, Stored(18.9));
  EXPECT_NEAR(loaded.Creditors[0].Apr, 18.9, 1e-10);
  EXPECT_EQ(loaded.Creditors[1].Apr, Stored(0.01));
  EXPECT_EQ(loaded.Creditors[1].Balance, 12000.0);
  EXPECT_EQ(loaded.Creditors[1].MinimumPayment, 310.0);
  EXPECT_EQ(loaded.Creditors[0].EliminationRatio, Stored(0.0302));
  EXPECT_TRUE(loaded.Creditors[2].Name.empty());
  EXPECT_EQ(loaded.Strategy, engine::Strategy::kQuickElimination);  // not in the file
  EXPECT_EQ(loaded.FileName, "OTHER");

  // A second save of the loaded plan writes the same bytes.
  EXPECT_EQ(AsText(planfiles::MakePlanFileRecord(loaded)),
            AsText(planfiles::MakePlanFileRecord(saved)));
}

// The named slots move up in their order, so that the creditors in use are slots 1..count
// as everywhere else: the engine, the list and the reports see every one of them, and an
// entry appended later cannot overwrite one.
TEST(PlanFileRecord, NamesWithGapsCountOnlyTheNonEmptyOnesAndMoveUp) {
  engine::Plan saved;
  saved.Creditors[0].Name = "ONE";
  saved.Creditors[1].Name = "TWO";
  saved.Creditors[2].Balance = 7;  // a free slot's values stay with it
  saved.Creditors[4] = {"FIVE", 12.5, 900, 30, 0.25};
  planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(saved);
  // Slot 6 was empty, so its 12 characters are still 0xFF fill. With a nonzero length it counts as
  // named, and slots 0, 1, 4 and 6 become 0 to 3.
  record.Bytes[731 + 13 * 6] = 200;  // a length above 12 is cut to 12
  engine::Plan loaded;
  ASSERT_EQ(planfiles::DecodePlanFile(AsText(record), loaded), planfiles::PlanFileLoad::kLoaded);
  EXPECT_EQ(loaded.CreditorCount, 4);
  EXPECT_EQ(loaded.Creditors[1].Name, "TWO");
  EXPECT_EQ(loaded.Creditors[2].Name, "FIVE");
  EXPECT_EQ(loaded.Creditors[2].Apr, 12.5);
  EXPECT_EQ(loaded.Creditors[2].Balance, 900);
  EXPECT_EQ(loaded.Creditors[2].MinimumPayment, 30);
  EXPECT_EQ(loaded.Creditors[2].EliminationRatio, 0.25);
  EXPECT_EQ(loaded.Creditors[3].Name, std::string(12, '\xFF'));
  EXPECT_TRUE(loaded.Creditors[4].Name.empty());
  // The free slots follow the named ones in their old order, so old slot 2, the first free one,
  // lands at index 4 with its balance.
  EXPECT_EQ(loaded.Creditors[4].Balance, 7);

  // The length byte alone decides whether a slot is in use; the fill after it is ignored. Decoding
  // again into the same plan also shows that the count is replaced and not added to.
  record.Bytes[731 + 13 * 6] = 0;
  ASSERT_EQ(planfiles::DecodePlanFile(AsText(record), loaded), planfiles::PlanFileLoad::kLoaded);
  EXPECT_EQ(loaded.CreditorCount, 3);
}

TEST(PlanFileRecord, PascalWrittenRealsLoadExactly) {
  planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(engine::Plan{});
  // 0.01 as a truncating converter writes it: one unit below the nearest.
  const std::string truncated = "\x7A\x70\x3D\x0A\xD7\x23";
  std::copy(truncated.begin(), truncated.end(), record.Bytes.begin() + 2);
  engine::Plan loaded;
  ASSERT_EQ(planfiles::DecodePlanFile(AsText(record), loaded), planfiles::PlanFileLoad::kLoaded);
  // The exponent byte 0x7A is 122 = 129 - 7, and 0x23D70A3D70 is the fraction in units of 2^-39.
  // Encoding the decoded value must give the same six bytes and not round them to the nearest form
  // of 0.01, which ends in 0x71.
  EXPECT_EQ(loaded.PledgeMoney, std::ldexp(1.0 + 0x23D70A3D70 / std::ldexp(1.0, 39), -7));
  EXPECT_EQ(AsText(planfiles::MakePlanFileRecord(loaded)).substr(2, 6), truncated);
}

TEST(PlanFileRecord, ForeignAndShortFilesAreRefusedAndThePlanStays) {
  const std::string good = AsText(planfiles::MakePlanFileRecord(TwoCreditorPlan()));
  // Returns a copy with one byte changed, so each marker case differs from a good record in that
  // byte alone.
  auto with = [&](std::size_t offset, char byte) {
    std::string bytes = good;
    bytes[offset] = byte;
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The markers of a good record are 1, 1 and 4. The 2000-byte text is long enough for a record
  // and fails on its markers, while 1120 bytes is one too few.
  const Case cases[] = {
      {"empty", ""},
      {"1120 bytes", good.substr(0, 1120)},
      {"first marker", with(188, 0)},
      {"second marker", with(369, 4)},
      {"third marker", with(550, 1)},
      {"text", std::string(2000, 'x')},
  };
  for (const Case& c : cases) {
    engine::Plan plan;
    plan.Creditors[0].Name = "KEEP";
    plan.CreditorCount = 1;
    EXPECT_EQ(planfiles::DecodePlanFile(c.bytes, plan), planfiles::PlanFileLoad::kNotPlanFile)
        << c.what;
    EXPECT_EQ(plan.Creditors[0].Name, "KEEP") << c.what;
    EXPECT_EQ(plan.CreditorCount, 1) << c.what;
  }
  // A longer file is read by its first record.
  engine::Plan plan;
  EXPECT_EQ(planfiles::DecodePlanFile(good + "trailing", plan), planfiles::PlanFileLoad::kLoaded);
  EXPECT_EQ(plan.CreditorCount, 2);
}

// A plan kind or start month out of range does not refuse the file, and is kept as it was
// stored: a load and a save give back the same bytes. The screens and the engine read such a
// plan as Plan 1 and January.
TEST(PlanFileRecord, OutOfRangePlanKindAndStartMonthLoadAndSaveUnchanged) {
  struct Case {
    std::uint8_t plan_kind, start_month;
    int first_month;
  };
  // FirstPlanMonth maps the months 0, 13 and 255 to 1 without changing the stored byte, whereas 5
  // and 12 pass through.
  const Case cases[] = {{0, 5, 5}, {3, 5, 5}, {255, 12, 12}, {2, 0, 1}, {1, 13, 1}, {2, 255, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.plan_kind) + "/" + std::to_string(c.start_month));
    planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(TwoCreditorPlan());
    record.Bytes[0] = c.plan_kind;
    record.Bytes[1] = c.start_month;
    engine::Plan plan;
    ASSERT_EQ(planfiles::DecodePlanFile(AsText(record), plan), planfiles::PlanFileLoad::kLoaded);
    EXPECT_EQ(AsText(planfiles::MakePlanFileRecord(plan)), AsText(record));
    EXPECT_EQ(engine::FirstPlanMonth(plan), c.first_month);
    EXPECT_EQ(plan.CreditorCount, 2);
    EXPECT_EQ(plan.PledgeMoney, 150.25);
  }
}

class PlanFileStoreTest : public ::testing::Test {
 protected:
  testsupport::MemoryFileStore store;
};

TEST_F(PlanFileStoreTest, StoresUnderTheBaseNameWithTheExtension) {
  ASSERT_TRUE(planfiles::StorePlanFile(store, "BUDGET", TwoCreditorPlan()));
  EXPECT_EQ(store.Content("BUDGET.TDF"), AsText(planfiles::MakePlanFileRecord(TwoCreditorPlan())));
  engine::Plan loaded;
  EXPECT_EQ(planfiles::FetchPlanFile(store, "BUDGET.TDF", loaded),
            planfiles::PlanFileLoad::kLoaded);
  EXPECT_EQ(loaded.CreditorCount, 2);
  // The name is refused before the store is asked to write, so the attempt count stays at 1 from
  // the first save.
  EXPECT_FALSE(planfiles::StorePlanFile(store, "../X", TwoCreditorPlan()));
  EXPECT_EQ(store.writes_attempted, 1);
}

// The failed save must be reported and must not touch the old content, so the plan already on disk
// survives.
TEST_F(PlanFileStoreTest, AFullDiskLeavesTheOldFile) {
  store.Put("BUDGET.TDF", "old plan");
  store.full_disk = true;
  EXPECT_FALSE(planfiles::StorePlanFile(store, "BUDGET", TwoCreditorPlan()));
  EXPECT_EQ(store.Content("BUDGET.TDF"), "old plan");
}

TEST_F(PlanFileStoreTest, FetchTellsTheFailures) {
  engine::Plan plan;
  EXPECT_EQ(planfiles::FetchPlanFile(store, "NONE.TDF", plan),
            planfiles::PlanFileLoad::kCannotOpen);
  store.Put("SHORT.TDF", std::string(1120, '\x01'));
  EXPECT_EQ(planfiles::FetchPlanFile(store, "SHORT.TDF", plan),
            planfiles::PlanFileLoad::kNotPlanFile);
  // The same file now gives a read error instead of kNotPlanFile, so a failed read is told apart
  // from bad content.
  store.fail_read = true;
  EXPECT_EQ(planfiles::FetchPlanFile(store, "SHORT.TDF", plan),
            planfiles::PlanFileLoad::kReadError);
}

// A plan named as the user types it: as given, then in any case, then with .TDF added.
TEST_F(PlanFileStoreTest, FindsAPlanAsTheUserNamesIt) {
  const struct {
    std::vector<std::string> files;
    std::vector<std::string> others;  // entries that are not regular files
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      {{"HOME.TDF"}, {}, "HOME.TDF", {"HOME.TDF"}},
      {{"HOME.TDF"}, {}, "home.tdf", {"HOME.TDF"}},
      {{"HOME.TDF"}, {}, "HOME", {"HOME.TDF"}},
      {{"HOME.TDF"}, {}, "home", {"HOME.TDF"}},
      {{"HOME.TDF"}, {}, "Home.Tdf", {"HOME.TDF"}},
      {{"home.tdf"}, {}, "HOME", {"home.tdf"}},
      {{"HOME.TDF"}, {}, "HOM", {}},
      {{"HOME.TDF"}, {}, "HOME.TDF.TDF", {}},
      {{}, {}, "HOME", {}},
      // The name as given wins over any other; an exact name with .TDF over other cases.
      {{"home", "HOME.TDF"}, {}, "home", {"home"}},
      {{"HOME.TDF", "home.TDF"}, {}, "home", {"home.TDF"}},
      {{"Home", "HOME.TDF"}, {}, "home", {"Home"}},
      {{"NOTES.txt"}, {}, "notes.TXT", {"NOTES.txt"}},
      // Two files that differ only in case: both named, sorted.
      {{"home.tdf", "HOME.TDF"}, {}, "home", {"HOME.TDF", "home.tdf"}},
      {{"Home.tdf", "HOME.TDF"}, {}, "HOME.tdf", {"HOME.TDF", "Home.tdf"}},
      // A directory is found only by its exact name, never in another case.
      {{"HOME.TDF"}, {"home"}, "HOME", {"HOME.TDF"}},
      {{}, {"PLANS.TDF"}, "plans", {}},
      {{}, {"PLANS.TDF"}, "PLANS.TDF", {"PLANS.TDF"}},
  };
  for (const auto& c : cases) {
    testsupport::MemoryFileStore files;
    for (const std::string& name : c.files) files.Put(name, "plan");
    for (const std::string& name : c.others) files.PutOther(name);
    EXPECT_EQ(planfiles::FindPlanFiles(files, c.typed), c.found) << c.typed;
  }
}

}  // namespace
