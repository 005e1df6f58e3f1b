target_sources(tieval_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_data_loading.cc)
tie_test(input_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_data_loading_test.cc
  LIBS tieval_lib)
target_compile_definitions(input_test PRIVATE TESTDATA="${CMAKE_CURRENT_LIST_DIR}/testdata")
