/*
 * Runs the two-page model list and copies the chosen entry into the caller's printer definition.
 * Drawing and keys meet in one number, the position 1 to 26: Column and Row turn it into a screen
 * cell, MoveTarget and FirstLetterTarget compute the next one, and together with the page it
 * selects the catalogue entry. The bar picker runs the loop and calls back for moves, painting,
 * help, page turns and clicks, while PickList keeps the page shown. The definition is written only
 * after the picker reports a choice.
 */
#include "printer/pick_list.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "printer/printer_catalogue.h"
#include "printer/printer_help.h"
#include "printer/printer_setup.h"
#include "tui/bar_picker.h"

namespace printer {

namespace {

namespace keys = platform::keys;

constexpr int kRows = 13;  // models per column
constexpr int kBarWidth = 32;
constexpr int kDividerColumn = 40;
constexpr int kNameFg = 15, kNameBg = 1;

// Up and Down walk the list in column order, Left and Right in reading order.
int MoveTarget(platform::Key key, int current) {
  switch (key.scan) {
    case keys::kUp.scan:
      return current == 1 ? kCataloguePageSize : current - 1;
    case keys::kDown.scan:
      return current == kCataloguePageSize ? 1 : current + 1;
    case keys::kLeft.scan:
      if (current == 1) return kCataloguePageSize;
      // Left goes to the other column, one row higher when it comes from the left one: 14 goes to
      // 1, 2 goes to 14, and 1 has wrapped to 26 above.
      return current <= kRows ? current + kRows - 1 : current - kRows;
    case keys::kRight.scan:
      if (current == kCataloguePageSize) return 1;
      // The reverse of Left: 1 goes to 14, 14 goes to 2 and 13 goes to 26.
      return current <= kRows ? current + kRows : current - kRows + 1;
    default:
      return current;
  }
}

class PickList {
 public:
  explicit PickList(PrinterSetup& setup)
      : setup_(setup), screen_(setup.console.screen()), mono_(screen_.IsMonochrome()) {}

  // Returns with true on Enter, false on Esc.
  bool Run() {
    screen_.OpenWindow(window_, tui::FrameStyle::kDouble, {9, 7, 71, 19}, {14, 1, 14, 1}, "");
    const int frame_fg = mono_ ? 7 : 14, frame_bg = mono_ ? 0 : 1;
    screen_.WriteAt(kDividerColumn, 6, frame_fg, frame_bg, "\xCB");
    for (int row = 7; row <= 19; ++row)
      screen_.WriteAt(kDividerColumn, row, frame_fg, frame_bg, "\xBA");
    screen_.WriteAt(kDividerColumn, 20, frame_fg, frame_bg, "\xCA");
    ShowPrinterPrompt(screen_, "<F1> Help  Arrow Keys to Select  <Enter> Accept  <Esc> Abandon");
    DrawPage();

    tui::BarPicker picker(
        setup_.console,
        {.items = Models(),
         .paint = [this](int position, bool bar) { Paint(position, bar); },
         .move = [](platform::Key key, int current) -> std::optional<int> {
           if (key == keys::kUp || key == keys::kDown || key == keys::kLeft || key == keys::kRight)
             return MoveTarget(key, current);
           return std::nullopt;
         },
         .help = [this] { ShowPrinterHelp(setup_, PrinterHelpId::kPickList); },
         .own_keys = [this](platform::Key key, int current) -> tui::BarStep {
           if ((key == keys::kPgDn && page_ == 1) || (key == keys::kPgUp && page_ == 2)) {
             // The bar keeps its position across the turn, but DrawPage writes each row in the
             // normal colours, so the bar has to be painted again.
             page_ = 3 - page_;
             DrawPage();
             Paint(current, true);
             return {};
           }
           if (key.IsExtended()) return {};
           return {.move_to = FirstLetterTarget(page_, current, static_cast<char>(key.ch))};
         },
         // A click on the page mark turns the page.
         .clicks =
             [this](tui::ClickMap& clicks) {
               // A click stands for the key that is valid on the page shown. The rectangle covers
               // the four letters of the mark, which begins with a blank at column 65.
               clicks.Add({66, 20, 69, 20}, {page_ == 1 ? keys::kPgDn : keys::kPgUp});
             },
         .no_status = true},
        current_);
    picker.Highlight();
    const bool chosen = picker.Run() == tui::BarOutcome::kChosen;
    current_ = picker.current();
    screen_.CloseWindow(window_);
    return chosen;
  }

  const CatalogueEntry& Chosen() const { return CatalogueAt(page_, current_); }

 private:
  // Positions 1 to 13 fill rows 7 to 19 of the left column and 14 to 26 the same rows of the right
  // one: 14 - 7 = 7, 26 - 7 = 19. Bars 32 wide cover columns 8 to 39 and 41 to 72, which leaves
  // column 40 to the divider.
  static int Column(int position) { return position <= kRows ? 8 : 41; }
  static int Row(int position) { return position <= kRows ? position + 6 : position - 7; }

  // A click on a model moves the bar there as Up and Down would and chooses it.
  static std::vector<tui::Rect> Models() {
    std::vector<tui::Rect> models;
    for (int position = 1; position <= kCataloguePageSize; ++position) {
      models.push_back(
          {Column(position), Row(position), Column(position) + kBarWidth - 1, Row(position)});
    }
    return models;
  }

  void DrawPage() {
    const int frame_fg = mono_ ? 7 : 14, frame_bg = mono_ ? 0 : 1;
    screen_.WriteAt(65, 20, frame_fg, frame_bg, page_ == 1 ? " Pgdn " : " Pgup ");
    for (int position = 1; position <= kCataloguePageSize; ++position) {
      const int column = Column(position), row = Row(position);
      // Blanks the full width first, so that a shorter name leaves no end of the name from the
      // other page.
      screen_.WriteAt(column, row, NameFg(), NameBg(), std::string(kBarWidth, ' '));
      screen_.WriteAt(column + 1, row, NameFg(), NameBg(), CatalogueAt(page_, position).Model);
    }
  }

  void Paint(int position, bool bar) {
    const int fg = bar ? (mono_ ? 0 : 1) : NameFg();
    const int bg = bar ? (mono_ ? 7 : 3) : NameBg();
    screen_.PaintAttr(Column(position), Row(position), fg, bg, kBarWidth);
  }

  int NameFg() const { return mono_ ? 7 : kNameFg; }
  int NameBg() const { return mono_ ? 0 : kNameBg; }

  PrinterSetup& setup_;
  tui::Screen& screen_;
  // Initialised from screen_, so it must stay declared after it.
  const bool mono_;
  tui::SavedWindow window_;
  int page_ = 1;
  int current_ = 1;
};

}  // namespace

void PickPrinter(PrinterSetup& setup, PrinterDefinition& printer) {
  PickList list(setup);
  if (!list.Run()) return;
  const CatalogueEntry& entry = list.Chosen();
  printer.PrinterKind = "PickList";
  printer.PrinterModel = std::string(entry.Model);
  printer.NormalSequence = entry.Normal.Bytes();
  printer.CompressedSequence = entry.Compressed.Bytes();
}

}  // namespace printer
