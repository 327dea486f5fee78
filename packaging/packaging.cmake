# What `cmake --install` puts where, and the Debian package CPack makes of it.
#
#   bin/zelta, bin/zelta-cli                          the two programs
#   share/doc/zelta/manual.html                       the manual (Help › Index shows its copy)
#   share/applications/ID.desktop                     the menu entry, opening .zlt files
#   share/metainfo/ID.metainfo.xml                    the AppStream description
#   share/mime/packages/ID.xml                        application/x-zelta-tournament (*.zlt)
#   share/icons/hicolor/scalable/apps/ID.svg          the program icon
#   share/zelta/screenshots/main-window.png           the main window, as the GUI tests took it
#
# ID is ZELTA_APP_ID. The desktop's caches (MIME database, menu, icons) are brought up to date
# by the triggers of Debian's shared-mime-info, desktop-file-utils and hicolor-icon-theme.
include(GNUInstallDirs)

# The day the version in project() was released: the metainfo's release entry.
set(ZELTA_RELEASE_DATE 2026-12-15)
set(ZELTA_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING
    "SPDX expression of the program's licence, for the AppStream metainfo")
# Software centres show screenshots from the web only; the package carries the same picture.
set(ZELTA_SCREENSHOT_URL "https://zelta.org/screenshots/main-window.png" CACHE STRING
    "Where the screenshot of the main window is published")
set(ZELTA_SCREENSHOT "${CMAKE_BINARY_DIR}/test-artifacts/split_frame_draw.png" CACHE FILEPATH
    "The screenshot of the main window to install (the GUI tests take it)")

install(FILES docs/manual.html DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(ZELTA_BUILD_GUI)
  set(packaging ${PROJECT_SOURCE_DIR}/packaging)
  configure_file(${packaging}/${ZELTA_APP_ID}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/${ZELTA_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${packaging}/${ZELTA_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZELTA_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${packaging}/${ZELTA_APP_ID}.mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${ZELTA_APP_ID}.xml)
  install(FILES src/gui/pictures/zelta.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${ZELTA_APP_ID}.svg)
  # Missing when the GUI tests have not run in this build; scripts/package.sh takes it first.
  install(FILES ${ZELTA_SCREENSHOT} OPTIONAL
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zelta/screenshots RENAME main-window.png)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelta)
set(CPACK_PACKAGE_VENDOR "The ZELTA developers")
set(CPACK_PACKAGE_CONTACT "The ZELTA developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tournament manager for club and amateur sport")
set(CPACK_PACKAGE_DESCRIPTION
    "ZELTA runs a tournament of club and amateur sport (badminton, dart, soccer,\n\
petanque, squash, tennis, table tennis, volleyball) from the first entry to the\n\
last place: clubs, players, disciplines and entries in one file, the draw of\n\
each discipline in its tournament system, results, rankings, printed plans and\n\
referee forms, in English and German. The package holds the desktop program\n\
zelta and the command-line program zelta-cli.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the Debian packages of the libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs (files, printing, questions) speak German only with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
