# The terminal front end, its key decoding, its pixel renderers, and their
# tests. The pty tests run terminal_demo and terminal_graphics_demo on a
# pseudo-terminal of their own.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/terminal_frontend.cc
  ${CMAKE_CURRENT_LIST_DIR}/terminal_graphics.cc
  ${CMAKE_CURRENT_LIST_DIR}/terminal_keys.cc
)
target_link_libraries(platform PRIVATE PkgConfig::SIXEL)

add_executable(terminal_demo ${CMAKE_CURRENT_LIST_DIR}/terminal_demo.cc)
target_link_libraries(terminal_demo PRIVATE platform)

# A plot in a graphics mode between two text screens, to look at the pixel
# renderers in a real terminal: terminal_graphics_demo [vga|ega|ega64|ega200|hercules].
add_executable(terminal_graphics_demo ${CMAKE_CURRENT_LIST_DIR}/terminal_graphics_demo.cc)
target_link_libraries(terminal_graphics_demo PRIVATE platform)

tie_test(terminal_test
  SOURCES terminal_keys_test.cc terminal_render_test.cc terminal_pty_test.cc
          terminal_graphics_test.cc
  LIBS platform util PkgConfig::SIXEL)
add_dependencies(terminal_test terminal_demo terminal_graphics_demo)
target_compile_definitions(terminal_test PRIVATE
  TERMINAL_DEMO="$<TARGET_FILE:terminal_demo>"
  TERMINAL_GRAPHICS_DEMO="$<TARGET_FILE:terminal_graphics_demo>")
