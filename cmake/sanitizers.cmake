# Instrumented builds. VELMOR_SANITIZE lists the sanitizers every target is
# built with ("address;undefined" or "thread"); the presets in
# CMakePresets.json set it. VELMOR_FUZZ builds the libFuzzer targets in fuzz/
# (clang only) instead of the programs and tests.
set(VELMOR_SANITIZE "" CACHE STRING "Sanitizers to build with: address;undefined, or thread")
option(VELMOR_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(VELMOR_SANITIZE)
  if("thread" IN_LIST VELMOR_SANITIZE AND "address" IN_LIST VELMOR_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  list(JOIN VELMOR_SANITIZE "," velmor_sanitizers)
  # Frame pointers keep the reports' stacks whole; an undefined-behaviour
  # report stops the program, so no test can pass over one.
  add_compile_options(-fsanitize=${velmor_sanitizers} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${velmor_sanitizers})
  if("thread" IN_LIST VELMOR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc 12 reports out-of-bounds copies inside the standard library's
    # vector code once ThreadSanitizer's instrumentation is in; they are not
    # real and the other builds check the same code.
    add_compile_options(-Wno-error=array-bounds)
  endif()
  if("undefined" IN_LIST VELMOR_SANITIZE)
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

if(VELMOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (cmake --preset fuzz)")
  endif()
  # Everything the targets link is instrumented for coverage as well as for
  # memory and undefined behaviour; the fuzzer's own main is added per target.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
