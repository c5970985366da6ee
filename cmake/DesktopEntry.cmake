# Run at install time (cmake --install, CPack): writes the desktop entry with
# its Exec naming the installed game by its full path under the prefix the
# install uses, since the folder of games is missing from many a PATH (a
# systemd user session's, root's on Debian).
# Expects SOURCE, OUTPUT and GAMESDIR (relative to the prefix, or absolute).
if(IS_ABSOLUTE "${GAMESDIR}")
  set(game "${GAMESDIR}/gulpo")
else()
  set(game "${CMAKE_INSTALL_PREFIX}/${GAMESDIR}/gulpo")
endif()
file(STRINGS "${SOURCE}" lines)
set(entry "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Exec=gulpo( .*)?$")
    set(line "Exec=${game}${CMAKE_MATCH_1}")
  endif()
  string(APPEND entry "${line}\n")
endforeach()
file(WRITE "${OUTPUT}" "${entry}")
