/*
 * Checks that ReadStandardInput stops at its limit, leaves the rest for the next call and returns
 * an empty string at the end of input.
 */
#include "platform/standard_streams.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

// Standard input from a pipe of the test's own, given back when the test ends.
class StandardInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(pipe_), 0);
    saved_ = ::dup(STDIN_FILENO);
    ASSERT_GE(::dup2(pipe_[0], STDIN_FILENO), 0);
    ::close(pipe_[0]);
  }
  void TearDown() override {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }
  void Send(const std::string& bytes) {
    // Nothing reads yet, so the 20,003 bytes must fit in the pipe's buffer; closing the write end
    // afterwards lets the reader see the end.
    ASSERT_EQ(::write(pipe_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(pipe_[1]);
  }

  int pipe_[2] = {-1, -1};
  int saved_ = -1;
};

TEST_F(StandardInputTest, ReadsToTheEndButNoMoreThanAsked) {
  Send(std::string(20000, 'x') + "end");
  EXPECT_EQ(platform::ReadStandardInput(10), std::string(10, 'x'));
  EXPECT_EQ(platform::ReadStandardInput(1 << 20), std::string(19990, 'x') + "end");
  EXPECT_EQ(platform::ReadStandardInput(100), "");
}

}  // namespace
