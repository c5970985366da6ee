# `make package`: a Debian package built with CPack, the game in /usr/games.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gulpo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Gulpo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze arcade game: eat every dot before the clock runs out")
# Two short paragraphs; CPack indents the lines and marks the empty one.
set(CPACK_PACKAGE_DESCRIPTION [=[
Steer a ball through a maze with the arrow keys and eat all 184 dots
within 200 seconds, while four ghouls wander the maze at random. One
that lands exactly on you costs a life; the third catch ends the game.

Every stretch of play starts with a short countdown. The game opens a
single window, sharp on dense screens, and is played with the keyboard.]=])
set(CPACK_PACKAGE_CONTACT "${GULPO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GULPO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # gulpo_1.0.0_amd64.deb
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY gulpo)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # the debugging symbols stay in the build tree
include(CPack)
