# The terminal front end, its key decoding, and their tests. The pty tests run
# terminal_demo on a pseudo-terminal of their own.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/terminal_frontend.cc
  ${CMAKE_CURRENT_LIST_DIR}/terminal_keys.cc
)

add_executable(terminal_demo ${CMAKE_CURRENT_LIST_DIR}/terminal_demo.cc)
target_link_libraries(terminal_demo PRIVATE platform)

tie_test(terminal_test
  SOURCES terminal_keys_test.cc terminal_render_test.cc terminal_pty_test.cc
  LIBS platform util)
add_dependencies(terminal_test terminal_demo)
target_compile_definitions(terminal_test PRIVATE
  TERMINAL_DEMO="$<TARGET_FILE:terminal_demo>")
