# The Windows zip (and the installer, made with Debian's nsis): the three
# programs at the top, beside them the README, the changelog, the
# licences (the programs' and those of the two fonts whose glyphs they
# carry; those of the libraries compiled in, in licenses/), the manual pages as plain text in doc/ and the examples in
# examples/. make windows packs them (cpack -G ZIP, cpack -G NSIS) as
# build-win/tieval-VERSION-windows-x64.zip and .exe.
find_program(TIE_GROFF groff REQUIRED)
set(tie_man_texts "")
foreach(page tieval entry rte)
  set(text ${PROJECT_BINARY_DIR}/doc/${page}.txt)
  # Plain text, CR LF line ends, as Windows editors show best.
  add_custom_command(
    OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
    COMMAND sh -c "\"$0\" -t -man -Tutf8 -P-cbou \"$1\" | sed 's/$/\\r/' > \"$2\""
            ${TIE_GROFF} ${PROJECT_SOURCE_DIR}/man/${page}.1 ${text}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}.1
    COMMENT "Formatting the manual page ${page}.1 as text"
    VERBATIM)
  list(APPEND tie_man_texts ${text})
endforeach()
add_custom_target(man_texts ALL DEPENDS ${tie_man_texts})

install(TARGETS tieval entry rte RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md
              ${PROJECT_SOURCE_DIR}/platform/raster/font/LICENSE-Terminus.txt
              ${PROJECT_SOURCE_DIR}/platform/raster/font/LICENSE-Spleen.txt
        DESTINATION .)
install(FILES ${tie_man_texts} DESTINATION doc)

# What the .exe files carry from elsewhere, each with its licence, in
# licenses/: libpng and libcsv compiled from Debian's sources, zlib and the
# mingw-w64 and GCC run-time libraries from Debian's cross packages, and the
# header-only Boost.Math and nlohmann-json. libcsv is under the LGPL and is
# linked statically, so its source goes along (the programs' own sources are
# the project's, free to rebuild against a changed libcsv).
set(tie_win_licences
  "${TIE_WINDOWS_SOURCES}/libpng/LICENSE|libpng-LICENSE.txt"
  "${TIE_WINDOWS_SOURCES}/libcsv/COPYING.LESSER|libcsv-COPYING.LESSER.txt"
  "${TIE_WINDOWS_SOURCES}/libcsv/debian/copyright|libcsv-copyright.txt"
  "/usr/share/doc/libz-mingw-w64-dev/copyright|zlib-copyright.txt"
  "/usr/share/doc/mingw-w64-common/copyright|mingw-w64-runtime-copyright.txt"
  "/usr/share/doc/gcc-mingw-w64-base/copyright|gcc-runtime-copyright.txt"
  "${PROJECT_SOURCE_DIR}/cmake/licenses/BSL-1.0.txt|boost-math-LICENSE_1_0.txt"
  "/usr/share/doc/nlohmann-json3-dev/copyright|nlohmann-json-copyright.txt")
foreach(entry ${tie_win_licences})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 from)
  list(GET parts 1 as)
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "The licence ${from} for the Windows zip is missing (scripts/deps.sh windows, scripts/windows_sources.sh)")
  endif()
  install(FILES "${from}" DESTINATION licenses RENAME "${as}")
endforeach()
install(FILES ${TIE_WINDOWS_SOURCES}/libcsv/libcsv.c ${TIE_WINDOWS_SOURCES}/libcsv/csv.h
        DESTINATION licenses/libcsv-source)
file(GLOB tie_example_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.DAT
                                             ${PROJECT_SOURCE_DIR}/examples/*.csv
                                             ${PROJECT_SOURCE_DIR}/examples/README*.md)
install(FILES ${tie_example_files} DESTINATION examples)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs OPTIONAL FILES_MATCHING PATTERN "*.png" PATTERN "*.md")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tieval)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tieval developers")
set(CPACK_PACKAGE_FILE_NAME tieval-${PROJECT_VERSION}-windows-x64)
# The zip unpacks into one folder of its name; the installer has a folder of its own.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
file(WRITE ${PROJECT_BINARY_DIR}/cpack_generator_options.cmake
     "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_generator_options.cmake)
set(CPACK_STRIP_FILES ON)
# The installer puts the same files into Program Files\tieval (the user may
# choose another folder) and removes them again with its uninstaller.
set(CPACK_NSIS_PACKAGE_NAME "tieval ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "tieval ${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tieval)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer, for the 64-bit programs.
set(CPACK_NSIS_DEFINES "Unicode true\nTarget amd64-unicode")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
