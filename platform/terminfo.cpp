/*
 * Loads the terminfo entry of the terminal named by TERM and condenses it into a few numbers and
 * flags. An optional operation counts as present only when its capability, stripped of padding,
 * equals the expected ANSI string exactly, so a terminal with a different form is treated as
 * lacking it.
 */
#include "platform/terminfo.h"

#include <string>
#include <string_view>

// term.h defines many short macros; it comes last and only here.
#include <curses.h>
#include <term.h>

namespace platform {

namespace {

// A string capability without its padding ($<5>), or empty when the terminal lacks it.
std::string Capability(const char* name) {
  std::string key(name);
  const char* value = tigetstr(key.data());
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string text(value);
  // With "\x1bM$<5>", pad is 2 and end is 5, so four characters go and "\x1bM" remains to compare.
  for (auto pad = text.find("$<"); pad != std::string::npos; pad = text.find("$<")) {
    const auto end = text.find('>', pad);
    if (end == std::string::npos) break;
    text.erase(pad, end - pad + 1);
  }
  return text;
}

bool Has(const char* name, std::string_view ansi_form) {
  return Capability(name) == ansi_form;
}

}  // namespace

std::optional<TerminfoEntry> LookUpTerminfo(int fd) {
  int status = 0;
  TERMINAL* previous = cur_term;
  // Passing &status matters: given a null pointer instead, setupterm prints a message and exits
  // the program on failure.
  if (setupterm(nullptr, fd, &status) != OK) return std::nullopt;
  char colours_name[] = "colors";
  char bce_name[] = "bce";
  const int colours = tigetnum(colours_name);
  TerminfoEntry entry;
  entry.colours = colours < 0 ? 0 : colours;
  entry.moves_cursor = !Capability("cup").empty();
  entry.reports_mouse = !Capability("kmous").empty();
  const std::string index = Capability("ind");
  entry.scroll_region = Has("csr", "\x1b[%i%p1%d;%p2%dr") && Has("ri", "\x1bM") &&
                        (index == "\n" || index ==
                                              "\x1b"
                                              "D");
  entry.scroll_by_count =
      entry.scroll_region && Has("indn", "\x1b[%p1%dS") && Has("rin", "\x1b[%p1%dT");
  entry.insert_delete_line = Has("il", "\x1b[%p1%dL") && Has("dl", "\x1b[%p1%dM");
  entry.repeat_character = Has("rep", "%p1%c\x1b[%p2%{1}%-%db");
  entry.erase_in_colour = tigetflag(bce_name) > 0;
  // The strings were copied, so the entry can be freed before the caller's terminal becomes
  // current again.
  del_curterm(cur_term);
  set_curterm(previous);
  return entry;
}

}  // namespace platform
