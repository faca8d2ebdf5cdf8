# Third-party libraries: Boost.Regex (header-only), Loki, SQLite (POSIX
# stand-in registry), GIO (the POSIX shell service) and GoogleTest.

add_library(tavrin_warnings INTERFACE)
target_compile_options(tavrin_warnings INTERFACE -Wall -Wextra)

add_library(tavrin_deps INTERFACE)
if(WIN32)
  # The cross compiler must not see the build machine's /usr/include, so
  # Boost comes from a folder that holds nothing but a link to it.
  set(TAVRIN_CROSS_INCLUDE ${CMAKE_BINARY_DIR}/cross-include)
  file(MAKE_DIRECTORY ${TAVRIN_CROSS_INCLUDE})
  if(NOT EXISTS ${TAVRIN_CROSS_INCLUDE}/boost)
    file(CREATE_LINK /usr/include/boost ${TAVRIN_CROSS_INCLUDE}/boost SYMBOLIC)
  endif()
  if(NOT EXISTS ${TAVRIN_CROSS_INCLUDE}/loki)
    file(CREATE_LINK /usr/include/loki ${TAVRIN_CROSS_INCLUDE}/loki SYMBOLIC)
  endif()
  target_include_directories(tavrin_deps SYSTEM INTERFACE ${TAVRIN_CROSS_INCLUDE})
  # There is no Loki library for this target: functors without the
  # small-object allocator, headers only.
  target_compile_definitions(tavrin_deps INTERFACE
    LOKI_FUNCTOR_IS_NOT_A_SMALLOBJECT NOMINMAX WIN32_LEAN_AND_MEAN)
else()
  find_package(SQLite3 REQUIRED)
  # Desktop entries, default handlers and program starts.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-unix-2.0)
  # The platform's XML reader (the module does not use it, and links only
  # what it uses).
  find_package(EXPAT REQUIRED)
  # The registry file's integrity check runs on a thread of its own.
  find_package(Threads REQUIRED)
  target_link_libraries(tavrin_deps INTERFACE SQLite::SQLite3 PkgConfig::GIO
    EXPAT::EXPAT Threads::Threads ${CMAKE_DL_LIBS})
  if(TAVRIN_FAR2L)
    # The module people drop into their far2l loads with what every desktop
    # has (the C and C++ runtimes, GLib, SQLite): Loki's functors without
    # its small-object allocator are headers only, and Boost.Regex is
    # headers only, so neither library is needed beside the module.
    target_compile_definitions(tavrin_deps INTERFACE
      LOKI_FUNCTOR_IS_NOT_A_SMALLOBJECT)
  else()
    # Debian's libloki.a is built without -fPIC and cannot go into the
    # module, so the shared library provides Loki (small-object allocator
    # included).
    find_library(LOKI_LIBRARY NAMES libloki.so loki PATHS /usr/lib REQUIRED)
    target_link_libraries(tavrin_deps INTERFACE ${LOKI_LIBRARY})
  endif()
endif()

if(TAVRIN_BUILD_TESTS)
  if(WIN32)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # GoogleTest 1.11 and later name their targets GTest::... themselves.
    foreach(lib gtest gtest_main gmock gmock_main)
      if(NOT TARGET GTest::${lib})
        add_library(GTest::${lib} ALIAS ${lib})
      endif()
    endforeach()
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
