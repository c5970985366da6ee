// gulpo_soak: plays many whole games with random keys at random times and
// checks the invariants after every base tick.
//   gulpo_soak [--games N] [--seed S] [--jobs J] [--script] [--failures DIR]
// Game i plays with seed S + i, so `--seed S+i --games 1 --script` replays a
// failure and prints it as a gulpo-sim recording. A failing game is also
// written as a recording to DIR (the current folder unless given), which
// `gulpo-sim FILE` replays exactly.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "random_player.h"

namespace {

struct Options {
  uint64_t games = 100;
  uint64_t seed = 1;
  unsigned jobs = 1;
  bool script = false;
  std::string failures = ".";
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--games" && hasValue) {
      o.games = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--seed" && hasValue) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--jobs" && hasValue) {
      o.jobs = static_cast<unsigned>(std::max(1ul, std::strtoul(argv[++i], nullptr, 10)));
    } else if (arg == "--failures" && hasValue) {
      o.failures = argv[++i];
    } else if (arg == "--script") {
      o.script = true;
    } else {
      return false;
    }
  }
  return true;
}

// The last lines of a script: what led up to the failure.
std::string tail(const std::string& text, size_t lines) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\n') starts.push_back(i + 1);
  }
  return text.substr(starts[starts.size() - std::min(lines, starts.size())]);
}

bool writeRecording(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "usage: gulpo_soak [--games N] [--seed S] [--jobs J] [--script] [--failures DIR]\n";
    return 2;
  }

  std::vector<gulpo::GameReport> reports(o.games);
  std::atomic<uint64_t> nextGame{0};
  auto worker = [&] {
    for (uint64_t i = nextGame++; i < o.games; i = nextGame++) reports[i] = gulpo::playRandomGame(o.seed + i);
  };
  std::vector<std::thread> threads;
  for (unsigned j = 1; j < o.jobs; ++j) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();

  int counts[5] = {};
  long keys = 0, lateWakes = 0;
  double seconds = 0;
  int failures = 0;
  for (uint64_t i = 0; i < o.games; ++i) {
    const gulpo::GameReport& r = reports[i];
    ++counts[static_cast<int>(r.outcome)];
    keys += r.keys;
    lateWakes += r.lateWakes;
    seconds += static_cast<double>(r.endedAt) / 1000;
    if (o.script) std::cout << r.script;
    if (r.failure.empty() && r.outcome != gulpo::Outcome::Unfinished) continue;
    if (++failures > 3) continue;  // the first few say enough
    const std::string path = o.failures + "/soak-seed-" + std::to_string(o.seed + i) + ".sim";
    std::cerr << "game with seed " << o.seed + i << ": "
              << (r.failure.empty() ? "did not end within the time allowed" : r.failure) << "\n"
              << "last steps:\n"
              << tail(r.script, 12);
    if (writeRecording(path, r.script)) {
      std::cerr << "replay: gulpo-sim " << path << "\n";
    } else {
      std::cerr << "cannot write " << path << ": " << std::strerror(errno) << "\n"
                << "replay: gulpo_soak --seed " << o.seed + i << " --games 1 --script\n";
    }
  }
  std::cout << o.games << " games from seed " << o.seed << ": " << counts[0] << " won, " << counts[1]
            << " lost by time, " << counts[2] << " lost by catches, " << counts[3] << " quit; " << keys << " keys, "
            << lateWakes << " late wakes, " << static_cast<long>(seconds) << " s of game time; "
            << (failures ? std::to_string(failures) + " failed" : "every invariant held") << "\n";
  return failures ? 1 : 0;
}
