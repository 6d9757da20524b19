# SPDX-License-Identifier: MIT
# What `cmake --install` puts in place, and the Debian package built from it.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/ReleaseNotes.cmake)

set(ORVANDEL_PACKAGE_MAINTAINER "The Orvandel developers <maintainers@orvandel.example>"
    CACHE STRING "Debian package: the Maintainer field and the changelog's signer, \"Name <address>\"")
if(NOT ORVANDEL_PACKAGE_MAINTAINER MATCHES "^[^<>\n]+ <[^<>@ \n]+@[^<>@ \n]+>$")
  message(FATAL_ERROR "ORVANDEL_PACKAGE_MAINTAINER must read \"Name <address>\"")
endif()

set(orvandel_packaging ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.orvandel.Orvandel.metainfo.xml.in
               ${orvandel_packaging}/org.orvandel.Orvandel.metainfo.xml @ONLY)

# The Debian changelog: the CHANGELOG.md entry, "- " items as "  * ".
set(ORVANDEL_DEBIAN_CHANGES "")
foreach(line IN LISTS ORVANDEL_RELEASE_ITEMS)
  string(REGEX REPLACE "^- " "  * " line "${line}")
  string(REGEX REPLACE "^  ([^*])" "    \\1" line "${line}")
  string(REPLACE "@semicolon@" ";" line "${line}")
  string(APPEND ORVANDEL_DEBIAN_CHANGES "${line}\n")
endforeach()
string(STRIP "${ORVANDEL_DEBIAN_CHANGES}" ORVANDEL_DEBIAN_CHANGES)
string(PREPEND ORVANDEL_DEBIAN_CHANGES "  ")
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${orvandel_packaging}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/orvandel.1 ${orvandel_packaging}/orvandel.1 @ONLY)

# Debian wants the changelog and the manual page compressed at the highest
# level and without a time stamp, so that a rebuild gives the same bytes.
find_program(ORVANDEL_GZIP gzip REQUIRED)
foreach(file changelog orvandel.1)
  add_custom_command(OUTPUT ${orvandel_packaging}/${file}.gz
                     COMMAND ${ORVANDEL_GZIP} -9 -n -c ${orvandel_packaging}/${file} > ${orvandel_packaging}/${file}.gz
                     DEPENDS ${orvandel_packaging}/${file} VERBATIM)
endforeach()
add_custom_target(orvandel_package_documents ALL
                  DEPENDS ${orvandel_packaging}/changelog.gz ${orvandel_packaging}/orvandel.1.gz)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.orvandel.Orvandel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${orvandel_packaging}/org.orvandel.Orvandel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon/program_icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME org.orvandel.Orvandel.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon/program_icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME org.orvandel.Orvandel.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${orvandel_packaging}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvandel)
install(FILES ${orvandel_packaging}/orvandel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvandel)
set(CPACK_PACKAGE_VENDOR "The Orvandel developers")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVANDEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Backwater rise upstream of a bridge by four formulas")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvandel computes the maximum backwater rise that a bridge causes upstream\nof its crossing by four engineering formulas. The interface is Simplified\nChinese. orvandel-cli computes the same from the command line and from CSV\nfiles.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every label is Chinese: without a CJK font they are boxes. Qt's texts that
# the program shows are Chinese without Qt's translation too; the package
# still brings it. Qt's platform plugins are only recommended by its
# libraries, and without them the program cannot open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk | fonts-arphic-uming | fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
