# Destructive-test reduction: group statistics and the linearity check, the
# property-versus-time plot, and the reduction with its selection dialogue.
target_sources(tieval_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ageing_order.cc
  ${CMAKE_CURRENT_LIST_DIR}/property_group_summary.cc
  ${CMAKE_CURRENT_LIST_DIR}/selection_regression.cc
  ${CMAKE_CURRENT_LIST_DIR}/property_plot.cc
  ${CMAKE_CURRENT_LIST_DIR}/destructive_reduction.cc
)

tie_test(destructive_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/property_group_summary_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/selection_regression_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/property_plot_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/destructive_reduction_test.cc
  LIBS tieval_lib)
target_compile_definitions(destructive_test PRIVATE TESTDATA="${CMAKE_CURRENT_LIST_DIR}/testdata")
