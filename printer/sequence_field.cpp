#include "printer/sequence_field.h"

#include <string_view>

#include "printer/printer_setup.h"
#include "tui/line_edit.h"

namespace printer {

namespace {
// F2 and Esc give back at most this much of the text the field started with.
constexpr std::size_t kRestoredLength = 60;
}  // namespace

tui::EditorExit EditSequenceField(PrinterSetup& setup, std::string& text,
                                  const SequenceField& settings) {
  tui::Screen& screen = setup.console.screen();
  // A monochrome display shows a form's field in its rest colours even while it is edited.
  const bool rest_look = settings.NavExits && screen.IsMonochrome();
  const tui::detail::FieldArea area{settings.Column,
                                    settings.Row,
                                    settings.MaxLen,
                                    settings.Fg,
                                    rest_look ? settings.RestBg : settings.EditBg,
                                    settings.Fg,
                                    settings.RestBg};
  const std::string start = text.substr(0, kRestoredLength);
  tui::detail::LineEdit edit(setup.console, area, settings.MaxLen, text);
  edit.SetStartText(start);

  // A field's help is one of the two custom editors' helps; other ids open nothing.
  const bool has_help =
      settings.HelpId == PrinterHelpId::kDotMatrix || settings.HelpId == PrinterHelpId::kLaser;
  const tui::EditorExit exit_key = edit.Run(
      settings.NavExits, settings.NoStatus, true,
      [&] {
        if (has_help) ShowPrinterHelp(setup, settings.HelpId);
      },
      [](tui::detail::LineEdit& e, char c) { e.Type(c); });
  if (exit_key == tui::EditorExit::kEsc) {
    text = start;
    return exit_key;
  }
  text = edit.text();
  if (settings.NavExits) {
    edit.Draw();
    screen.PaintAttr(settings.Column, settings.Row, settings.Fg, settings.RestBg, settings.MaxLen);
  }
  return exit_key;
}

}  // namespace printer
