// Compares the state with a state line written earlier (a recording's
// checkpoint), member by member, so that a replay that parts from the game
// it replays says where: the time and the first member that differs.
#pragma once

#include <string>
#include <string_view>

namespace gulpo::sim {

struct StateComparison {
  // A fault of the recorded line itself (not a JSON object, nested too
  // deep, a value cut short): the line is bad, whatever the state.
  std::string malformed;
  // "" when every member agrees, else what differs first, e.g.
  // "state.Score is 20, the checkpoint has 10".
  std::string difference;
};

// `actual` is a state line as the runner prints it; `recorded` is one given
// in a script, with its members in any order and any JSON spacing. Members
// are named by their path ("labels.lblStart.caption"); arrays compare whole.
// Differences are looked for in the order of `actual`, then members that
// only `recorded` has.
StateComparison compareStateLines(std::string_view actual, std::string_view recorded);

}  // namespace gulpo::sim
