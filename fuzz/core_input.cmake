# The core fuzzer's reading of its input, and gulpo-core-input-script, which
# turns an input into a gulpo-sim recording. Included by the fuzzing build and
# by the tests, which check that every corpus input replays exactly.
if(NOT TARGET gulpo_core_input)
  add_library(gulpo_core_input STATIC ${CMAKE_CURRENT_LIST_DIR}/core_input.cpp)
  target_include_directories(gulpo_core_input PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(gulpo_core_input PUBLIC gulpo_invariants gulpo_script)

  add_executable(gulpo-core-input-script ${CMAKE_CURRENT_LIST_DIR}/core_input_script.cpp)
  target_link_libraries(gulpo-core-input-script PRIVATE gulpo_core_input)
  set_target_properties(gulpo-core-input-script PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
