// Files for the settings tests: a folder of each test's own, and reading and
// writing whole files.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "scratch_folder.h"

namespace gulpo::settings {

using testing_support::ScratchFolder;

inline void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The file's bytes; "" when there is none.
inline std::string readFile(const std::string& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char block[512];
    for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
    std::fclose(file);
  }
  return text;
}

// Permissions hold back an ordinary user, never root.
inline bool permissionsBind() { return ::geteuid() != 0; }

}  // namespace gulpo::settings
