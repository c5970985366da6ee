// gulpo-icons DIR: writes the window icon into DIR as an icon theme tree,
// DIR/hicolor/NxN/apps/io.gulpo.Gulpo.png, at every size a desktop asks for.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "art/window_icon.h"
#include "png_file.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
constexpr const char* kIconName = "io.gulpo.Gulpo.png";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gulpo-icons DIR\n");
    return 2;
  }
  try {
    for (int size : kSizes) {
      const std::string px = std::to_string(size);
      const std::string square = std::string(px).append("x").append(px);
      const std::filesystem::path dir = std::filesystem::path(argv[1]) / "hicolor" / square / "apps";
      std::filesystem::create_directories(dir);
      gulpo::art_tool::writePng((dir / kIconName).string(), gulpo::art::windowIconAt(size));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gulpo-icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
