// The game's changed areas as gulpo-bench-frames recorded them (link_hooks.h:
// one line "tick x y width height" per area), read back for the minimal
// presents to send alike.
#pragma once

#include <string>
#include <vector>

namespace gulpo::bench {

struct RecordedArea {
  int x, y, width, height;
};

struct RecordedAreas {
  // The ticks from `first` on, `span` of them; the areas of tick first + i
  // are areas[starts[i]] up to areas[starts[i + 1]].
  long first = 0;
  long span = 0;
  std::vector<size_t> starts;
  std::vector<RecordedArea> areas;
  // Over every area in the file, the first frame's whole window included.
  int windowWidth = 0, windowHeight = 0;

  // The areas of the tick `first + tick % span`: the recording played over
  // and over.
  const RecordedArea* begin(long tick) const { return areas.data() + starts[static_cast<size_t>(tick % span)]; }
  const RecordedArea* end(long tick) const { return areas.data() + starts[static_cast<size_t>(tick % span) + 1]; }
};

// Reads the areas of the ticks from `first` on; exits with a line that says
// why when it cannot.
RecordedAreas readRecordedAreas(const std::string& path, long first);

}  // namespace gulpo::bench
