/*
 * Writes palette or RGBA images as PNG through libpng. Each writePng builds row pointers (and for
 * palettes the colour and alpha tables), then hands them to write, which opens the file, lets a
 * callback set the header, and streams the rows; any failure becomes std::runtime_error.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace gulpo::art_tool {

namespace {

// Lets unique_ptr close the file on every exit, including throws.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Opens the file, sets up libpng and lets `fill` set the header and palette;
// then writes the given rows. libpng reports errors by longjmp, so nothing
// with a destructor may live between setjmp and the end of this function
// except what was built before it.
template <typename Fill>
void write(const std::string& path, const std::vector<png_bytep>& rows, Fill fill) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot open " + path + " for writing");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // Creating info only after png succeeded means one null check covers both failures.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot set up libpng");
  }
  // libpng jumps back here on an error after this point; the structs are freed before the throw,
  // and the file is still closed by its unique_ptr.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, file.get());
  fill(png, info);
  png_write_info(png, info);
  // libpng's signature wants non-const pointers; rows holds one per image row, as set in the
  // header.
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes can still fail to reach the file here, so the flush result is checked.
  if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void writePng(const std::string& path, const art::IndexedImage& image) {
  std::vector<png_byte> indices;
  // One index byte per pixel, row-major; the row pointers below point into this vector, so it must
  // not grow after they are taken.
  indices.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) indices.push_back(image.indexAt(x, y));
  }
  std::vector<png_bytep> rows;
  rows.reserve(static_cast<size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y)
    rows.push_back(indices.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width()));

  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
  colours.reserve(image.palette().size());
  alphas.reserve(image.palette().size());
  // Colour i and alpha i come from the same palette entry, so tRNS gives each index its own
  // transparency.
  for (const art::Rgba& c : image.palette()) {
    colours.push_back(png_color{c.r, c.g, c.b});
    alphas.push_back(c.a);
  }
  write(path, rows, [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  });
}

void writePng(const std::string& path, const art::Bitmap& bitmap) {
  // Rows point straight into the pixel vector, read as bytes in field order r, g, b, a.
  static_assert(sizeof(art::Rgba) == 4, "RGBA pixels are written as they lie in memory");
  std::vector<png_bytep> rows;
  rows.reserve(static_cast<size_t>(bitmap.height));
  for (int y = 0; y < bitmap.height; ++y) {
    rows.push_back(const_cast<png_bytep>(reinterpret_cast<const png_byte*>(
        bitmap.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.width))));
  }
  write(path, rows, [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width), static_cast<png_uint_32>(bitmap.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  });
}

}  // namespace gulpo::art_tool
