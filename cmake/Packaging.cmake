# SPDX-License-Identifier: MIT
# What `cmake --install` puts in place, and the Debian package built from it.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.orvandel.Orvandel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.orvandel.Orvandel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon/program_icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME org.orvandel.Orvandel.png)
endforeach()
if(EXISTS ${PROJECT_SOURCE_DIR}/assets/icon/program_icon.svg)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon/program_icon.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME org.orvandel.Orvandel.svg)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvandel)
set(CPACK_PACKAGE_VENDOR "Orvandel maintainers")
set(CPACK_PACKAGE_CONTACT "Orvandel maintainers <${ORVANDEL_README_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Backwater rise upstream of a bridge by four formulas")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvandel computes the maximum backwater rise that a bridge causes upstream of its\ncrossing by four engineering formulas. The interface is Simplified Chinese.\norvandel-cli computes the same from the command line and from CSV files.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every label is Chinese: without a CJK font they are boxes. Qt's platform
# plugins are only recommended by its libraries, and without them the
# program cannot open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk | fonts-arphic-uming | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-arphic-ukai")
set(CPACK_STRIP_FILES ON)
include(CPack)
