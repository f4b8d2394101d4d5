#include "platform/lpt_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/reports/report_fixture.h"

namespace reportstest {
namespace {

namespace fs = std::filesystem;

class LptPrinterTest : public ReportTest {
 protected:
  LptPrinterTest() {
    char pattern[] = "/tmp/lpt_test_XXXXXX";
    dir = mkdtemp(pattern);
    lpt = dir / "LPT1";
  }
  ~LptPrinterTest() override { fs::remove_all(dir); }

  std::string Content() const {
    std::ifstream in(lpt, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir;
  fs::path lpt;
};

TEST_F(LptPrinterTest, RegularFileAppearsOnFirstWriteAndCollectsRawBytes) {
  {
    platform::LptPrinter device(lpt.string());
    EXPECT_FALSE(fs::exists(lpt));  // nothing until something is printed
    EXPECT_TRUE(
        device.Write("\x0f"
                     "a\r\n"));
    EXPECT_TRUE(device.Write(std::string("b\n\0\f", 4)));
  }
  platform::LptPrinter again(lpt.string());
  EXPECT_TRUE(again.Write("c"));
  EXPECT_EQ(Content(), std::string("\x0f"
                                   "a\r\nb\n\0\fc",
                                   9));
}

TEST_F(LptPrinterTest, PrintoutFileTakenAwayBetweenPrintsIsStartedAgain) {
  platform::LptPrinter device(lpt.string());
  EXPECT_TRUE(device.Write("first"));
  fs::rename(lpt, dir / "kept.txt");
  EXPECT_TRUE(device.Write("second"));
  EXPECT_EQ(Content(), "second");
  fs::remove(lpt);
  EXPECT_TRUE(device.Write("third"));
  EXPECT_EQ(Content(), "third");
  std::ifstream kept(dir / "kept.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "first");
}

TEST_F(LptPrinterTest, MissingDeviceAndFifoWithoutReaderFailAtOnce) {
  platform::LptPrinter nowhere((dir / "no" / "LPT1").string());
  EXPECT_FALSE(nowhere.Write("x"));

  ASSERT_EQ(mkfifo(lpt.c_str(), 0600), 0);
  platform::LptPrinter fifo(lpt.string());
  EXPECT_FALSE(fifo.Write("x"));  // no reader: a failure, not a hang

  const int reader = open(lpt.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(fifo.Write("hello"));
  char buf[16] = {};
  EXPECT_EQ(read(reader, buf, sizeof buf), 5);
  EXPECT_EQ(std::string(buf), "hello");
  close(reader);
  // The reader went away: EPIPE is a failure and SIGPIPE does not end the program.
  EXPECT_FALSE(fifo.Write("again"));
}

TEST_F(LptPrinterTest, PrinterThatStopsTakingBytesFailsInsteadOfHanging) {
  ASSERT_EQ(mkfifo(lpt.c_str(), 0600), 0);
  const int reader = open(lpt.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  platform::LptPrinter stalled(lpt.string(), 50);
  const std::string line(130, 'x');
  // The reader takes nothing: once the pipe is full a line is refused.
  int accepted = 0;
  while (stalled.Write(line)) ASSERT_LT(++accepted, 100000);
  EXPECT_GT(accepted, 0);
  EXPECT_FALSE(stalled.Write(line));  // the retry waits again and fails again

  // The printer takes bytes again: the next attempt goes through.
  char buf[4096];
  while (read(reader, buf, sizeof buf) > 0) {
  }
  EXPECT_TRUE(stalled.Write("after"));
  EXPECT_EQ(read(reader, buf, sizeof buf), 5);
  close(reader);
}

// A terminal device that nobody reads stops taking bytes in the middle of a line; once it is
// read again, Retry sends the rest of the line and nothing twice.
TEST_F(LptPrinterTest, ARetryAfterAStallInTheMiddleOfALineSendsOnlyTheRest) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  fs::create_symlink(ttyname(slave), lpt);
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

// Signals (a resize, a clock tick) arriving all the time neither restart the wait for a
// stalled printer nor hold it for ever; each one lets the screen catch up.
TEST_F(LptPrinterTest, SignalsDuringAStallDoNotRestartTheWait) {
  ASSERT_EQ(mkfifo(lpt.c_str(), 0600), 0);
  const int reader = open(lpt.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  struct sigaction tick {
  }, old{};
  tick.sa_handler = [](int) {};
  sigaction(SIGUSR1, &tick, &old);
  platform::LptPrinter device(lpt.string());
  const std::string line(130, 'x');
  while (device.WritePart(line, 20, {}) == line.size()) {
  }
  std::atomic<bool> done = false;
  std::atomic<bool> gave_up = false;
  const pthread_t waiting = pthread_self();
  std::thread ticker([&] {
    for (int i = 0; i < 1000 && !done; ++i) {
      pthread_kill(waiting, SIGUSR1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    gave_up = !done;
  });
  int caught_up = 0;
  EXPECT_LT(device.WritePart(line, 100, [&] { ++caught_up; }), line.size());
  done = true;
  ticker.join();
  sigaction(SIGUSR1, &old, nullptr);
  EXPECT_FALSE(gave_up) << "the wait outlasted 1000 signals";
  EXPECT_GT(caught_up, 0);
  close(reader);
}

// Past the file-size limit the printout file refuses bytes as a full device does: a failed
// write, not the end of the program.
TEST_F(LptPrinterTest, TheFileSizeLimitFailsTheWrite) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &small);
    platform::LptPrinter device(lpt.string());
    const bool first = device.Write("12345");
    const bool second = device.Write("67890");
    _exit(first && !second ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(LptPrinterTest, FullDeviceGoesThroughTheBoxAndRetryReopens) {
  fs::create_symlink("/dev/full", lpt);
  platform::LptPrinter device(lpt.string());
  tui::PrinterChannel lpt_channel(device, console);
  reports::ReportSink lpt_sink(lpt_channel);

  // First a retry that fails again, then the user fixes the printer and retries.
  vc.Then([&] { EXPECT_EQ(vc.Text(22, 13, 16), "Printer Error..."); })
      .Type("r")
      .Then([&] {
        EXPECT_EQ(vc.Text(22, 13, 16), "Printer Error...");
        fs::remove(lpt);
      })
      .Type("r");
  reports::SendLine(lpt_sink, reports::kToPrinter, "line", reports::kWholeLine);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_FALSE(lpt_sink.SinkStopped);
  EXPECT_EQ(Content(), "line\r\n");
  EXPECT_EQ(vc.Tones().size(), 2u);

  // Full again: Abort stops the report.
  fs::remove(lpt);
  fs::create_symlink("/dev/full", lpt);
  platform::LptPrinter full(lpt.string());
  tui::PrinterChannel full_channel(full, console);
  reports::ReportSink full_sink(full_channel);
  vc.Type("a");
  reports::SendLine(full_sink, reports::kToPrinter, "line", reports::kWholeLine);
  reports::SendLine(full_sink, reports::kToPrinter, "next", reports::kWholeLine);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_TRUE(full_sink.SinkStopped);
}

}  // namespace
}  // namespace reportstest
