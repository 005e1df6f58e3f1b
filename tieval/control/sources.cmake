target_sources(tieval_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/analysis_driver.cc
  ${CMAKE_CURRENT_LIST_DIR}/graphics_mode_probe.cc
  ${CMAKE_CURRENT_LIST_DIR}/answers_file.cc
)
tie_test(control_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/workspace_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/graphics_mode_probe_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/analysis_driver_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/answers_file_test.cc
  LIBS tieval_lib)
target_compile_definitions(control_test PRIVATE TESTDATA="${CMAKE_CURRENT_LIST_DIR}/testdata")
