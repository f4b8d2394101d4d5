// Questions to the terminfo database. Only asked, never used to draw.
#pragma once

#include <optional>

namespace platform {

struct TerminfoEntry {
  int colours = 0;             // 0 for a terminal without colours
  bool moves_cursor = false;   // it can put the cursor on any cell (cup)
  bool reports_mouse = false;  // it sends mouse reports when asked (kmous)
  // The operations the presenter can use, each only where the terminal has it in the ANSI
  // form the presenter sends.
  bool scroll_region = false;       // csr, with ind and ri
  bool scroll_by_count = false;     // indn and rin
  bool insert_delete_line = false;  // il and dl
  bool repeat_character = false;    // rep
  bool erase_in_colour = false;     // bce
};

// What terminfo says of the terminal named by TERM; nothing when it does not know it.
std::optional<TerminfoEntry> LookUpTerminfo(int fd);

}  // namespace platform
