#include "sdl/record_options.h"

#include <string_view>

namespace gulpo::sdl {

bool takeRecordOption(int argc, const char* const* argv, int& i, FrontEndOptions& options) {
  const std::string_view word = argv[i];
  std::string* path = word == "--record" ? &options.recordPath : word == "--replay" ? &options.replayPath : nullptr;
  if (path == nullptr || i + 1 >= argc) return false;
  const std::string_view file = argv[++i];
  // A file called "" or one that was given already is a slip; so is watching
  // a recording while writing one.
  if (file.empty() || !path->empty()) return false;
  *path = file;
  return options.recordPath.empty() || options.replayPath.empty();
}

}  // namespace gulpo::sdl
