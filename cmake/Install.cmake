# Install rules: the two programs, the desktop launcher, the file types, the
# icon, the man pages and share/hortiplan/ (the help texts and the data a new
# data home is made from); and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(HP_DIST ${CMAKE_SOURCE_DIR}/dist)
set(HP_SEED ${CMAKE_BINARY_DIR}/dist/seed)

install(TARGETS hortiplan hortiplan-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${HP_DIST}/hortiplan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HP_DIST}/hortiplan-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME hortiplan.xml)
install(FILES ${HP_DIST}/hortiplan.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The data a new data home is made from. The help texts are the program's
# own; the constants file and the price database are written by the program's
# code at build time, so they always match its defaults.
file(GLOB hp_help_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/shell/help/*.hlp)
install(FILES ${hp_help_texts} DESTINATION ${CMAKE_INSTALL_DATADIR}/hortiplan/help)
add_custom_command(
  OUTPUT ${HP_SEED}/Setup/VEK_Estimate.CFG ${HP_SEED}/EstimateDB/estimate.db
  COMMAND hortiplan-seed ${HP_SEED}
  DEPENDS hortiplan-seed
  COMMENT "Writing the data a new data home is made from")
add_custom_target(hortiplan-seed-data ALL
  DEPENDS ${HP_SEED}/Setup/VEK_Estimate.CFG ${HP_SEED}/EstimateDB/estimate.db)
install(FILES ${HP_SEED}/Setup/VEK_Estimate.CFG DESTINATION ${CMAKE_INSTALL_DATADIR}/hortiplan/Setup)
install(FILES ${HP_SEED}/EstimateDB/estimate.db DESTINATION ${CMAKE_INSTALL_DATADIR}/hortiplan/EstimateDB)

# Man pages, compressed as Debian keeps them.
set(hp_man_pages "")
foreach(page hortiplan.1 hortiplan-cli.1)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/dist/${page}.gz
    COMMAND gzip -9 -n -c ${HP_DIST}/${page} > ${CMAKE_BINARY_DIR}/dist/${page}.gz
    DEPENDS ${HP_DIST}/${page}
    VERBATIM)
  list(APPEND hp_man_pages ${CMAKE_BINARY_DIR}/dist/${page}.gz)
endforeach()
add_custom_target(hortiplan-man-pages ALL DEPENDS ${hp_man_pages})
install(FILES ${hp_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The documentation folder as Debian keeps it: the machine-readable copyright
# file naming the licence, the changelog compressed, and the README.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/dist/changelog.gz
  COMMAND gzip -9 -n -c ${HP_DIST}/changelog > ${CMAKE_BINARY_DIR}/dist/changelog.gz
  DEPENDS ${HP_DIST}/changelog
  VERBATIM)
add_custom_target(hortiplan-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/changelog.gz)
install(FILES ${HP_DIST}/copyright ${CMAKE_BINARY_DIR}/dist/changelog.gz ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hortiplan)

# Debian package: cmake --build build && (cd build && cpack -G DEB)
set(CPACK_PACKAGE_NAME hortiplan)
set(CPACK_PACKAGE_VENDOR "Hortiplan Developers")
set(CPACK_PACKAGE_CONTACT "Hortiplan Developers <developers@hortiplan.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "site plans and estimates for landscaping jobs")
# Lines within 80 characters, as the package tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Hortiplan is a desktop program for landscape designers and contractors:
a project manager, a drawing editor for the site plan, a trace component
for areas and perimeters, and an estimate priced from a price database.
It includes the command-line tool hortiplan-cli.
.
Licence: GPL-3.0-or-later.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Hortiplan Developers <developers@hortiplan.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plug-ins, so the library scan cannot see them: the window-system
# platforms and the SQLite driver of the price database.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_GENERATOR DEB)
include(CPack)
