/*
 * Parses "tick x y width height" lines, sizing the window from every area but keeping only ticks
 * from `first` on, then builds per-tick start offsets into the kept areas for begin and end.
 */
#include "recorded_areas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace gulpo::bench {

RecordedAreas readRecordedAreas(const std::string& path, long first) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "gulpo: cannot read the recorded areas in %s\n", path.c_str());
    std::exit(1);
  }
  RecordedAreas out;
  out.first = first;
  std::vector<long> ticks;
  long tick = 0;
  RecordedArea a{};
  while (file >> tick >> a.x >> a.y >> a.width >> a.height) {
    out.windowWidth = std::max(out.windowWidth, a.x + a.width);
    out.windowHeight = std::max(out.windowHeight, a.y + a.height);
    if (tick < first) continue;
    ticks.push_back(tick);
    out.areas.push_back(a);
  }
  if (ticks.empty()) {
    std::fprintf(stderr, "gulpo: no areas from tick %ld on in %s\n", first, path.c_str());
    std::exit(1);
  }
  out.span = ticks.back() - first + 1;
  size_t at = 0;
  // span + 1 offsets, the last bounding end(); with ascending ticks 5 and 7 from first 5, starts
  // are 0, 1, 1, 2, so tick 6 is empty.
  for (long i = 0; i <= out.span; ++i) {
    while (at < ticks.size() && ticks[at] < first + i) ++at;
    out.starts.push_back(at);
  }
  return out;
}

}  // namespace gulpo::bench
