#include "platform/terminfo.h"

// term.h defines many short macros; it comes last and only here.
#include <curses.h>
#include <term.h>

namespace platform {

int TerminfoColours(int fd) {
  int status = 0;
  TERMINAL* previous = cur_term;
  if (setupterm(nullptr, fd, &status) != OK) return -1;
  char name[] = "colors";
  const int colours = tigetnum(name);
  del_curterm(cur_term);
  set_curterm(previous);
  return colours < 0 ? 0 : colours;  // known, but without colours
}

}  // namespace platform
