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

#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

class LptPrinterTest : public ::testing::Test, protected testsupport::TempDirectory {
 protected:
  std::string Content() const { return Read("LPT1"); }

  fs::path lpt = dir / "LPT1";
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

}  // namespace
