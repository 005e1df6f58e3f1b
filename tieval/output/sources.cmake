target_sources(tieval_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/endurance_graph.cc
  ${CMAKE_CURRENT_LIST_DIR}/result_report.cc
  ${CMAKE_CURRENT_LIST_DIR}/rte_data_output.cc
)
tie_test(output_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/endurance_graph_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/result_report_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/rte_data_output_test.cc
  LIBS tieval_lib)
