/*
 * Runs LoadConfiguration and SaveConfiguration against an in-memory file store, a scripted console
 * and a recording printer. A test puts a file in place or leaves it out, queues the keys the
 * program will wait for, makes the call, then compares the Configuration, the stored bytes and the
 * screen. Keys and the checks tied to them must be queued before the call, because the call itself
 * consumes them. Expected files come from MakeConfigRecord, so the tests pin down when a record is
 * written and from which settings, not its byte layout.
 */
#include "config/configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_file.h"
#include "platform/keys.h"
#include "printer/printer_setup.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/recording_printer.h"
#include "tests/support/screen_test.h"
#include "tui/printer_channel.h"

namespace {

namespace keys = platform::keys;
using printer::PrinterDefinition;
using testsupport::MakeAttr;
using Sound = testsupport::VirtualConsole::Sound;

// The literal is split after \x1b because E is a hex digit: joined, the escape would read on into
// it. The second sequence needs no split, as an opening bracket ends the escape.
const PrinterDefinition kLaser{"Laser", "Custom Laser Printer",
                               "\x1b"
                               "E",
                               "\x1b(s16.66H"};

class ConfigurationTest : public testsupport::ScreenTest {
 protected:
  std::string File(const config::ColourScheme& colours, const PrinterDefinition& printer) const {
    return std::string(config::MakeConfigRecord(colours, printer).View());
  }
  config::ColourScheme Monochrome() const {
    config::ColourScheme scheme;
    config::SetMonochromeColours(scheme);
    return scheme;
  }
  // Slot n holds n, so that a scheme taken from the file cannot pass for a built-in one.
  config::ColourScheme Numbered() const {
    config::ColourScheme scheme;
    for (int n = 1; n <= config::kColourSlots; ++n)
      config::Slot(scheme, n) = static_cast<std::uint8_t>(n);
    return scheme;
  }
  void Load() { config::LoadConfiguration(configuration, setup, files); }

