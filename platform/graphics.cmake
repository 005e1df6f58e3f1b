# The graphics layer: framebuffer and drawing, the bitmap font of text in
# graphics mode, frame composition and PNG output.

# The glyphs are converted from Debian's console fonts: Terminus Font from
# console-setup-linux, and Spleen 5x8 from fonts-spleen for the 8x8 cell when it
# is installed (otherwise the 8x8 cell is squeezed from Terminus 16).
set(TIE_CONSOLEFONTS /usr/share/consolefonts)
find_file(TIE_TERMINUS16 Lat15-Terminus16.psf.gz PATHS ${TIE_CONSOLEFONTS} NO_DEFAULT_PATH REQUIRED)
find_file(TIE_TERMINUS14 Lat15-Terminus14.psf.gz PATHS ${TIE_CONSOLEFONTS} NO_DEFAULT_PATH REQUIRED)
find_file(TIE_SPLEEN8 spleen-5x8.psfu.gz PATHS ${TIE_CONSOLEFONTS} NO_DEFAULT_PATH)
set(tie_glyph_fonts ${TIE_TERMINUS16} ${TIE_TERMINUS14})
if(TIE_SPLEEN8)
  list(APPEND tie_glyph_fonts ${TIE_SPLEEN8})
else()
  message(WARNING "fonts-spleen is not installed: text in mode 8 uses Terminus 16 squeezed to 8x8")
endif()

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
