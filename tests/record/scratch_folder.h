// The record tests' files, in a folder of this test process's own, removed at
// its end: fixed names in the shared temporary folder meet the files of another
// run there, or another user's, which this one may not write or remove (and a
// recording never writes over a file that holds something).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace gulpo::record {

class Scratch {
 public:
  Scratch() : dir_(testing::TempDir() + "gulpo-record-test-XXXXXX") {
    if (mkdtemp(dir_.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + dir_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& dir() const { return dir_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// The folder of this test process.
inline const Scratch& scratch() {
  static const Scratch folder;
  return folder;
}

}  // namespace gulpo::record
