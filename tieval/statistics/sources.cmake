# Thermal endurance statistics: quantiles, group statistics, regression and
# confidence limits.
target_sources(tieval_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/quantiles.cc
  ${CMAKE_CURRENT_LIST_DIR}/group_statistics.cc
  ${CMAKE_CURRENT_LIST_DIR}/regression_analysis.cc
  ${CMAKE_CURRENT_LIST_DIR}/confidence_limits.cc
  ${CMAKE_CURRENT_LIST_DIR}/exact_f995.cc
)

tie_test(statistics_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/quantiles_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/group_statistics_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/regression_analysis_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/confidence_limits_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/exact_f995_test.cc
  LIBS tieval_lib)
