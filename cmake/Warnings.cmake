# The warnings every build shows. GULPO_WERROR (on in every make target and
# in CI) makes any of them an error, so a build that passes with it is clean
# under all of them. Headers of other projects (gtest, SDL, libpng) come in
# through imported targets, whose include folders are system folders, so
# warnings inside them are not shown, except where their code is inlined into
# ours.
option(GULPO_WERROR "Treat every compiler warning as an error" OFF)

add_compile_options(
  -Wall -Wextra -Wpedantic
  -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference)
# g++ 12 warns of overlapping copies in std::string when a short literal is
# assigned or added at -O2 and above (GCC bug 105329, fixed in g++ 13): the
# sizes it names are impossible, and the same code is clean on other compilers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
if(GULPO_WERROR)
  add_compile_options(-Werror)
endif()
