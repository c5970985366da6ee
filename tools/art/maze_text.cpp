/*
 * Renders the maze as text: each map row on its own line, then the tile size, then one
 * name-and-position line for the player followed by the ghouls, in their table order.
 */
#include "maze_text.h"

#include <cstddef>
#include <string_view>

#include "board/maze.h"
#include "ui/layout.h"

namespace gulpo::art_tool {

namespace {

std::string position(std::string_view name, Cell cell) {
  std::string line(name);
  line += ' ';
  line += std::to_string(cell.left);
  line += ' ';
  line += std::to_string(cell.top);
  line += '\n';
  return line;
}

}  // namespace

std::string mazeText() {
  std::string text;
  for (std::string_view row : kMazeMap) {
    text += row;
    text += '\n';
  }
  text += "tile " + std::to_string(kTile) + '\n';
  text += position(kPlayerSprite.name, kPlayerStart);
  // Ghoul sprites and start cells are paired by index.
  for (size_t i = 0; i < kGhoulSprites.size(); ++i) text += position(kGhoulSprites[i].name, kGhoulStart[i]);
  return text;
}

}  // namespace gulpo::art_tool
