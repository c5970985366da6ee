# Builds for finding faults rather than for playing, each in a build folder of
# its own (see tests/sanitizers/ and fuzz/):
#   GULPO_SANITIZE=address,undefined   every target compiled and linked with
#                                      these sanitizers; any report aborts
#   GULPO_BUILD_FUZZERS=ON             the libFuzzer targets (clang only), with
#                                      every library instrumented for them
set(GULPO_SANITIZE "" CACHE STRING "Sanitizers for every target, as for -fsanitize= (e.g. address,undefined)")
option(GULPO_BUILD_FUZZERS "Build the libFuzzer targets (clang only)" OFF)

if(GULPO_SANITIZE)
  string(REPLACE ";" "," sanitizers "${GULPO_SANITIZE}")
  # No recovering: a report must fail the test that made it. Frame pointers
  # give whole stack traces in the reports.
  add_compile_options(-fsanitize=${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${sanitizers} -fno-sanitize-recover=all)
endif()

if(GULPO_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzzers need clang: configure with CXX=clang++")
  endif()
  # Coverage for the fuzzer's guidance in every library; only the fuzzers
  # themselves link libFuzzer's main (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
