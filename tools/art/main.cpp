// gulpo-art DIR: writes every picture of the game to DIR as a PNG at its own
// size, and sheet.png with all of them side by side, enlarged 8 times.
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "art/palette_pictures.h"
#include "art/pictures.h"
#include "contact_sheet.h"
#include "png_file.h"

namespace {

using gulpo::Picture;

constexpr int kSheetScale = 8;
constexpr int kSheetGap = 4;

const std::vector<std::pair<Picture, const char*>> kFiles{
    {Picture::UpOn, "imgUpOn.png"},       {Picture::UpOff, "imgUpOff.png"},
    {Picture::DownOn, "imgDownOn.png"},   {Picture::DownOff, "imgDownOff.png"},
    {Picture::LeftOn, "imgLeftOn.png"},   {Picture::LeftOff, "imgLeftOff.png"},
    {Picture::RightOn, "imgRightOn.png"}, {Picture::RightOff, "imgRightOff.png"},
    {Picture::Ghoul1, "imgGhoul1.png"},   {Picture::Ghoul2, "imgGhoul2.png"},
    {Picture::Ghoul3, "imgGhoul3.png"},   {Picture::Ghoul4, "imgGhoul4.png"},
    {Picture::Wall, "wall.png"},          {Picture::Dot, "dot.png"},
};

void writeAll(const std::string& dir) {
  using namespace gulpo;
  std::vector<const art::Bitmap*> sheet;
  for (const auto& [which, name] : kFiles) {
    art_tool::writePng(dir + "/" + name, art::palettePicture(which));
    sheet.push_back(&art::picture(which));
  }
  art_tool::writePng(dir + "/icon.png", art::paletteWindowIcon());
  sheet.push_back(&art::windowIcon());
  art_tool::writePng(dir + "/sheet.png", art_tool::contactSheet(sheet, kSheetScale, kSheetGap));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gulpo-art DIR\n");
    return 2;
  }
  try {
    writeAll(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gulpo-art: %s\n", e.what());
    return 1;
  }
  return 0;
}
