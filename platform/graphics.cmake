# The graphics layer: framebuffer and drawing, the bitmap font of text in
# graphics mode, frame composition and PNG output.

# The glyphs are converted from Debian's console fonts: Terminus Font from
# console-setup-linux and Spleen 5x8 (for the 8x8 cell) from fonts-spleen.
set(TIE_CONSOLEFONTS /usr/share/consolefonts)
find_file(TIE_TERMINUS16 Lat15-Terminus16.psf.gz PATHS ${TIE_CONSOLEFONTS} NO_DEFAULT_PATH)
find_file(TIE_TERMINUS14 Lat15-Terminus14.psf.gz PATHS ${TIE_CONSOLEFONTS} NO_DEFAULT_PATH)
find_file(TIE_SPLEEN8 spleen-5x8.psfu.gz PATHS ${TIE_CONSOLEFONTS} NO_DEFAULT_PATH)
if(NOT TIE_TERMINUS16 OR NOT TIE_TERMINUS14 OR NOT TIE_SPLEEN8)
  message(FATAL_ERROR "The console fonts are missing: install the Debian packages "
                      "console-setup-linux and fonts-spleen (scripts/deps.sh)")
endif()
set(tie_glyph_fonts ${TIE_TERMINUS16} ${TIE_TERMINUS14} ${TIE_SPLEEN8})

set(tie_glyphs_cc ${CMAKE_CURRENT_BINARY_DIR}/font_glyphs.cc)
add_custom_command(
  OUTPUT ${tie_glyphs_cc}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/font/make_glyphs.py
          ${tie_glyphs_cc} ${tie_glyph_fonts}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/font/make_glyphs.py ${tie_glyph_fonts}
  COMMENT "Converting the console fonts to glyph tables"
  VERBATIM)

target_sources(platform PRIVATE font.cc frame.cc png.cc ${tie_glyphs_cc})
target_link_libraries(platform PUBLIC PkgConfig::PNG)

tie_test(graphics_test
  SOURCES graphics_test.cc frame_test.cc png_test.cc
  LIBS platform)
