# Included at install time (cmake --install, CPack), in the install script's
# own scope: installs the desktop entry with its Exec naming the game by its
# full path under the prefix this install uses, since the folder of games is
# missing from many a PATH (a systemd user session's, root's on Debian).
# Expects GULPO_ENTRY_SOURCE, GULPO_ENTRY_GAMESDIR (relative to the prefix, or
# absolute), GULPO_ENTRY_DATADIR and GULPO_ENTRY_SCRATCH (a folder to write in).
if(IS_ABSOLUTE "${GULPO_ENTRY_GAMESDIR}")
  set(gulpo_game "${GULPO_ENTRY_GAMESDIR}/gulpo")
else()
  set(gulpo_game "${CMAKE_INSTALL_PREFIX}/${GULPO_ENTRY_GAMESDIR}/gulpo")
endif()
file(STRINGS "${GULPO_ENTRY_SOURCE}" gulpo_lines)
set(gulpo_entry "")
foreach(gulpo_line IN LISTS gulpo_lines)
  if(gulpo_line MATCHES "^Exec=gulpo( .*)?$")
    set(gulpo_line "Exec=${gulpo_game}${CMAKE_MATCH_1}")
  endif()
  string(APPEND gulpo_entry "${gulpo_line}\n")
endforeach()
# A folder of this install's own: installs side by side (make install, CPack)
# may use different prefixes.
string(RANDOM LENGTH 12 gulpo_token)
set(gulpo_folder "${GULPO_ENTRY_SCRATCH}/desktop-entry-${gulpo_token}")
file(WRITE "${gulpo_folder}/io.gulpo.Gulpo.desktop" "${gulpo_entry}")
# file(INSTALL) honours DESTDIR and lists the file in the install manifest.
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${GULPO_ENTRY_DATADIR}/applications" TYPE FILE
     FILES "${gulpo_folder}/io.gulpo.Gulpo.desktop")
file(REMOVE_RECURSE "${gulpo_folder}")
