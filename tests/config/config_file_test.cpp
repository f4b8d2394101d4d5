/*
 * Checks the configuration record at three levels: its bytes as built and read back, the choice of
 * file in an in-memory store, and real files in a temporary directory. A record is 404 bytes: 38
 * for the colours, then four text fields of 11, 81, 137 and 137 bytes, each a length byte, the
 * text and a filling of 0xFF. FileFor marks a record by its printer model, so that a result shows
 * which file was read. Some disk tests need a file system that keeps apart names differing only in
 * letter case.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix_file_store.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using config::ConfigRecord;
using printer::PrinterDefinition;

std::string Ff(std::size_t count) {
  return std::string(count, '\xFF');
}

std::string Bytes(const ConfigRecord& record) {
  return std::string(record.View());
}

// Slot n holds 100 + n, so that every byte shows which slot landed there.
config::ColourScheme NumberedSlots() {
  config::ColourScheme colours;
  // The layout below ends with slot 31, so the highest value is 131 and fits in a byte.
  for (int n = 1; n <= config::kColourSlots; ++n)
    config::Slot(colours, n) = static_cast<std::uint8_t>(100 + n);
  return colours;
}

// Offsets and lengths are written out as numbers, so that a shifted field fails here even if
// writer and reader shift together and still agree with each other.
TEST(ConfigRecordTest, FactoryFileLayout) {
  const ConfigRecord record = config::MakeConfigRecord(NumberedSlots(), printer::FactoryPrinter());
  const std::string bytes = Bytes(record);
  ASSERT_EQ(bytes.size(), 404u);
  // The slots with the reserved byte at 4 and the reserved words at 12, 20 and 27, as zeros.
  const std::vector<std::uint8_t> colours = {101, 102, 103, 104, 0,   105, 106, 107, 108, 109,
                                             110, 111, 0,   0,   112, 113, 114, 115, 116, 117,
                                             0,   0,   118, 119, 120, 121, 122, 0,   0,   123,
                                             124, 125, 126, 127, 128, 129, 130, 131};
  EXPECT_EQ(std::vector<std::uint8_t>(record.Bytes.begin(), record.Bytes.begin() + 38), colours);
  // The literal is split because a hex escape takes in every hex digit that follows: joined up,
  // \x07 would swallow the D, e, f and a of Default. The field adds up as 1 + 7 + 3 = 11 bytes.
  EXPECT_EQ(bytes.substr(38, 11),
            "\x07"
            "Default" +
                Ff(3));
  EXPECT_EQ(bytes.substr(49, 81),
            "\x08"
            "Epson FX" +
                Ff(72));
  // Here the 137 bytes are the length byte, 2 bytes of text and 134 of filling; in the next field
  // 1, 1 and 135.
  EXPECT_EQ(bytes.substr(130, 137), "\x02\x1b\x40" + Ff(134));
  EXPECT_EQ(bytes.substr(267, 137), "\x01\x0f" + Ff(135));
}

TEST(ConfigRecordTest, FullFieldsRoundTripAndLongerTextIsCut) {
  std::string sequence(136, '\0');
  for (int i = 0; i < 136; ++i) sequence[i] = static_cast<char>(255 - i);  // 0xFF and 0 kept
  sequence[135] = '\0';
  // Each text fills its field exactly: 10, 80, 136 and 136 bytes. The last one consists of the
  // filling byte alone, so only the length byte can tell its text from filling.
  const PrinterDefinition full{"DotMatrix!", std::string(80, 'M'), sequence,
                               std::string(136, '\xFF')};
  PrinterDefinition longer = full;
  longer.PrinterKind += "xyz";
  longer.PrinterModel += "xyz";
  longer.NormalSequence += "xyz";
  longer.CompressedSequence += "xyz";

  for (const PrinterDefinition& written : {full, longer}) {
    const ConfigRecord record = config::MakeConfigRecord({}, written);
    // Preset to 101 and up rather than left at the defaults, so that a slot the reader failed to
    // set would show in the comparison.
    config::ColourScheme colours = NumberedSlots();
    PrinterDefinition read;
    config::ReadConfigRecord(record, colours, read);
    EXPECT_EQ(read, full);
    EXPECT_EQ(colours, config::ColourScheme{});
  }
}

TEST(ConfigRecordTest, AnyStoredBytesAreTakenAsTheyStand) {
  // Colour bytes of 16 and more, every reserved byte set, every length byte 255.
  std::string bytes(404, '\x41');
  for (std::size_t at : {4, 12, 13, 20, 21, 27, 28}) bytes[at] = '\x99';
  // The first and last colour bytes get values of their own, to show that both ends of the block
  // land in the right slots and that no high bits are masked off.
  bytes[0] = '\x10';
  bytes[37] = '\xFE';
  // A length of 255 is more than any field holds, so the reader must cut it to the field's room,
  // 10 for the first. Taken literally, the last field would run from byte 268 to 522, past the end
  // of the record.
  for (std::size_t at : {38, 49, 130, 267}) bytes[at] = '\xFF';
  const std::optional<ConfigRecord> record = config::DecodeConfigRecord(bytes);
  ASSERT_TRUE(record);

  config::ColourScheme colours;
  PrinterDefinition printer;
  config::ReadConfigRecord(*record, colours, printer);
  EXPECT_EQ(colours.BackdropBackground, 0x10);
  EXPECT_EQ(colours.BackdropBorder, 0x41);
  EXPECT_EQ(colours.MenuBackground, 0x41);
  EXPECT_EQ(colours.ReportHighlightBg, 0xFE);
  EXPECT_EQ(printer.PrinterKind, std::string(10, 'A'));
  EXPECT_EQ(printer.PrinterModel, std::string(80, 'A'));
  EXPECT_EQ(printer.NormalSequence, std::string(136, 'A'));
  EXPECT_EQ(printer.CompressedSequence, std::string(136, 'A'));
}

// What the reader makes of the directory: the model it reads, or none.
struct ReadCase {
  const char* what;
  std::function<void(testsupport::MemoryFileStore&)> arrange;
  std::optional<std::string> model;
};

// The model is the mark the tests look for; the other fields are the same in each file.
std::string FileFor(const std::string& model) {
  return Bytes(config::MakeConfigRecord({}, {"PickList", model, "", ""}));
}

TEST(ConfigFileTest, ReadsTheFirstRecordOfTheFileOrNothing) {
  using Store = testsupport::MemoryFileStore;
  const std::vector<ReadCase> cases = {
      {"no file", [](Store&) {}, std::nullopt},
      {"exact name", [](Store& s) { s.Put("Tulmo.Cfg", FileFor("A")); }, "A"},
      {"longer file", [](Store& s) { s.Put("Tulmo.Cfg", FileFor("A") + FileFor("B")); }, "A"},
      {"one byte short", [](Store& s) { s.Put("Tulmo.Cfg", FileFor("A").substr(0, 403)); },
       std::nullopt},
      {"empty file", [](Store& s) { s.Put("Tulmo.Cfg", ""); }, std::nullopt},
      {"read error",
       [](Store& s) {
         // The file is whole, so only the failing read can account for the missing record.
         s.Put("Tulmo.Cfg", FileFor("A"));
         s.fail_read = true;
       },
       std::nullopt},
      {"DOS copy", [](Store& s) { s.Put("TULMO.CFG", FileFor("D")); }, "D"},
      {"two other cases",
       [](Store& s) {
         // The lower-case file is put first and still loses, so the order of writing does not
         // decide between two other spellings.
         s.Put("tulmo.cfg", FileFor("L"));
         s.Put("TULMO.CFG", FileFor("D"));
       },
       "D"},
      {"exact name first",
       [](Store& s) {
         s.Put("TULMO.CFG", FileFor("D"));
         s.Put("Tulmo.Cfg", FileFor("A"));
       },
       "A"},
      {"directory of the name",
       [](Store& s) {
         // Something other than a file under the exact name ends the search: the whole record in
         // TULMO.CFG is not used instead.
         s.PutOther("Tulmo.Cfg");
         s.Put("TULMO.CFG", FileFor("D"));
       },
       std::nullopt},
      {"other-case directory", [](Store& s) { s.PutOther("TULMO.CFG"); }, std::nullopt},
      {"other name", [](Store& s) { s.Put("Tulmo.Cfg.bak", FileFor("A")); }, std::nullopt},
  };
  for (const ReadCase& c : cases) {
    // A new store for each case, so that neither files nor the fail_read switch carry over to the
    // next.
    Store store;
    c.arrange(store);
    const std::optional<ConfigRecord> record = config::ReadConfigFile(store);
    // Stays without a value when there is no record, which keeps a missing file distinct from a
    // record whose model is empty.
    std::optional<std::string> model;
    if (record) {
      config::ColourScheme colours;
      PrinterDefinition printer;
      config::ReadConfigRecord(*record, colours, printer);
      model = printer.PrinterModel;
    }
    EXPECT_EQ(model, c.model) << c.what;
  }
}

TEST(ConfigFileTest, AFailedWriteKeepsWhatWasThere) {
  const ConfigRecord record = config::MakeConfigRecord({}, printer::FactoryPrinter());
  testsupport::MemoryFileStore store;
  // Three bytes are enough: a plain file of the name is replaced whatever it holds, unlike the
  // target of a link in the last test.
  store.Put("Tulmo.Cfg", "old");
  store.full_disk = true;
  EXPECT_FALSE(config::WriteConfigFile(store, record));
  EXPECT_EQ(store.Content("Tulmo.Cfg"), "old");
  // The same store is used again, to show that the failed attempt leaves nothing behind that
  // blocks a later save.
  store.full_disk = false;
  EXPECT_TRUE(config::WriteConfigFile(store, record));
  EXPECT_EQ(store.Content("Tulmo.Cfg"), Bytes(record));

  testsupport::MemoryFileStore with_directory;
  with_directory.PutOther("Tulmo.Cfg");
  EXPECT_FALSE(config::WriteConfigFile(with_directory, record));
  EXPECT_TRUE(with_directory.Exists("Tulmo.Cfg"));
}

// The framework makes a new fixture object for each test, and with it a new TempDirectory base, so
// the tests share no files.
class ConfigFileOnDiskTest : public ::testing::Test, protected testsupport::TempDirectory {};

// After the save both files exist, and the next read takes the exact name, as the in-memory cases
// show; the DOS copy is neither updated nor removed.
TEST_F(ConfigFileOnDiskTest, ReadsADosCopyAndWritesTheOwnName) {
  std::ofstream(dir / "TULMO.CFG", std::ios::binary) << FileFor("D");
  platform::PosixFileStore store(dir.string());
  ASSERT_TRUE(config::ReadConfigFile(store));
  const ConfigRecord record = config::MakeConfigRecord({}, printer::FactoryPrinter());
  ASSERT_TRUE(config::WriteConfigFile(store, record));
  EXPECT_EQ(Read("Tulmo.Cfg"), Bytes(record));
  EXPECT_EQ(Read("TULMO.CFG"), FileFor("D"));
}

TEST_F(ConfigFileOnDiskTest, ADirectoryOfTheNameIsMissingAndStays) {
  fs::create_directory(dir / "Tulmo.Cfg");
  // The file inside would reveal a save that emptied or replaced the directory.
  std::ofstream(dir / "Tulmo.Cfg" / "inside", std::ios::binary) << "kept";
  platform::PosixFileStore store(dir.string());
  EXPECT_FALSE(config::ReadConfigFile(store));
  EXPECT_FALSE(config::WriteConfigFile(store, config::MakeConfigRecord({}, {})));
  EXPECT_TRUE(fs::is_directory(dir / "Tulmo.Cfg"));
  EXPECT_EQ(Read("Tulmo.Cfg/inside"), "kept");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A link of the configuration file's name is written through only onto a configuration file
// (its name in any letter case, a whole record); anything else fails the save and its target,
// and the target's directory, stay as they were.
TEST_F(ConfigFileOnDiskTest, ALinkIsWrittenThroughOnlyOntoAConfigurationFile) {
  fs::create_directory(dir / "elsewhere");
  const auto put = [&](const std::string& name, const std::string& content) {
    std::ofstream(dir / "elsewhere" / name, std::ios::binary) << content;
  };
  const ConfigRecord record = config::MakeConfigRecord({}, printer::FactoryPrinter());
  put("authorized_keys", "ssh-ed25519 AAAA user@host\n");  // 28 bytes: read as missing
  put("passwd", std::string(1221, 'p'));                   // long enough to read as a record
  put("TULMO.CFG", std::string(403, 'c'));                 // one byte short of a record
  put("tulmo.cfg", FileFor("L"));
  // A stale temporary beside a refused target is no business of this save.
  put(".passwd.tmp999999999-0", "stale");
  fs::create_directory(dir / "elsewhere" / "Tulmo.Cfg");
  // From the link's directory to its target. Each target lacks something: authorized_keys and
  // passwd the right name, TULMO.CFG one byte of the length, and Tulmo.Cfg is no file at all.
  const std::map<std::string, std::string> refused = {{"keys", "authorized_keys"},
                                                      {"passwd", "passwd"},
                                                      {"short", "TULMO.CFG"},
                                                      {"directory", "Tulmo.Cfg"}};
  std::map<std::string, std::string> before;
  // Directories are left out since they have no content to read. The snapshot holds five files,
  // the stale temporary among them.
  for (const auto& entry : fs::directory_iterator(dir / "elsewhere"))
    if (entry.is_regular_file()) before[entry.path().filename()] = Read(fs::relative(entry, dir));

  for (const auto& [what, target] : refused) {
    fs::create_directory(dir / what);
    // A relative target is resolved from the link's own directory, so the path goes up from there
    // and down into elsewhere.
    fs::create_symlink("../elsewhere/" + target, dir / what / "Tulmo.Cfg");
    platform::PosixFileStore store((dir / what).string());
    EXPECT_FALSE(config::WriteConfigFile(store, record)) << what;
    // The link must survive as a link, and alone: a save that put a plain file in its place, or
    // left a temporary beside it, fails here.
    EXPECT_TRUE(fs::is_symlink(dir / what / "Tulmo.Cfg")) << what;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / what), fs::directory_iterator()), 1)
        << what;
  }
  fs::create_directory(dir / "good");
  // This target meets both conditions: the right name in lower case and a whole record of 404
  // bytes.
  fs::create_symlink("../elsewhere/tulmo.cfg", dir / "good" / "Tulmo.Cfg");
  platform::PosixFileStore store((dir / "good").string());
  ASSERT_TRUE(config::WriteConfigFile(store, record));
  EXPECT_TRUE(fs::is_symlink(dir / "good" / "Tulmo.Cfg"));
  // The one change expected. Comparing whole maps then also catches a lost file, or a temporary
  // left in the target's directory.
  before["tulmo.cfg"] = Bytes(record);

  std::map<std::string, std::string> after;
  for (const auto& entry : fs::directory_iterator(dir / "elsewhere"))
    if (entry.is_regular_file()) after[entry.path().filename()] = Read(fs::relative(entry, dir));
  EXPECT_EQ(after, before);
}

}  // namespace
