#include "sdl/draw/embedded_fonts.h"

// The assembler pulls the files in whole at build time; this is much faster to
// build than a generated array of 1.2 MB. GULPO_FONT_DIR comes from CMake.
// One assembler line a line:
// clang-format off
#define GULPO_EMBED(symbol, file)                                   \
  asm(".section .rodata\n"                                           \
      ".balign 16\n"                                                 \
      ".hidden " #symbol "\n"                                        \
      ".hidden " #symbol "_end\n"                                    \
      #symbol ":\n"                                                  \
      ".incbin \"" GULPO_FONT_DIR "/" file "\"\n" #symbol "_end:\n"  \
      ".previous\n")
// clang-format on

GULPO_EMBED(gulpo_font_serif_bold, "LiberationSerif-Bold.ttf");
GULPO_EMBED(gulpo_font_sans_regular, "LiberationSans-Regular.ttf");
GULPO_EMBED(gulpo_font_sans_bold, "LiberationSans-Bold.ttf");

extern "C" {
extern const std::byte gulpo_font_serif_bold[];
extern const std::byte gulpo_font_serif_bold_end[];
extern const std::byte gulpo_font_sans_regular[];
extern const std::byte gulpo_font_sans_regular_end[];
extern const std::byte gulpo_font_sans_bold[];
extern const std::byte gulpo_font_sans_bold_end[];
}

namespace gulpo::sdl {

std::span<const std::byte> fontFile(EmbeddedFont which) {
  switch (which) {
    case EmbeddedFont::SerifBold: return {gulpo_font_serif_bold, gulpo_font_serif_bold_end};
    case EmbeddedFont::SansRegular: return {gulpo_font_sans_regular, gulpo_font_sans_regular_end};
    case EmbeddedFont::SansBold: return {gulpo_font_sans_bold, gulpo_font_sans_bold_end};
  }
  return {};
}

}  // namespace gulpo::sdl
