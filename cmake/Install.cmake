# Installing Gulpo the way a desktop expects: the game, its desktop entry and
# AppStream metadata, its icon in the hicolor theme, and the licence texts.
include(GNUInstallDirs)

if(TARGET gulpo)
  install(TARGETS gulpo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/data/io.gulpo.Gulpo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(EXISTS ${PROJECT_SOURCE_DIR}/licenses)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/licenses/ DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
