# The Windows zip (and the installer, made with Debian's nsis): the three
# programs at the top, beside them the Windows README, the licence and the
# changelog (text with CR LF line ends, as Windows editors show best), the
# licences of the two fonts whose glyphs the programs carry; in fonts/ the
# DejaVu fonts of the print figures with their licence, in doc/ the manual
# pages and the data export's schema as text, in examples/ the examples, in
# licenses/ the licences of the libraries compiled in. make windows packs them
# (cpack -G ZIP, cpack -G NSIS) as build-win/tieval-VERSION-windows-x64.zip
# and .exe.
find_program(TIE_GROFF groff REQUIRED)
# `from` as the text file `to` in the build, with CR LF line ends; made when
# the build is configured (the installer's licence page needs it then), and
# again when `from` changes.
function(tie_windows_text from to)
  file(READ ${from} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${PROJECT_BINARY_DIR}/${to} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
endfunction()
tie_windows_text(${PROJECT_SOURCE_DIR}/docs/windows/README.txt README.txt)
tie_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
tie_windows_text(${PROJECT_SOURCE_DIR}/CHANGELOG.md CHANGELOG.txt)
tie_windows_text(${PROJECT_SOURCE_DIR}/docs/data-export.md doc/data-export.txt)
set(tie_man_texts "")
foreach(page tieval entry rte)
  set(text ${PROJECT_BINARY_DIR}/doc/${page}.txt)
  # Plain text, CR LF line ends.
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
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
              ${PROJECT_BINARY_DIR}/CHANGELOG.txt
              ${PROJECT_SOURCE_DIR}/platform/raster/font/LICENSE-Terminus.txt
              ${PROJECT_SOURCE_DIR}/platform/raster/font/LICENSE-Spleen.txt
        DESTINATION .)
install(FILES ${PROJECT_BINARY_DIR}/doc/tieval.txt ${PROJECT_BINARY_DIR}/doc/entry.txt
              ${PROJECT_BINARY_DIR}/doc/rte.txt ${PROJECT_BINARY_DIR}/doc/data-export.txt
        DESTINATION doc)

# The DejaVu fonts of the print figures, in the folder fonts beside the
# programs, where they look for them (platform/print/print_cairo.cc): in the
# packages, and in the build beside every program it makes, the tests'
# among them.
set(tie_fonts DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf)
set(tie_font_licence /usr/share/doc/fonts-dejavu-core/copyright)
list(TRANSFORM tie_fonts PREPEND /usr/share/fonts/truetype/dejavu/ OUTPUT_VARIABLE tie_font_files)
foreach(file ${tie_font_files} ${tie_font_licence})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing (Debian package fonts-dejavu-core, scripts/deps.sh)")
  endif()
endforeach()
install(FILES ${tie_font_files} DESTINATION fonts)
install(FILES ${tie_font_licence} DESTINATION fonts RENAME LICENSE-DejaVu.txt)
# The folders of the programs under `directory` and below, into `folders`.
function(tie_program_folders directory folders)
  set(found ${${folders}})
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL EXECUTABLE)
      get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
      if(NOT folder)
        get_target_property(folder ${target} BINARY_DIR)
      endif()
      list(APPEND found ${folder})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    tie_program_folders(${subdirectory} found)
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${folders} ${found} PARENT_SCOPE)
endfunction()
set(tie_program_folders "")
tie_program_folders(${PROJECT_SOURCE_DIR} tie_program_folders)
set(tie_font_copies "")
foreach(folder ${tie_program_folders})
  foreach(font ${tie_fonts})
    add_custom_command(
      OUTPUT ${folder}/fonts/${font}
      COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/dejavu/${font} ${folder}/fonts/${font}
      DEPENDS /usr/share/fonts/truetype/dejavu/${font}
      VERBATIM)
    list(APPEND tie_font_copies ${folder}/fonts/${font})
  endforeach()
endforeach()
add_custom_target(windows_fonts ALL DEPENDS ${tie_font_copies})

