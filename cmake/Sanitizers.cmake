# Instrumented builds of the whole tree.
#
# TAVRIN_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on every
# target, every finding fatal (preset native-asan). scripts/test and the
# test preset native-asan run the tests with leak detection on.
#
# TAVRIN_BUILD_FUZZ: the libFuzzer targets of fuzz/ (clang only). Every
# target is instrumented for coverage and built with the same sanitizers, so
# a fuzz run stops on a crash, an undefined operation or a leak alike.
option(TAVRIN_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(TAVRIN_BUILD_FUZZ "Build the libFuzzer targets (clang)" OFF)

set(TAVRIN_SANITIZER_FLAGS
  -fsanitize=address,undefined
  -fno-sanitize-recover=all
  -fno-omit-frame-pointer)

if(TAVRIN_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "the fuzz targets need clang (preset fuzz)")
  endif()
  set(TAVRIN_SANITIZE ON)
  # Coverage for the fuzzer in every library; only the targets link the
  # fuzzer's own main (see fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(TAVRIN_SANITIZE)
  if(WIN32)
    message(FATAL_ERROR "the sanitizer builds are native only")
  endif()
  add_compile_options(${TAVRIN_SANITIZER_FLAGS})
  add_link_options(${TAVRIN_SANITIZER_FLAGS})
endif()
