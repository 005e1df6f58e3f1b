target_sources(tieval_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ageing_order.cc
  ${CMAKE_CURRENT_LIST_DIR}/destructive_reduction.cc
)
