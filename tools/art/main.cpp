// gulpo-art DIR: writes every picture of the game to DIR as a PNG at its own
// size, and sheet.png with all of them side by side, enlarged 8 times.
// gulpo-art --maze: prints the maze and the actors' start positions as text.
// gulpo-art --window WxH DPI: prints the window's scale and size on a screen.
#include <cstddef>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "art/palette_pictures.h"
#include "art/pictures.h"
#include "contact_sheet.h"
#include "maze_text.h"
#include "png_file.h"
#include "window_text.h"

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

int printText(const std::string& text, const char* what) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "gulpo-art: cannot write %s to standard output\n", what);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--window") {
    const std::optional<std::string> text = gulpo::art_tool::windowText(argv[2], argv[3]);
    if (!text) {
      std::fprintf(stderr, "gulpo-art: --window wants a screen WxH and a dpi, whole numbers above 0\n");
      return 2;
    }
    return printText(*text, "the window");
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: gulpo-art DIR | gulpo-art --maze | gulpo-art --window WxH DPI\n");
    return 2;
  }
  try {
    if (std::string(argv[1]) == "--maze") return printText(gulpo::art_tool::mazeText(), "the maze");
    writeAll(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gulpo-art: %s\n", e.what());
    return 1;
  }
  return 0;
}
