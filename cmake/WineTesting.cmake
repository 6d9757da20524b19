# SPDX-License-Identifier: MIT
# Running the cross-built Windows programs under Wine, in one prefix of the
# build's own (never the user's ~/.wine). The programs run through
# run-under-wine, which prepares the prefix on first use; the tests under
# tests/windows prepare it once before the others start and end its
# processes after the last one.
find_program(ORVANDEL_WINE NAMES wine REQUIRED)
find_program(ORVANDEL_WINESERVER NAMES wineserver REQUIRED)
set(ORVANDEL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(ORVANDEL_PREPARE_WINE_PREFIX ${PROJECT_SOURCE_DIR}/tests/windows/prepare-wine-prefix)
configure_file(${PROJECT_SOURCE_DIR}/tests/windows/run-under-wine.in
               ${CMAKE_BINARY_DIR}/run-under-wine @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
# Every target created from here on runs through the wrapper.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/run-under-wine)
