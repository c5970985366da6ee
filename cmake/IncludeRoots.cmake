# gulpo_include_root(<target> <folder>...)
#
# Code includes headers by their folder under src/ ("board/maze.h"). Putting
# src/ itself on a library's public include path would let every user of the
# library reach every folder, the SDL front end's too. Instead each library
# gets an include root of its own in the build tree that holds links to its
# own folders only, so that a user reaches the headers of the libraries it
# links and no others.
function(gulpo_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  file(REMOVE_RECURSE ${root})  # removes the links, never what they point to
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${folder})
      message(FATAL_ERROR "gulpo_include_root(${target}): src/${folder} is no folder")
    endif()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
