# The hardening Debian gives the programs it packages (what dpkg-buildflags
# sets, with immediate binding): a fortified C library where the compiler
# optimises, stack protection, format string checks, a read-only relocation
# table bound at start-up, and a position-independent executable.
#
# Sanitizer and fuzzing builds bring their own instrumentation (and the
# fortified calls would hide faults from the sanitizers): they configure
# with -DGULPO_HARDENING=OFF; a build whose flags ask for a sanitizer is left
# alone even if they forget.
option(GULPO_HARDENING "Build with Debian's hardening flags (off for sanitizer and fuzzing builds)" ON)

if(NOT GULPO_HARDENING)
  return()
endif()
if(GULPO_BUILD_FUZZERS OR GULPO_SANITIZE OR "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}" MATCHES "-fsanitize")
  message(STATUS "Hardening off: this build is instrumented by a sanitizer or fuzzer")
  return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# The C library's checks need optimisation; unoptimised they only warn.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
