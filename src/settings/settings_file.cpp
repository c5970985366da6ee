#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "settings/settings_text.h"

namespace gulpo::settings {

namespace {

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string failed(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// mkdir -p, with the desktop's 0700 for every folder it makes.
int makeFolders(const std::string& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const std::string parent = folderOf(folder);
  if (parent != folder) {
    if (const int error = makeFolders(parent); error != 0) return error;
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a link at `path` points to, so that a settings file kept
// elsewhere and linked in is written where it is, and the link stays.
std::string linkTarget(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

}  // namespace

std::string settingsPath(const char* xdgConfigHome, const char* home) {
  if (absolute(xdgConfigHome)) return std::string(xdgConfigHome) + "/gulpo/settings";
  if (absolute(home)) return std::string(home) + "/.config/gulpo/settings";
  return {};
}

LoadedSettings loadSettings(const std::string& path) {
  LoadedSettings loaded;
  const auto faulty = [&loaded](std::string fault) {
    loaded.outcome = LoadedSettings::Outcome::Faulty;
    loaded.fault = std::move(fault);
    return loaded;
  };
  // Not blocking: a pipe or a device at the path must not hang the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // No file, or no folder to hold it (a home that is no folder): nothing
    // was ever kept.
    if (errno == ENOENT || errno == ENOTDIR) return loaded;
    return faulty(failed("cannot read it", errno));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return faulty("it is not a regular file");
  }
  std::string text(kMaxSettingsBytes + 1, '\0');
  size_t size = 0;
  int error = 0;
  while (size < text.size()) {
    const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    size += static_cast<size_t>(n);
  }
  ::close(fd);
  if (error != 0) return faulty(failed("cannot read it", error));
  if (size > kMaxSettingsBytes) return faulty("it is larger than " + std::to_string(kMaxSettingsBytes) + " bytes");
  text.resize(size);
  ParsedSettings parsed = parseSettings(text);
  if (!parsed.fault.empty()) return faulty(std::move(parsed.fault));
  loaded.outcome = LoadedSettings::Outcome::Read;
  loaded.settings = parsed.settings;
  return loaded;
}

std::string saveSettings(const std::string& path, const Settings& settings) {
  const std::string target = linkTarget(path);
  const std::string folder = folderOf(target);
  if (const int error = makeFolders(folder); error != 0) return failed("cannot make its folder", error);
  std::string temporary = target + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failed("cannot write it", errno);
  const std::string text = formatSettings(settings);
  const char* step = nullptr;
  // Flushed before the rename, or a crash could leave an empty file behind.
  if (!writeAll(fd, text) || ::fsync(fd) != 0) step = "cannot write it";
  int error = step != nullptr ? errno : 0;
  if (::close(fd) != 0 && step == nullptr) {
    step = "cannot write it";
    error = errno;
  }
  if (step == nullptr && ::rename(temporary.c_str(), target.c_str()) != 0) {
    step = "cannot replace it";
    error = errno;
  }
  if (step != nullptr) {
    ::unlink(temporary.c_str());
    return failed(step, error);
  }
  // The rename itself reaches the disk with its folder.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace gulpo::settings
