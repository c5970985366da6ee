# Installing Gulpo the way a Linux desktop and Debian expect: the game in
# games/ under the prefix (/usr/local/games, or /usr/games in the package),
# the scenario runner that checks its recordings beside it, their manual pages,
# desktop entry, AppStream metadata, icons in the hicolor theme, and in
# doc/gulpo the copyright (with both licences in full) and the changelog.
include(GNUInstallDirs)

set(GULPO_INSTALL_GAMESDIR games CACHE PATH "Where the game goes, under the prefix")
set(GULPO_MAINTAINER "Gulpo developers <gulpo@example.org>")

# The version stated in the changelog, the manual page and the AppStream
# metadata must be the project's, or the package would contradict itself.
foreach(stated
    "CHANGELOG.md|^## ([0-9][^ ]*) "
    "docs/gulpo.6|^\\.TH GULPO 6 [^ ]+ \"Gulpo ([^\"]+)\""
    "docs/gulpo-sim.1|^\\.TH GULPO.-SIM 1 [^ ]+ \"Gulpo ([^\"]+)\""
    "data/io.gulpo.Gulpo.metainfo.xml|<release version=\"([^\"]+)\"")
  string(REPLACE "|" ";" stated "${stated}")
  list(GET stated 0 file)
  list(GET stated 1 pattern)
  file(STRINGS ${PROJECT_SOURCE_DIR}/${file} lines REGEX "${pattern}")
  list(GET lines 0 first)
  string(REGEX MATCH "${pattern}" match "${first}")
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${file} states version ${CMAKE_MATCH_1} first, the project is ${PROJECT_VERSION}")
  endif()
endforeach()

# The game in games/, and beside it gulpo-sim, which checks a recording
# without a window: a package of the games section that also puts a program
# in bin/ is a mistake by Debian's rules (lintian warns).
foreach(name gulpo gulpo-sim)
  if(NOT TARGET ${name})
    continue()
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${GULPO_INSTALL_GAMESDIR})
  # A stripped install (cmake --install --strip, and CPack) also drops the
  # compiler's notes, as Debian's own packaging does.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GULPO_INSTALL_GAMESDIR}/${name}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()

# The desktop entry's Exec names the game by its full path, written when the
# prefix is known: `make install PREFIX=...` chooses it only then.
install(CODE "
  set(GULPO_ENTRY_SOURCE \"${PROJECT_SOURCE_DIR}/data/io.gulpo.Gulpo.desktop\")
  set(GULPO_ENTRY_GAMESDIR \"${GULPO_INSTALL_GAMESDIR}\")
  set(GULPO_ENTRY_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(GULPO_ENTRY_SCRATCH \"${CMAKE_BINARY_DIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/DesktopEntry.cmake\")")
install(FILES ${PROJECT_SOURCE_DIR}/data/io.gulpo.Gulpo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon sizes are drawn from the window icon at build time.
set(GULPO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${GULPO_ICON_DIR}/hicolor/256x256/apps/io.gulpo.Gulpo.png
  COMMAND gulpo-icons ${GULPO_ICON_DIR}
  DEPENDS gulpo-icons
  COMMENT "Drawing the desktop icons")
add_custom_target(gulpo_desktop_icons ALL DEPENDS ${GULPO_ICON_DIR}/hicolor/256x256/apps/io.gulpo.Gulpo.png)
install(DIRECTORY ${GULPO_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual pages and the Debian changelog, compressed as Debian wants them:
# at the highest level, with no name or time stamp in the gzip header.
set(GULPO_DOC_BUILD_DIR ${CMAKE_BINARY_DIR}/doc)
foreach(page gulpo.6 gulpo-sim.1)
  add_custom_command(
    OUTPUT ${GULPO_DOC_BUILD_DIR}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GULPO_DOC_BUILD_DIR}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/docs/${page} ${GULPO_DOC_BUILD_DIR}/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/${page}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT ${GULPO_DOC_BUILD_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GULPO_DOC_BUILD_DIR}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${GULPO_DOC_BUILD_DIR}/changelog
          -DPACKAGE=gulpo -DMAINTAINER=${GULPO_MAINTAINER} -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${GULPO_DOC_BUILD_DIR}/changelog ${GULPO_DOC_BUILD_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMENT "Writing the Debian changelog from CHANGELOG.md"
  VERBATIM)
add_custom_target(gulpo_docs ALL DEPENDS ${GULPO_DOC_BUILD_DIR}/gulpo.6.gz ${GULPO_DOC_BUILD_DIR}/gulpo-sim.1.gz
                                        ${GULPO_DOC_BUILD_DIR}/changelog.gz)
install(FILES ${GULPO_DOC_BUILD_DIR}/gulpo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${GULPO_DOC_BUILD_DIR}/gulpo-sim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${GULPO_DOC_BUILD_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
