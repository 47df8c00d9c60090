# The Debian package: scripts/package.sh makes it, tests/package checks it.

# Debian's documents: the copyright file, the changelog and the manual page, the last two
# compressed as policy asks (gzip -n: no name or time inside, so the same bytes each build).
find_program(GZIP gzip REQUIRED)
foreach(document tinweave.1 changelog.Debian)
  if(document STREQUAL "tinweave.1")
    set(source ${CMAKE_BINARY_DIR}/tinweave.1)
  else()
    set(source ${CMAKE_CURRENT_LIST_DIR}/changelog)
  endif()
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${document}.gz
    COMMAND ${GZIP} -9 -n -c ${source} > ${CMAKE_BINARY_DIR}/${document}.gz
    DEPENDS ${source}
    COMMENT "Compressing ${document}")
  list(APPEND tinweave_documents ${CMAKE_BINARY_DIR}/${document}.gz)
endforeach()
add_custom_target(tinweave_documents ALL DEPENDS ${tinweave_documents})

install(FILES ${CMAKE_BINARY_DIR}/tinweave.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The package is made here, not uploaded to Debian: no bug of Debian's to close.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tinweave)

set(TINWEAVE_PACKAGE_CONTACT "Tinweave developers <tinweave@tinweave.invalid>" CACHE STRING
    "The Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tinweave)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${TINWEAVE_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set up dot-matrix printers by sending escape sequences")
set(CPACK_PACKAGE_DESCRIPTION "Tinweave brings an ESC/P (EPSON) or IBM Proprinter dot-matrix printer into
the state its user chose (print mode, font, effects, character set, page
length, line spacing) from a menu-driven program on the terminal or the
desktop, or from commands for scripts. Printers on parallel, USB, raw TCP and
CUPS queues; a page renderer shows what a printer would print.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

# Depends: what the program, the commands and the terminal display need. The desktop
# window, the page renderer and the print queue client are modules loaded only when used
# (a missing one is told in one line), so their libraries, and the console font they
# draw with, are only recommended. The lists come from dpkg-shlibdeps when cpack runs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/tinweave-cpack.cmake CONTENT "
cmake_policy(VERSION 3.25)
set(tinweave_needed \"$<TARGET_FILE:tinweave>\" \"$<TARGET_FILE:tinweave_commands>\"
    \"$<TARGET_FILE:tinweave_interactive>\")
set(tinweave_optional \"$<TARGET_FILE:tinweave_graphics>\" \"$<TARGET_FILE:tinweave_render>\"
    \"$<TARGET_FILE:tinweave_cups>\")
set(tinweave_scratch \"${CMAKE_BINARY_DIR}/shlibdeps\")
include(\"${CMAKE_CURRENT_LIST_DIR}/shlibs.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/tinweave-cpack.cmake)
include(CPack)
