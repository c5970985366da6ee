# The warnings every build shows. The code builds clean under all of them;
# GULPO_WERROR (on in `make test`) makes any of them an error. Headers of other
# projects (gtest, SDL, libpng) come in through imported targets, whose include
# folders are system folders, so their warnings never count.
option(GULPO_WERROR "Treat every compiler warning as an error" OFF)

add_compile_options(
  -Wall -Wextra -Wpedantic
  -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference)
if(GULPO_WERROR)
  add_compile_options(-Werror)
endif()
