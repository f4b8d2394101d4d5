// Questions to the terminfo database. Only asked, never used to draw.
#pragma once

namespace platform {

// The colour count terminfo gives the terminal named by TERM: 0 for a terminal without
// colours, -1 when terminfo does not know the terminal.
int TerminfoColours(int fd);

}  // namespace platform
