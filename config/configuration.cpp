/*
 * Fills the configuration at start-up from the stored record or, failing that, from factory values
 * followed by a notice, the printer menu and a save. The menu edits the working printer only, and
 * saving is what carries that copy into the active one. Both ways of setting colours end with the
 * monochrome override, which must come last because the step before it overwrites all slots.
 */
#include "config/configuration.h"
#include "tui/message_box.h"

namespace config {

void SetFactoryDefaults(Configuration& config, const tui::Screen& screen) {
  SetFactoryColours(config.Colours);
  config.ActivePrinter = printer::FactoryPrinter();
  ApplyMonochromeOverride(config.Colours, screen.IsMonochrome());
}

void ApplyConfigRecord(Configuration& config, const ConfigRecord& record,
                       const tui::Screen& screen) {
  ReadConfigRecord(record, config.Colours, config.ActivePrinter);
  ApplyMonochromeOverride(config.Colours, screen.IsMonochrome());
}

void ShowConfigMissing(tui::Console& console) {
  tui::Screen& screen = console.screen();
  // The text attribute with its colours exchanged; the toolkit shows 0 on 7 on a monochrome
  // display as its fixed light grey on black.
  int fg = 0, bg = 7;
  if (!screen.IsMonochrome()) {
    // The high four bits become the foreground and the low four the background: 0x1F gives 1 on
    // 15.
    fg = screen.TextAttr() >> 4;
    bg = screen.TextAttr() & 0x0F;
  }
  // The same object goes to the opening and closing calls, so it has to live until the key has
  // arrived.
  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {15, 17, 65, 18}, {fg, bg, fg, bg}, "");
  screen.WriteCentered(17, fg, bg, " Config file and printer definition not found. ");
  screen.WriteCentered(18, fg, bg, " Press any key for printer set up... ");
  console.Tone(1200, 60);
  console.Wait(20);
  console.Tone(1000, 30);
  console.Wait(20);
  console.Tone(800, 10);
  console.WaitKey(true, tui::ClickMap{}.WithoutCaptions());
  screen.CloseWindow(window);
}

tui::MessageBox ConfigFileBox(std::string_view text) {
  tui::MessageBox box;
  box.Text = text;
  box.Row = 3;
  box.Style = tui::FrameStyle::kDouble;
  box.Shadow = false;
  box.Frame = {15, 1, 15, 1};
  box.TextFg = 14;
  box.TextBg = 1;
  box.Sound = tui::BoxSound::kSilent;
  box.NoStatus = true;
  return box;
}

bool SaveConfiguration(Configuration& config, tui::Console& console, platform::FileStore& files,
                       bool show_message) {
  const ConfigRecord record = MakeConfigRecord(config.Colours, config.WorkingPrinter);
  config.ActivePrinter = config.WorkingPrinter;
  if (!WriteConfigFile(files, record)) return false;
  if (show_message) {
    tui::MessageBox box =
        ConfigFileBox(" Changes have been saved to TULMO.CFG      Press any key... ");
    box.HideCursor = false;
    tui::ShowMessageBox(console, box);
  }
  return true;
}

void LoadConfiguration(Configuration& config, printer::PrinterSetup& setup,
                       platform::FileStore& files) {
  tui::Screen& screen = setup.console.screen();
  const std::optional<ConfigRecord> record = ReadConfigFile(files);
  // Set once, before the branch, so it stays false on a first start even after the new file is
  // written.
  config.ConfigLoaded = record.has_value();
  if (record) {
    ApplyConfigRecord(config, *record, screen);
    return;
  }
  SetFactoryDefaults(config, screen);
  screen.CursorHidden();
  ShowConfigMissing(setup.console);
  // The menu starts from the factory printer just set, whatever the working copy held before.
  config.WorkingPrinter = config.ActivePrinter;
  printer::RunPrinterMenu(setup, config.WorkingPrinter);
  // The result is dropped: if the write fails, the program still runs with the chosen printer, and
  // the next start finds no record unless one is saved later.
  SaveConfiguration(config, setup.console, files, false);
  screen.CursorNormal();
}

}  // namespace config
