# gulpo_include_root(<target> <folder>...)
#
# Code includes headers by their folder under src/ ("board/maze.h"). Putting
# src/ itself on a library's public include path would let every user of the
# library reach every folder, the SDL front end's too. Instead each library
# gets an include root of its own in the build tree that holds links to its
# own folders only, so that a user reaches the headers of the libraries it
# links and no others. A folder may be nested ("sdl/draw"): only that folder
# is reached, not its parent's other rooms.
function(gulpo_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  file(REMOVE_RECURSE ${root})  # removes the links, never what they point to
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${folder})
      message(FATAL_ERROR "gulpo_include_root(${target}): src/${folder} is no folder")
    endif()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    # A folder that holds rooms of its own (sdl/platform/ holds x11/...) is
    # linked file by file, so that its rooms stay out of reach.
    file(GLOB entries LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/src/${folder}/*)
    set(rooms)
    foreach(entry IN LISTS entries)
      if(IS_DIRECTORY ${entry})
        list(APPEND rooms ${entry})
      endif()
    endforeach()
    if(rooms)
      file(MAKE_DIRECTORY ${root}/${folder})
      file(GLOB files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
      foreach(header IN LISTS files)
        get_filename_component(name ${header} NAME)
        file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
      endforeach()
    else()
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
