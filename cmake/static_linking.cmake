# The programs are linked as static position-independent executables: the
# C++ and C run-time libraries, libpng, zlib and whatever else they
# use go into each program, so that start-up maps one file and resolves no
# symbols (a dynamic tieval spent most of the run of a small analysis in the
# dynamic loader). Position independence keeps the address randomisation a
# Debian program has. Debian ships every archive needed (libc6-dev,
# libstdc++-12-dev, libpng-dev, zlib1g-dev, libcsv-dev; libsixel-dev for the
# tests).
#
# Included before the subdirectories: every library found after this point
# is found as its static archive (a library Debian ships no archive of must
# be added here with a reason). The tests, fuzzers and benchmarks link the
# same archives into dynamic executables. The sanitizers need dynamic
# programs, so a sanitizer or fuzzing build links as before.
if(TIE_STATIC AND NOT TIE_SANITIZE AND NOT TIE_FUZZ)
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
  find_library(TIE_PNG_ARCHIVE NAMES png16 png REQUIRED)
  find_library(TIE_Z_ARCHIVE NAMES z REQUIRED)
  set_target_properties(PkgConfig::PNG PROPERTIES
    INTERFACE_LINK_LIBRARIES "${TIE_PNG_ARCHIVE};${TIE_Z_ARCHIVE};m")
  if(TARGET PkgConfig::SIXEL)
    find_library(TIE_SIXEL_ARCHIVE NAMES sixel REQUIRED)
    set_target_properties(PkgConfig::SIXEL PROPERTIES
      INTERFACE_LINK_LIBRARIES "${TIE_SIXEL_ARCHIVE};${TIE_PNG_ARCHIVE};${TIE_Z_ARCHIVE};m")
  endif()
  # cairo brings what pkg-config lists for a static link (pixman, fontconfig,
  # FreeType, expat, glib, the X libraries of its other back ends, ...),
  # which the linker takes as archives.
  if(TIE_PRINT_FIGURES)
    set_target_properties(PkgConfig::CAIRO PROPERTIES INTERFACE_LINK_LIBRARIES "${CAIRO_STATIC_LDFLAGS}")
  endif()

  # A static-pie program relocates itself before main: every pointer in its
  # data (vtables, the tables of the libraries) is moved by the address it
  # was loaded at. The relocations are packed (a bitmap of the places
  # instead of 24 bytes each), as glibc 2.36 and binutils 2.38 can: 8400 of
  # them in tieval, 200 KB of table read and half the instructions of
  # `tieval --version` before. The address randomisation stays.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" TIE_LINKER_PACKS_RELOCATIONS)
  if(TIE_LINKER_PACKS_RELOCATIONS)
    set(TIE_PACKED_RELOCATIONS "-Wl,-z,pack-relative-relocs")
  endif()

  # Once every program exists.
  function(tie_link_programs_statically)
    foreach(program tieval entry rte)
      if(TARGET ${program})
        target_link_options(${program} PRIVATE -static-pie ${TIE_PACKED_RELOCATIONS})
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER CALL tie_link_programs_statically)
endif()
