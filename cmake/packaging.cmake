# Installation and the Debian package.
#
#   cmake --install BUILD --prefix DIR   bin/, share/man/man1/, share/doc/tieval/
#   cd BUILD && cpack                    tieval_VERSION_ARCH.deb (make deb)
include(GNUInstallDirs)

# The maintainer, named here once: the Debian package's Maintainer field and
# the signature of its changelog. The project's role address; a laboratory
# that builds its own package sets its own (cmake -DTIE_PACKAGE_MAINTAINER=...
# or make deb CMAKE_FLAGS=...).
set(TIE_PACKAGE_MAINTAINER "tieval maintainers <maintainers@users.noreply.c-seed-cbbea104.example>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

# The manual pages, compressed as Debian installs them (gzip -9n: no name or
# time stamp inside, so that the same page gives the same file).
find_program(TIE_GZIP gzip REQUIRED)
set(tie_man_pages tieval.1 entry.1 rte.1)
set(tie_man_gz "")
foreach(page ${tie_man_pages})
  set(source ${PROJECT_SOURCE_DIR}/man/${page})
  set(gz ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${TIE_GZIP} ${source} ${gz}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  list(APPEND tie_man_gz ${gz})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${tie_man_gz})

# Each page formats without a warning from man (man-db).
find_program(TIE_MAN man)
if(BUILD_TESTING AND TIE_MAN)
  foreach(page ${tie_man_pages})
    add_test(NAME man_page_${page}
             COMMAND sh -c "w=$(\"$0\" --warnings -l \"$1\" 2>&1 >/dev/null); [ -z \"$w\" ] || { echo \"$w\"; exit 1; }"
                     ${TIE_MAN} ${PROJECT_SOURCE_DIR}/man/${page})
  endforeach()
endif()

install(TARGETS tieval entry rte RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${tie_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The examples and the documentation. The glyphs of text in graphics modes are
# converted from the Terminus and Spleen fonts, so their licences go along.
file(GLOB tie_example_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.DAT
                                            ${PROJECT_SOURCE_DIR}/examples/*.csv
                                            ${PROJECT_SOURCE_DIR}/examples/*.answers.json)
file(GLOB tie_example_notes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/README*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${tie_example_data} ${tie_example_notes}
              ${PROJECT_SOURCE_DIR}/platform/raster/font/LICENSE-Terminus.txt
              ${PROJECT_SOURCE_DIR}/platform/raster/font/LICENSE-Spleen.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The package's copyright file (machine-readable, every bundled piece with its
# licence) and its changelog in the Debian form, compressed as Debian does.
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.Debian.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${TIE_GZIP} ${PROJECT_BINARY_DIR}/changelog
          ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/changelog.Debian.in
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/copyright ${PROJECT_BINARY_DIR}/changelog.gz
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        OPTIONAL FILES_MATCHING PATTERN "*.png" PATTERN "*.md")

# The Debian package. dpkg-shlibdeps (dpkg-dev) finds the libraries the two
# programs need at run time and declares their packages as dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tieval)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tieval developers")
set(CPACK_PACKAGE_CONTACT "${TIE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "thermal endurance of electrical insulating materials (TI, HIC, TC)")
# The description's first line is the summary above; CPack puts it first.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Three interactive console programs for laboratories that age electrical
insulating materials at several temperatures. entry asks for the results of
one ageing test and writes a test data file; tieval reads it, computes the
temperature index TI, the halving interval HIC and the lower 95 % confidence
limit TC with the tests that qualify them, shows and writes the result report,
draws the thermal endurance graph (also written as a PNG picture) and writes
the data a relative thermal endurance calculation needs. Destructive tests
are first reduced to times to end point through a plot and a selection
dialogue per temperature. rte compares the line of a candidate material with
that of a reference material of known assessed thermal endurance and gives
the relative thermal endurance index RTE with its lower confidence limit.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TIE_PRINT_FIGURES)
  # The print figures and the PDF report set their text in the DejaVu fonts.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
