// gulpo-core-input-script FILE: plays a core fuzzer input (a crash from
// artifacts/, a corpus file) as the fuzzer does and prints it as a gulpo-sim
// recording, its last line a checkpoint of the state it ended in, so that
// `gulpo-sim` replays the same game and shows it. A broken invariant is
// named in a comment before that checkpoint and on standard error, status 1.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "checked_window.h"
#include "core_input.h"
#include "script/recording_format.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << "usage: gulpo-core-input-script FILE\n";
    return 2;
  }
  std::vector<char> bytes;
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in != nullptr) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
  }
  if (in == nullptr || std::ferror(in)) {
    std::cerr << "gulpo-core-input-script: cannot read " << argv[1] << ": " << std::strerror(errno) << "\n";
    if (in != nullptr) std::fclose(in);
    return 2;
  }
  std::fclose(in);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint64_t seed = gulpo::fuzz::coreInputSeed(data, bytes.size());
  gulpo::CheckedWindow cw(seed);
  std::string script = gulpo::sim::recordingHead(std::string("core fuzzer input ") + argv[1], seed) + "\n";
  gulpo::fuzz::playCoreInput(cw, data, bytes.size(), &script);
  if (cw.failed()) script += "# broken: " + cw.failure() + "\n";
  script += gulpo::sim::checkpointLine(cw.w) + "\n";
  std::cout << script << std::flush;
  if (!std::cout) {
    std::cerr << "gulpo-core-input-script: cannot write standard output\n";
    return 2;
  }
  if (cw.failed()) {
    std::cerr << "broken: " << cw.failure() << "\n";
    return 1;
  }
  return 0;
}
