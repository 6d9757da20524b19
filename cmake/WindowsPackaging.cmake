# SPDX-License-Identifier: MIT
# The Windows packages that `cpack` makes: a zip of the program and its
# licence files (orvandel-cli.exe beside it), and an NSIS installer from packaging/windows/.
# The licence, and those of the fonts that the pictures were drawn with.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/LICENSES DESTINATION .)
# The read-me window's face is carried inside orvandel.exe: its copyright
# line goes with it.
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/ZhiMangXing-OFL.txt DESTINATION LICENSES)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Orvandel)
set(CPACK_PACKAGE_VENDOR "Orvandel maintainers")
set(CPACK_PACKAGE_FILE_NAME Orvandel-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Orvandel)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
# CPack looks for NSIS.template.in here before its own.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
# Only CPACK_ names reach the template.
set(CPACK_ORVANDEL_NSIS_ICON ${PROJECT_SOURCE_DIR}/assets/icon/program_icon.ico)
set(CPACK_NSIS_EXECUTABLE makensis)
include(CPack)
