# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix-threads
# compilers, for std::thread), run under Wine:
#   cmake -S . -B build-windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# (or `cmake --preset windows`). Programs and DLLs link libgcc, libstdc++ and
# winpthread statically, so they need nothing beside Windows' own DLLs. CTest
# and build-time runs start programs through tools/wine.sh, with a Wine prefix
# of this build folder's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMOR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELMOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMOR_MINGW_TRIPLE}-windres)

# Libraries and headers come from the cross tree only; programs the build runs
# come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VELMOR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static makes the linker take libgcc, libstdc++ and winpthread from their
# archives; Windows' own libraries stay import libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

get_filename_component(VELMOR_WINE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/../tools/wine.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${VELMOR_WINE_SCRIPT};run;${CMAKE_BINARY_DIR}/wine-prefix")
