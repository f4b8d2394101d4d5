// A test-only program for the terminal layer: framed windows in colour on the real
// terminal, every code page 437 glyph, and the last key read as its (character, scan)
// pair. q ends it.
#include <cstdio>
#include <string>

#include "platform/posix_terminal.h"
#include "tui/console.h"

int main() {
  std::string error;
  // On failure the result is null and error holds the reason.
  auto terminal = platform::TerminalSession::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "keytest: %s\n", error.c_str());
    return 1;
  }
  // The console works on the terminal's devices, so it is declared after the terminal and
  // destroyed before it.
  tui::Console console({*terminal, *terminal, terminal->clock(), *terminal});
  tui::Screen& screen = console.screen();

  for (int row = 1; row <= 25; ++row) screen.WriteAt(1, row, 7, 1, std::string(80, '\xB1'));
  screen.WriteAt(63, 2, 15, 1, "Time:");
  screen.WriteCentered(1, 0, 7, " Terminal key test ");
  screen.WriteAt(1, 25, 0, 3, " q quits                                                        ");

  tui::SavedWindow outer;
  screen.OpenShadowWindow(outer, tui::FrameStyle::kDouble, {8, 4, 72, 21}, {14, 1, 15, 4},
                          " Glyphs ");
  // Four lines of 64 cover codes 0 to 255. Code 0 is among them, so the line has to be a
  // std::string that carries its length; a C string would end there.
  for (int line = 0; line < 4; ++line) {
    std::string codes;
    for (int i = 0; i < 64; ++i) codes += static_cast<char>(line * 64 + i);
    screen.WriteAt(8, 5 + line, 15, 1, codes);
  }
  screen.WriteAt(8, 10, 14, 1,
                 terminal->IsMonochrome() ? "Display: monochrome" : "Display: colour");

  tui::SavedWindow inner;
  screen.OpenWindow(inner, tui::FrameStyle::kSingle, {20, 14, 60, 18}, {15, 4, 14, 4},
                    " Last key ");
  screen.WriteAt(20, 14, 15, 4, "Waiting for a key");
  screen.CursorHidden();

  for (int count = 1;; ++count) {
    const platform::Key key = console.WaitKey(false);
    if (key.ch == 'q') break;
    char text[64];
    std::snprintf(text, sizeof text, "Key %d: ch=%d scan=%d", count, key.ch, key.scan);
    // 41 blanks cover columns 20 to 60, the full width of the window, so that a shorter text
    // leaves no remains of a longer one.
    screen.WriteAt(20, 14, 15, 4, std::string(41, ' '));
    screen.WriteAt(20, 14, 15, 4, text);
  }
  // The inner window was opened on top of the outer one, so it is closed first.
  screen.CloseWindow(inner);
  screen.CloseWindow(outer);
  return 0;
}
