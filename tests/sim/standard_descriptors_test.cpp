// Programs started with standard streams closed (`2>&-`): the next file
// opened must not take their numbers, and they must still fail as closed.
#include "script/standard_descriptors.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <initializer_list>

namespace gulpo::sim {
namespace {

// In a child: closes `closed`, holds the standard descriptors, and exits
// with 0, or with a code that says what went wrong.
int heldInAChild(std::initializer_list<int> closed) {
  const pid_t child = ::fork();
  if (child == 0) {
    for (const int fd : closed) ::close(fd);
    holdStandardDescriptors();
    const int file = ::open("/dev/null", O_RDONLY);
    if (file <= STDERR_FILENO) ::_exit(10 + file);
    char byte = 'x';
    for (const int fd : closed) {
      errno = 0;
      const ssize_t n = fd == STDIN_FILENO ? ::read(fd, &byte, 1) : ::write(fd, &byte, 1);
      if (n != -1 || errno != EBADF) ::_exit(20 + fd);
    }
    ::_exit(0);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(StandardDescriptors, AClosedOneIsHeldAndStillActsClosed) {
  EXPECT_EQ(heldInAChild({STDERR_FILENO}), 0);
  EXPECT_EQ(heldInAChild({STDOUT_FILENO, STDERR_FILENO}), 0);
  EXPECT_EQ(heldInAChild({STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}), 0);
  EXPECT_EQ(heldInAChild({STDIN_FILENO}), 0);
}

}  // namespace
}  // namespace gulpo::sim
