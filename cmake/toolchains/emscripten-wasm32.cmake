# SPDX-License-Identifier: MIT
# Compiling for WebAssembly with Debian's emscripten (3.1.6, clang 14) and
# running the results under Node.js. Generic: nothing in here names a target
# of the project.
#   cmake -S . -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten-wasm32.cmake
set(ORVANDEL_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten (Debian: package emscripten)")

# The programs run through run-under-node, which gives Node.js what it needs;
# emscripten's linker runs its own tools through it too.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-node)
include(${ORVANDEL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env EM_NODE_JS=${CMAKE_CROSSCOMPILING_EMULATOR})

# Every program of this build is a command-line program for Node.js unless
# its folder says otherwise: the real files, standard streams and
# environment, the exit status, and memory that grows as a batch needs it.
# A folder of programs for a browser removes ORVANDEL_NODE_PROGRAM_LINK_FLAGS
# from CMAKE_EXE_LINKER_FLAGS and gives its own.
string(JOIN " " ORVANDEL_NODE_PROGRAM_LINK_FLAGS
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  --pre-js ${CMAKE_CURRENT_LIST_DIR}/node-environment.js)
set(CMAKE_EXE_LINKER_FLAGS_INIT "${ORVANDEL_NODE_PROGRAM_LINK_FLAGS} -sALLOW_MEMORY_GROWTH=1")
