# The benchmarks (Google Benchmark), each beside the code it measures. They
# are not tests: nothing here is registered with ctest. make bench builds them
# in Release and runs them; bench/measure.sh times the real program.
find_package(benchmark REQUIRED)

set(TIE_BENCH_DIR ${PROJECT_BINARY_DIR}/bench)
add_custom_target(benchmarks)

# Adds a benchmark executable from the listed sources, linked to the listed
# libraries, built into TIE_BENCH_DIR.
function(tie_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TIE_BENCH_DIR})
  add_dependencies(benchmarks ${name})
endfunction()

tie_bench(analysis_bench
  SOURCES tieval/statistics/analysis_bench.cc
  LIBS tieval_lib)
tie_bench(endurance_graph_bench
  SOURCES tieval/output/endurance_graph_bench.cc
  LIBS tieval_lib)
tie_bench(graphics_bench
  SOURCES platform/graphics_bench.cc
  LIBS platform)
