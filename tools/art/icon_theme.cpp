// gulpo-icons DIR: writes the window icon into DIR as an icon theme tree,
// DIR/hicolor/NxN/apps/io.gulpo.Gulpo.png, at every size a desktop asks for.
// Pixel art stays sharp: every size is a nearest-neighbour scaling.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "art/pictures.h"
#include "png_file.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
constexpr const char* kIconName = "io.gulpo.Gulpo.png";

gulpo::art::Bitmap scaleNearest(const gulpo::art::Bitmap& source, int size) {
  gulpo::art::Bitmap out;
  out.width = out.height = size;
  out.pixels.reserve(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) out.pixels.push_back(source.at(x * source.width / size, y * source.height / size));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gulpo-icons DIR\n");
    return 2;
  }
  try {
    for (int size : kSizes) {
      const std::string px = std::to_string(size);
      const std::filesystem::path dir = std::filesystem::path(argv[1]) / "hicolor" / (px + "x" + px) / "apps";
      std::filesystem::create_directories(dir);
      gulpo::art_tool::writePng((dir / kIconName).string(), scaleNearest(gulpo::art::windowIcon(), size));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gulpo-icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