# What the .exe files carry from elsewhere, each with its licence, in
# licenses/: libpng, libcsv, cairo, pixman and FreeType compiled from Debian's
# sources, zlib and the mingw-w64 and GCC run-time libraries from Debian's
# cross packages, and the header-only Boost.Math and nlohmann-json. libcsv
# (LGPL) and cairo (LGPL or MPL) are linked statically, so their sources go
# along as compiled, Debian's patches applied (the programs' own sources are
# the project's, free to rebuild against a changed library); for cairo, its
# library's folder src/ and the script that configured and built it.
set(tie_sources ${TIE_WINDOWS_SOURCES})
set(tie_win_licences
  "${tie_sources}/libpng/LICENSE|libpng-LICENSE.txt"
  "${tie_sources}/libcsv/COPYING.LESSER|libcsv-COPYING.LESSER.txt"
  "${tie_sources}/libcsv/debian/copyright|libcsv-copyright.txt"
  "${tie_sources}/cairo/COPYING|cairo-COPYING.txt"
  "${tie_sources}/cairo/COPYING-LGPL-2.1|cairo-COPYING-LGPL-2.1.txt"
  "${tie_sources}/cairo/COPYING-MPL-1.1|cairo-COPYING-MPL-1.1.txt"
  "${tie_sources}/cairo/debian/copyright|cairo-copyright.txt"
  "${tie_sources}/pixman/COPYING|pixman-COPYING.txt"
  "${tie_sources}/freetype/LICENSE.TXT|freetype-LICENSE.txt"
  "${tie_sources}/freetype/docs/FTL.TXT|freetype-FTL.txt"
  "${tie_sources}/freetype/debian/copyright|freetype-copyright.txt"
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
install(FILES ${tie_sources}/libcsv/libcsv.c ${tie_sources}/libcsv/csv.h
        DESTINATION licenses/libcsv-source)
install(DIRECTORY ${tie_sources}/cairo/src DESTINATION licenses/cairo-source)
install(FILES ${tie_sources}/cairo/.ready DESTINATION licenses/cairo-source RENAME VERSION.txt)
install(DIRECTORY ${tie_sources}/cairo/debian/patches DESTINATION licenses/cairo-source/debian)
install(FILES ${PROJECT_SOURCE_DIR}/scripts/windows_libraries.sh DESTINATION licenses/cairo-source)

file(GLOB tie_example_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.DAT
                                             ${PROJECT_SOURCE_DIR}/examples/*.csv
                                             ${PROJECT_SOURCE_DIR}/examples/*.answers.json
                                             ${PROJECT_SOURCE_DIR}/examples/README*.md)
install(FILES ${tie_example_files} DESTINATION examples)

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
# choose another folder) and removes them again with its uninstaller. It
# makes the Start-menu shortcuts of the three programs and of the README,
# the programs starting in the folder tieval of the documents, which it makes
# with a copy of the examples (cmake/windows_installer.nsh); its options page
# offers adding the programs to PATH, its last page showing the README.
set(CPACK_NSIS_PACKAGE_NAME "tieval ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "tieval ${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tieval)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH ON)
# A 64-bit installer, for the 64-bit programs.
set(CPACK_NSIS_DEFINES "Unicode true
Target amd64-unicode
!include '${PROJECT_SOURCE_DIR}/cmake/windows_installer.nsh'")
set(CPACK_NSIS_CREATE_ICONS_EXTRA "!insertmacro TieShortcuts")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "!insertmacro TieDeleteShortcuts")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!insertmacro TieStartFolder")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt)
# CMake's installer script puts the programs' folder on PATH as the folder
# bin below the installation; these programs are at its top.
set(tie_nsis_template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
file(READ ${tie_nsis_template} tie_nsis)
string(REPLACE "Push $INSTDIR\\bin" "Push $INSTDIR" tie_nsis_top "${tie_nsis}")
if(tie_nsis_top STREQUAL tie_nsis)
  message(FATAL_ERROR "${tie_nsis_template} no longer puts $INSTDIR\\bin on PATH: look again")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${tie_nsis_top}")
set(CPACK_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)
include(CPack)
