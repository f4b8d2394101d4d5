/*
 * Loads the terminal's terminfo entry just long enough to read three capabilities, then makes the
 * previously current entry current again.
 */
#include "platform/terminfo.h"

// term.h defines many short macros; it comes last and only here.
#include <curses.h>
#include <term.h>

namespace platform {

std::optional<TerminfoEntry> LookUpTerminfo(int fd) {
  int status = 0;
  TERMINAL* previous = cur_term;
  if (setupterm(nullptr, fd, &status) != OK) return std::nullopt;
  char colours_name[] = "colors";
  char cursor_name[] = "cup";
  char mouse_name[] = "kmous";
  const int colours = tigetnum(colours_name);
  const char* cursor = tigetstr(cursor_name);
  const char* mouse = tigetstr(mouse_name);
  TerminfoEntry entry;
  entry.colours = colours < 0 ? 0 : colours;
  // tigetstr returns null for a capability the entry lacks and -1 for a name that is no string
  // capability; both count as no.
  entry.moves_cursor = cursor != nullptr && cursor != reinterpret_cast<char*>(-1);
  entry.reports_mouse = mouse != nullptr && mouse != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  set_curterm(previous);
  return entry;
}

}  // namespace platform
