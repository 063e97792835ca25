// The word to the launcher's helper that the window is up.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win/sdl.h"

namespace {

// The write end is above 2 and is a FIFO, so it gets the byte and is closed; the second read sees
// end of file (0) only because no write end stays open.
TEST(AnnounceShown, OneByteToThePipeThenItIsClosedAndForgotten) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  setenv("QLB_SHOWN_FD", std::to_string(p[1]).c_str(), 1);
  win::detail::announceshown();
  EXPECT_EQ(std::getenv("QLB_SHOWN_FD"), nullptr);
  char buffer[4];
  EXPECT_EQ(read(p[0], buffer, sizeof buffer), 1);
  EXPECT_EQ(read(p[0], buffer, sizeof buffer), 0) << "the write end stays open: the helper would wait on";
  close(p[0]);
  // The variable is gone, so this call returns at the getenv check without touching any
  // descriptor.
  win::detail::announceshown();  // a second call has nothing to say
}

TEST(AnnounceShown, LeavesAloneWhatIsNotThePipe) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const int fd = fileno(file);
  // Each value fails a different check: the file's own number is no FIFO, "x" and "" parse no
  // digits, 1 is below 3, -4 is negative, 99999999999 exceeds INT_MAX, and the trailing "z" is
  // left over after the number; all are still unset.
  for (std::string value : {std::to_string(fd), std::string("x"), std::string(""), std::string("1"),
                            std::string("-4"), std::string("99999999999"), std::to_string(fd) + "z"}) {
    setenv("QLB_SHOWN_FD", value.c_str(), 1);
    win::detail::announceshown();
    EXPECT_EQ(std::getenv("QLB_SHOWN_FD"), nullptr) << value;
  }
  EXPECT_EQ(std::ftell(file), 0) << "a byte went to a file";
  EXPECT_NE(fcntl(fd, F_GETFD), -1) << "the file was closed";
  std::fclose(file);
}

}  // namespace
