// gulpo-art DIR: writes every picture of the game to DIR as a PNG at its own
// size, and sheet.png with all of them side by side, enlarged 8 times.
// gulpo-art --maze: prints the maze and the actors' start positions as text.
#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "art/palette_pictures.h"
#include "art/pictures.h"
#include "contact_sheet.h"
#include "maze_text.h"
#include "png_file.h"

namespace {

using gulpo::Picture;

constexpr int kSheetScale = 8;
constexpr int kSheetGap = 4;

// Every picture with its file name, in the order of the contact sheet: the
// player's, the ghouls', the tiles'.
std::vector<std::pair<Picture, std::string>> pictureFiles() {
  std::vector<std::pair<Picture, std::string>> files{
      {Picture::UpOn, "imgUpOn.png"},       {Picture::UpOff, "imgUpOff.png"},
      {Picture::DownOn, "imgDownOn.png"},   {Picture::DownOff, "imgDownOff.png"},
      {Picture::LeftOn, "imgLeftOn.png"},   {Picture::LeftOff, "imgLeftOff.png"},
      {Picture::RightOn, "imgRightOn.png"}, {Picture::RightOff, "imgRightOff.png"},
  };
  for (size_t i = 0; i < gulpo::kGhoulPictures.size(); ++i) {
    files.emplace_back(gulpo::kGhoulPictures[i], "imgGhoul" + std::to_string(i + 1) + ".png");
  }
  files.emplace_back(Picture::Wall, "wall.png");
  files.emplace_back(Picture::Dot, "dot.png");
  return files;
}

void writeAll(const std::string& dir) {
  using namespace gulpo;
  std::vector<const art::Bitmap*> sheet;
  for (const auto& [which, name] : pictureFiles()) {
    art_tool::writePng(std::string(dir).append("/").append(name), art::palettePicture(which));
    sheet.push_back(&art::picture(which));
  }
  art_tool::writePng(dir + "/icon.png", art::paletteWindowIcon());
  sheet.push_back(&art::windowIcon());
  art_tool::writePng(dir + "/sheet.png", art_tool::contactSheet(sheet, kSheetScale, kSheetGap));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gulpo-art DIR | gulpo-art --maze\n");
    return 2;
  }
  try {
    if (std::string(argv[1]) == "--maze") {
      const std::string text = gulpo::art_tool::mazeText();
      if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "gulpo-art: cannot write the maze to standard output\n");
        return 1;
      }
      return 0;
    }
    writeAll(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gulpo-art: %s\n", e.what());
    return 1;
  }
  return 0;
}
