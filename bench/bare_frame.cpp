// The least a full-screen program does before its first frame, as the reference for the
// time from start to first frame: take the terminal into raw mode and the alternate screen
// and write one 80x25 frame of the given byte count from the clear of the screen to the
// cursor switched off at its end, every row placed and coloured. Then it waits to be ended.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const std::size_t size = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 5000;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);

  const std::string enter = "\x1b[?1049h\x1b[0m";
  std::string frame = enter + "\x1b[2J";
  const std::string end = "\x1b[?25l";
  const std::string block = "\xe2\x96\x92";  // a shade block, three bytes in UTF-8
  const auto fits = [&](std::size_t more) {
    return frame.size() - enter.size() + more + end.size() <= size;
  };
  for (int row = 1;; row = row % 25 + 1) {
    const std::string place = "\x1b[" + std::to_string(row) + ";1H\x1b[0;37;44m";
    if (!fits(place.size())) break;
    frame += place;
    for (int column = 0; column < 80 && fits(block.size()); ++column) frame += block;
    if (!fits(block.size())) break;
  }
  while (fits(1)) frame += ' ';
  frame += end;
  for (std::size_t done = 0; done < frame.size();) {
    const ssize_t n = write(STDOUT_FILENO, frame.data() + done, frame.size() - done);
    if (n <= 0) return 1;
    done += static_cast<std::size_t>(n);
  }
  pollfd in{STDIN_FILENO, POLLIN, 0};
  poll(&in, 1, 60'000);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
