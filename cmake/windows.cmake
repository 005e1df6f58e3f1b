# What the Windows build brings along itself, since Debian has no mingw-w64
# packages of them: GoogleTest from its sources in /usr/src/googletest;
# libcsv, libpng, and cairo with pixman and FreeType from Debian's source
# packages (scripts/windows_sources.sh fetches them into TIE_WINDOWS_SOURCES,
# scripts/windows_libraries.sh builds all but libcsv into its folder
# libraries/; make windows does both first). zlib is Debian's
# libz-mingw-w64-dev, linked statically.
enable_language(C)

# Tests run the programs under Wine, through a script that gives them the
# build's own Wine prefix and keeps its wineserver running between starts.
find_program(TIE_WINE wine REQUIRED)
find_program(TIE_WINESERVER wineserver REQUIRED)
set(TIE_WINEPREFIX ${PROJECT_BINARY_DIR}/wine-prefix CACHE PATH "The Wine prefix of the tests")
configure_file(${PROJECT_SOURCE_DIR}/cmake/wine.sh.in ${PROJECT_BINARY_DIR}/wine @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine)

set(TIE_WINDOWS_SOURCES "${PROJECT_BINARY_DIR}/_deps"
    CACHE PATH "Debian's sources of the C libraries, unpacked (scripts/windows_sources.sh)")
foreach(library libpng libcsv cairo pixman freetype)
  if(NOT EXISTS ${TIE_WINDOWS_SOURCES}/${library}/.ready)
    message(FATAL_ERROR "The source of ${library} is missing in ${TIE_WINDOWS_SOURCES}: run "
                        "bash scripts/windows_sources.sh ${TIE_WINDOWS_SOURCES} (make windows does)")
  endif()
endforeach()
set(tie_libraries ${TIE_WINDOWS_SOURCES}/libraries)
if(NOT EXISTS ${tie_libraries}/.built)
  message(FATAL_ERROR "libpng and cairo for Windows are not built in ${tie_libraries}: run "
                      "bash scripts/windows_libraries.sh ${TIE_WINDOWS_SOURCES} (make windows does)")
endif()
find_library(TIE_ZLIB_STATIC NAMES libz.a REQUIRED)

# A static library of that folder as an imported target, with the headers in
# its `folders` and what it needs after it on the link line.
function(tie_windows_library target archive)
  cmake_parse_arguments(L "" "" "FOLDERS;NEEDS" ${ARGN})
  add_library(${target} STATIC IMPORTED)
  list(TRANSFORM L_FOLDERS PREPEND ${tie_libraries}/)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${tie_libraries}/lib/${archive}
    INTERFACE_INCLUDE_DIRECTORIES "${L_FOLDERS}"
    INTERFACE_LINK_LIBRARIES "${L_NEEDS}")
endfunction()

# libpng under the name the Linux build gets from pkg-config, so every folder
# links one name; cairo with what the print pages use of it (PDF, SVG,
# FreeType), its Windows surface needing GDI, its checked string functions
# (_FORTIFY_SOURCE) GCC's libssp.
tie_windows_library(PkgConfig::PNG libpng16.a FOLDERS include NEEDS ${TIE_ZLIB_STATIC})
tie_windows_library(tie_pixman libpixman-1.a)
tie_windows_library(tie_freetype libfreetype.a FOLDERS include/freetype2 NEEDS ${TIE_ZLIB_STATIC})
tie_windows_library(PkgConfig::CAIRO libcairo.a FOLDERS include/cairo include/freetype2
                    NEEDS tie_pixman tie_freetype PkgConfig::PNG gdi32 msimg32 ssp)
set(CAIRO_FOUND TRUE)

# libcsv, entry's table reader: one C file; entry's find_path and find_library
# find these.
add_library(tie_libcsv STATIC EXCLUDE_FROM_ALL ${TIE_WINDOWS_SOURCES}/libcsv/libcsv.c)
target_compile_options(tie_libcsv PRIVATE -w)
set(CSV_INCLUDE_DIR ${TIE_WINDOWS_SOURCES}/libcsv CACHE PATH "libcsv's header" FORCE)
set(CSV_LIBRARY tie_libcsv CACHE STRING "libcsv" FORCE)

if(BUILD_TESTING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest/googletest ${PROJECT_BINARY_DIR}/_deps/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()

# rte's header-only libraries, Boost (Boost.Math) and nlohmann/json, are the
# same for every system: Debian's headers are used as they are, through a
# folder that holds only them, and find_package finds them through its
# redirections folder.
set(tie_host_headers ${PROJECT_BINARY_DIR}/_deps/host-headers)
file(MAKE_DIRECTORY ${tie_host_headers})
foreach(name boost nlohmann)
  if(NOT EXISTS /usr/include/${name})
    message(FATAL_ERROR "/usr/include/${name} is missing (scripts/deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${name} ${tie_host_headers}/${name} SYMBOLIC)
endforeach()
file(STRINGS /usr/include/boost/version.hpp tie_boost_version REGEX "define BOOST_VERSION ")
string(REGEX MATCH "[0-9]+" tie_boost_version "${tie_boost_version}")
math(EXPR tie_boost_major "${tie_boost_version} / 100000")
math(EXPR tie_boost_minor "${tie_boost_version} / 100 % 1000")
math(EXPR tie_boost_patch "${tie_boost_version} % 100")
file(STRINGS /usr/include/nlohmann/detail/abi_macros.hpp tie_json_version
     REGEX "define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) ")
string(REGEX MATCHALL " [0-9]+" tie_json_version "${tie_json_version}")
string(REPLACE " " "" tie_json_version "${tie_json_version}")
list(JOIN tie_json_version "." tie_json_version)
# A header-only package `name` of `version` as the INTERFACE target `target`.
function(tie_header_package name version target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${tie_host_headers})
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${name}Config.cmake "set(${name}_VERSION ${version})\n")
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${name}ConfigVersion.cmake
"set(PACKAGE_VERSION ${version})
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
")
endfunction()
tie_header_package(Boost ${tie_boost_major}.${tie_boost_minor}.${tie_boost_patch} Boost::headers)
tie_header_package(nlohmann_json ${tie_json_version} nlohmann_json::nlohmann_json)
