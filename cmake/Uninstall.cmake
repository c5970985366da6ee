# `make uninstall`: removes every file that the last install put down, as the
# build's install_manifest.txt lists them, under the same DESTDIR.
#   [DESTDIR=...] cmake -DMANIFEST=build/install_manifest.txt -P Uninstall.cmake
# Folders the removal leaves empty go too, but only where they are surely the
# game's own: under a DESTDIR every one up to the DESTDIR itself; in the real
# file system only the game's folder, doc/gulpo, never a shared one such as
# share/applications or games.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (make install writes it)")
endif()

set(destdir "$ENV{DESTDIR}")
if(destdir)
  file(REAL_PATH "${destdir}" destdir)  # absolute, so that the folders above it are never touched
endif()

file(STRINGS "${MANIFEST}" installed)
set(folders "")
set(removed 0)
foreach(file IN LISTS installed)
  if(NOT IS_ABSOLUTE "${file}")
    message(FATAL_ERROR "${MANIFEST}: not an absolute path: ${file}")
  endif()
  set(path "${destdir}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    math(EXPR removed "${removed} + 1")
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  list(APPEND folders "${folder}")
endforeach()

# Removes `folder` if it is empty, then its parent the same way, stopping at
# the DESTDIR or, without one, above the game's own folder.
function(remove_if_empty folder)
  while(IS_DIRECTORY "${folder}")
    if(destdir)
      string(FIND "${folder}/" "${destdir}/" at)
      if(NOT at EQUAL 0 OR folder STREQUAL destdir)
        return()
      endif()
    else()
      get_filename_component(name "${folder}" NAME)
      if(NOT name STREQUAL "gulpo")
        return()
      endif()
    endif()
    file(GLOB content "${folder}/*" "${folder}/.*")
    if(content)
      return()
    endif()
    file(REMOVE_RECURSE "${folder}")  # empty, as just seen
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endfunction()

list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)  # the deeper ones first
foreach(folder IN LISTS folders)
  remove_if_empty("${folder}")
endforeach()
list(LENGTH installed listed)
if(destdir)
  set(destdir " under ${destdir}")
endif()
message(STATUS "Removed ${removed} of the ${listed} files installed${destdir}")
