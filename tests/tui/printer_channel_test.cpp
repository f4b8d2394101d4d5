// The printer channel on the real printer device.
#include "tui/printer_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/lpt_printer.h"
#include "tests/support/recording_printer.h"
#include "tests/support/screen_test.h"
#include "tests/support/temp_directory.h"

namespace {

class PrinterChannelTest : public testsupport::ScreenTest, protected testsupport::TempDirectory {
 protected:
  std::filesystem::path lpt = dir / "LPT1";
};

// A terminal device that nobody reads stops taking bytes in the middle of a line; once it is
// read again, Retry sends the rest of the line and nothing twice.
TEST_F(PrinterChannelTest, ARetryAfterAStallInTheMiddleOfALineSendsOnlyTheRest) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  std::filesystem::create_symlink(ttyname(slave), lpt);
  const int read_flags = fcntl(master, F_GETFL);
  fcntl(master, F_SETFL, read_flags | O_NONBLOCK);
  std::string printed;
  const auto drain = [&] {
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
  };

  platform::LptPrinter device(lpt.string());
  tui::PrinterChannel stalled(device, console, 40);
  vc.Then([&] { EXPECT_EQ(vc.Text(22, 13, 16), "Printer Error..."); }).Then(drain).Type("r");
  std::string sent;
  for (int line = 0; !vc.ScriptDone() && line < 10000; ++line) {
    char text[140];
    std::snprintf(text, sizeof text, "%05d %0124d\r\n", line, line);
    ASSERT_TRUE(stalled.Write(text));
    sent += text;
  }
  ASSERT_TRUE(vc.ScriptDone()) << "the device never stalled";
  drain();
  EXPECT_EQ(printed.size(), sent.size());
  EXPECT_TRUE(printed == sent) << "the line cut short is printed once";
  close(master);
  close(slave);
}

// The box's answers take clicks: "(R)etry" retries, "(A)bort" gives up.
TEST_F(PrinterChannelTest, TheRetryBoxTakesAClickOnRetryOrAbort) {
  testsupport::RecordingPrinter printer;
  tui::PrinterChannel channel(printer, console);
  printer.FailNext(4);
  vc.ClickText(13, "(R)etry", 6);
  EXPECT_TRUE(channel.Write("x"));
  EXPECT_EQ(printer.attempts(), 5) << "four silent attempts, then the retry";

  printer.SetOffline(true);
  vc.Click(30, 13).ClickText(13, "(A)bort");  // on the box's text: nothing
  EXPECT_FALSE(channel.Write("y"));
}

}  // namespace
