# The Windows zip (and the installer, made with Debian's nsis): the three
# programs at the top, beside them the README, the
# licences (the programs' and those of the two fonts whose glyphs they
# carry), the manual pages as plain text in doc/ and the examples in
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
              ${PROJECT_SOURCE_DIR}/platform/font/LICENSE-Terminus.txt
              ${PROJECT_SOURCE_DIR}/platform/font/LICENSE-Spleen.txt
        DESTINATION .)
install(FILES ${tie_man_texts} DESTINATION doc)
file(GLOB tie_example_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.DAT
                                             ${PROJECT_SOURCE_DIR}/examples/*.csv
                                             ${PROJECT_SOURCE_DIR}/examples/README*.md)
install(FILES ${tie_example_files} DESTINATION examples)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs OPTIONAL FILES_MATCHING PATTERN "*.png")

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
