# The examples' Data folder and the picture built into example_sprites, for a
# cross build. The data generator runs at build time, which a cross build
# cannot do with what it compiles, so a native build of this same source tree
# (in <build>/host, host compilers, no tests, editor or benchmarks) makes them
# with its own velmor_data target. The results land where a native build has
# them: VELMOR_DATA_DIR and VELMOR_BUILTIN_PICTURE point into the host build.
include(ExternalProject)

set(VELMOR_HOST_BUILD_DIR ${CMAKE_BINARY_DIR}/host)
set(VELMOR_HOST_C_COMPILER gcc CACHE STRING "C compiler of the native build that makes the data")
set(VELMOR_HOST_CXX_COMPILER g++ CACHE STRING "C++ compiler of the native build that makes the data")
set(host_arguments
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_TOOLCHAIN_FILE=
  -DCMAKE_C_COMPILER=${VELMOR_HOST_C_COMPILER}
  -DCMAKE_CXX_COMPILER=${VELMOR_HOST_CXX_COMPILER}
  -DVELMOR_BUILD_TESTS=OFF -DVELMOR_BUILD_EDITOR=OFF -DVELMOR_BUILD_BENCH=OFF)
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND host_arguments
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(VELMOR_DATA_DIR ${VELMOR_HOST_BUILD_DIR}/data)
set(VELMOR_BUILTIN_PICTURE ${VELMOR_HOST_BUILD_DIR}/tools/builtin_picture.tga)
ExternalProject_Add(velmor_host_data
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${VELMOR_HOST_BUILD_DIR}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS ${host_arguments}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target velmor_data
  BUILD_BYPRODUCTS ${VELMOR_BUILTIN_PICTURE}
  INSTALL_COMMAND ""
  # The generator's own sources decide whether anything is rebuilt.
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
add_custom_target(velmor_data ALL DEPENDS velmor_host_data)
