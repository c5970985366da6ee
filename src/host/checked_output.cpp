#include "host/checked_output.h"

#include <cerrno>
#include <cstring>

namespace gulpo::host {

int finishOutput(std::FILE* to, const char* name, int status) {
  errno = 0;
  // fflush alone misses an error of an earlier write that already failed.
  const bool failed = std::fflush(to) != 0 || std::ferror(to) != 0;
  if (!failed) return status;
  const int error = errno;
  std::fprintf(stderr, "gulpo: cannot write %s: %s\n", name, error != 0 ? std::strerror(error) : "the write failed");
  return 1;
}

}  // namespace gulpo::host
