// The maze as text, for tests that look at the game from outside and need to
// know where the walls, dots and actors are without a copy of their own.
#pragma once

#include <string>

namespace gulpo::art_tool {

// One line per row of the maze ('#' solid wall, 'w' decorative wall,
// 'T' tunnel portal, 'o' dot, '.' no tile), then "tile 300" (its size in
// twips), then one line per actor with its start position in twips:
// "imgGulpo 2700 5100", "imgGhoul1 2400 3000", ...
std::string mazeText();

}  // namespace gulpo::art_tool