  // The order of these members matters: channel is built from printer, and setup from channel, and
  // C++ initialises members in the order they are declared.
  testsupport::RecordingPrinter printer;
  tui::PrinterChannel channel{printer, console};
  printer::PrinterSetup setup{console, channel};
  testsupport::MemoryFileStore files;
  config::Configuration configuration;
};

struct FirstStart {
  bool monochrome;
  std::uint8_t text_attr;  // in force when the program started
  std::uint8_t notice_attr;
};

class FirstStartTest : public ConfigurationTest, public testing::WithParamInterface<FirstStart> {};

TEST_P(FirstStartTest, ShowsTheNoticeThenWritesTheFactoryFile) {
  const FirstStart& c = GetParam();
  vc.SetMonochrome(c.monochrome);
  screen.SetTextAttr(c.text_attr);
  const platform::ScreenBuffer before = screen.buffer();

  vc.Then([&] {
      // Both lines are centred on column 40: 47 characters from column 17 end at 63, and 37 from
      // column 22 end at 58.
      EXPECT_EQ(vc.Find(17, " Config file and printer definition not found. "), 17);
      EXPECT_EQ(vc.Find(18, " Press any key for printer set up... "), 22);
      // The run covers columns 12 to 68, one cell beyond the frame on each side, whose corners are
      // at 13 and 67.
      for (int row : {16, 17, 18, 19}) EXPECT_TRUE(vc.AttrRun(12, row, 57, c.notice_attr)) << row;
      EXPECT_EQ(vc.Char(13, 16), 0xDA);
      EXPECT_EQ(vc.Char(67, 19), 0xD9);
      EXPECT_EQ(vc.screen().cursor_shape, platform::CursorShape::kHidden);
      EXPECT_EQ(vc.sounds(),
                (std::vector<Sound>{{1200, 60}, {0, 20}, {1000, 30}, {0, 20}, {800, 10}}));
    }).Press({keys::kF10, keys::kEsc});  // any key leads on; Esc leaves the printer menu
  Load();

  EXPECT_FALSE(configuration.ConfigLoaded);
  EXPECT_EQ(configuration.ActivePrinter, printer::FactoryPrinter());
  const config::ColourScheme colours = c.monochrome ? Monochrome() : config::ColourScheme{};
  EXPECT_EQ(configuration.Colours, colours);
  // The factory settings reach the disk during the load itself, although ConfigLoaded stays false
  // for this run.
  EXPECT_EQ(files.Content(config::kConfigFileName), File(colours, printer::FactoryPrinter()));
  EXPECT_EQ(screen.buffer().cells, before.cells);
  EXPECT_EQ(screen.buffer().cursor_shape, platform::CursorShape::kNormal);
}

// The first two cases show that the notice follows the text attribute in force. The third starts
// with the same 0x1E as the second but expects other colours, so on a monochrome display that
// attribute must not count.
INSTANTIATE_TEST_SUITE_P(Displays, FirstStartTest,
                         testing::Values(FirstStart{false, 0x07, MakeAttr(0, 7)},
                                         FirstStart{false, 0x1E, MakeAttr(1, 14)},
                                         FirstStart{true, 0x1E, MakeAttr(7, 0)}));

TEST_F(ConfigurationTest, AFileIsTakenAsItStandsWithoutNoticeOrWrite) {
  files.Put(config::kConfigFileName, File(Numbered(), kLaser));
  Load();
  EXPECT_TRUE(configuration.ConfigLoaded);
  EXPECT_EQ(configuration.Colours, Numbered());
  EXPECT_EQ(configuration.ActivePrinter, kLaser);
  EXPECT_TRUE(vc.sounds().empty());
  EXPECT_EQ(files.writes_attempted, 0);

  // A monochrome display replaces the colours in memory only.
  vc.SetMonochrome(true);
  // A fresh object, so that nothing left by the first load can satisfy the checks.
  config::Configuration mono;
  config::LoadConfiguration(mono, setup, files);
  EXPECT_EQ(mono.Colours, Monochrome());
  EXPECT_EQ(mono.ActivePrinter, kLaser);
  EXPECT_EQ(files.Content(config::kConfigFileName), File(Numbered(), kLaser));
}

TEST_F(ConfigurationTest, AShortFileCountsAsMissingAndIsReplaced) {
  // The 403 bytes kept are those of a valid record, so only the length can be the ground for
  // turning the file down.
  files.Put(config::kConfigFileName, File(Numbered(), kLaser).substr(0, 403));
  vc.Press({keys::kEnter, keys::kEsc});
  Load();
  EXPECT_FALSE(configuration.ConfigLoaded);
  // The notice makes five sounds, two of them with a first value of 0; those two are not counted
  // as tones.
  EXPECT_EQ(vc.Tones().size(), 3u);
  EXPECT_EQ(files.Content(config::kConfigFileName),
            File(config::ColourScheme{}, printer::FactoryPrinter()));
}

TEST_F(ConfigurationTest, AFailingDiskKeepsTheOldFileAndTheSettingsInMemory) {
  files.Put(config::kConfigFileName, "short");
  files.full_disk = true;
  vc.Press({keys::kEnter, keys::kEsc});
  Load();
  // One attempt and no retry, and the failed write leaves the old content whole.
  EXPECT_EQ(files.writes_attempted, 1);
  EXPECT_EQ(files.Content(config::kConfigFileName), "short");
  EXPECT_EQ(configuration.ActivePrinter, printer::FactoryPrinter());
  EXPECT_EQ(configuration.Colours, config::ColourScheme{});

  // A save that fails shows no confirmation, yet the working printer is in force.
  configuration.WorkingPrinter = kLaser;
  EXPECT_FALSE(config::SaveConfiguration(configuration, console, files, true));
  EXPECT_EQ(configuration.ActivePrinter, kLaser);
  EXPECT_EQ(files.Content(config::kConfigFileName), "short");
}

TEST_F(ConfigurationTest, SaveConfirmsInAFixedColourWindow) {
  // The numbered scheme differs from the colours expected below, which shows that the window
  // ignores the configured ones.
  configuration.Colours = Numbered();
  configuration.WorkingPrinter = kLaser;
  const platform::ScreenBuffer before = screen.buffer();
  vc.Then([&] {
      EXPECT_EQ(vc.Text(10, 3, 60), " Changes have been saved to TULMO.CFG      Press any key... ");
      EXPECT_TRUE(vc.AttrRun(10, 3, 60, MakeAttr(14, 1)));
      // Columns 7 to 72 again reach one cell past the frame at 8 and 71. On row 3 only columns 7
      // to 9 are checked this way, since the message with its own attribute begins at 10.
      for (int row : {2, 4}) EXPECT_TRUE(vc.AttrRun(7, row, 66, MakeAttr(15, 1))) << row;
      EXPECT_TRUE(vc.AttrRun(7, 3, 3, MakeAttr(15, 1)));
      EXPECT_EQ(vc.Char(8, 2), 0xC9);
      EXPECT_EQ(vc.Char(71, 4), 0xBC);
      EXPECT_EQ(vc.Char(8, 5), ' ');  // no shadow below
      // The file is on the disk before the message says so.
      EXPECT_EQ(files.Content(config::kConfigFileName), File(Numbered(), kLaser));
    }).Press(keys::kEsc);
  EXPECT_TRUE(config::SaveConfiguration(configuration, console, files, true));
  // A finished script proves that the call waited for the Esc and took it.
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_EQ(configuration.ActivePrinter, kLaser);
  EXPECT_EQ(screen.buffer().cells, before.cells);

  // Without the message nothing is drawn and no key is awaited.
  configuration.WorkingPrinter = printer::FactoryPrinter();
  const int presents = vc.presents();
  EXPECT_TRUE(config::SaveConfiguration(configuration, console, files, false));
  EXPECT_EQ(vc.presents(), presents);
  EXPECT_EQ(files.Content(config::kConfigFileName), File(Numbered(), printer::FactoryPrinter()));
}

}  // namespace
