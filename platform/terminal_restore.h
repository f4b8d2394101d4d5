// Gives the terminal back however the program ends: the signal handlers that restore the
// terminal modes and screen before the program dies, stops or resizes.
//
// The handlers must find what to restore without an argument, so the prepared record is
// the one process-wide state of the platform layer; only one terminal session arms it.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform {

// Prepares the restore (the modes to set on tty_fd and the bytes to write to out_fd) and
// installs the handlers: SIGWINCH and SIGCONT write a byte ('w', 'c') to wake_fd;
// SIGTSTP restores and stops; every other signal whose default action ends the program
// restores and then dies by that default action, except SIGPIPE and SIGXFSZ, which are
// ignored so that the write they would interrupt fails instead. Signals the program was
// started with ignored stay ignored. False when already armed or the bytes do not fit.
bool ArmTerminalRestore(int tty_fd, int out_fd, const termios& saved, std::string_view bytes,
                        int wake_fd);
// Puts the handlers back as they were before arming.
void DisarmTerminalRestore();
// Writes the prepared bytes and sets the saved modes, as the handlers do.
void RestoreTerminalNow();

}  // namespace platform
