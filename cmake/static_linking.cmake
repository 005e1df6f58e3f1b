# tieval and entry are linked as static position-independent executables:
# libstdc++, libgcc, libpng, libsixel, zlib and the C library go into each
# program, so that start-up maps one file and resolves no symbols (a dynamic
# tieval spent about a third of the run of a small analysis in the dynamic
# loader). Position independence keeps the address randomisation a Debian
# program has. Debian ships every archive needed (libc6-dev, libstdc++-12-dev,
# libpng-dev, libsixel-dev, zlib1g-dev). The tests, fuzzers and benchmarks
# link the same archives into dynamic executables; the sanitizers need
# dynamic programs, so a sanitizer or fuzzing build links as before.
set(tie_static_default ON)
if(TIE_SANITIZE OR TIE_FUZZ)
  set(tie_static_default OFF)
endif()
option(TIE_STATIC "Link tieval and entry statically (static-pie)" ${tie_static_default})

if(TIE_STATIC)
  find_library(TIE_PNG_ARCHIVE NAMES libpng16.a libpng.a REQUIRED)
  find_library(TIE_SIXEL_ARCHIVE NAMES libsixel.a REQUIRED)
  find_library(TIE_Z_ARCHIVE NAMES libz.a REQUIRED)
  set_target_properties(PkgConfig::PNG PROPERTIES
    INTERFACE_LINK_LIBRARIES "${TIE_PNG_ARCHIVE};${TIE_Z_ARCHIVE};m")
  set_target_properties(PkgConfig::SIXEL PROPERTIES
    INTERFACE_LINK_LIBRARIES "${TIE_SIXEL_ARCHIVE};${TIE_PNG_ARCHIVE};${TIE_Z_ARCHIVE};m")
  foreach(program tieval entry)
    target_link_options(${program} PRIVATE -static-pie)
  endforeach()
endif()
