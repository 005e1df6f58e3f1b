# make run: build, then start tieval.  make test: build, then run every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build quiet-build run test test-sanitize test-tsan entry clean fuzz

all: build

deps:
	@bash scripts/deps.sh

# The benchmarks are built (not run) with everything else, so that they keep compiling.
configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIE_BENCH=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The build of make run and make entry keeps its output in $(BUILD)/build.log
# and shows it only when the build fails, so that the program starts on a
# clean screen.
quiet-build: configure
	@echo "Building (the output goes to $(BUILD)/build.log) ..."
	@cmake --build $(BUILD) -j $(JOBS) > $(BUILD)/build.log 2>&1 || { cat $(BUILD)/build.log; exit 1; }

run: quiet-build
	@cd examples && $(abspath $(BUILD))/tieval/tieval

entry: quiet-build
	@$(BUILD)/entry/entry

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer;
# tests/lsan_suppressions.txt names the leaks of the libraries, not of this code.
test-sanitize: deps
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTIE_SANITIZE=ON -DTIE_BENCH=ON \
	  $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS="suppressions=$(abspath tests/lsan_suppressions.txt) print_suppressions=0" \
	  ctest --output-on-failure -j $(JOBS)

# The whole test suite under ThreadSanitizer, for the exports that are written
# on threads of their own (and the programs' runs that write them): a
# dynamically linked build in build-tsan, as the sanitizers need.
# tests/tsan_suppressions.txt names what ThreadSanitizer reports of the
# libraries, not of this code; a run that Ctrl-C ends at once leaves its
# threads unjoined by design, which is no thread leak.
test-tsan: deps
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIE_STATIC=OFF \
	  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
	  $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-tsan -j $(JOBS)
	@cd build-tsan && TSAN_OPTIONS="halt_on_error=1 report_thread_leaks=0 suppressions=$(abspath tests/tsan_suppressions.txt)" \
	  ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets (fuzz/), built with clang into build-fuzz and run
# FUZZ_SECONDS each, all at once, on copies of their seed corpora.
FUZZ_SECONDS ?= 60

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIE_FUZZ=ON \
	  $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz --target fuzzers -j $(JOBS)
	@bash fuzz/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)

# The Debian package: a Release build of what it holds (the three programs and
# their manual pages, not the tests) in build-deb, then cpack; the .deb is left
# in build-deb/. It needs neither GoogleTest nor Python. Unlike the build from
# source, the package's programs use Debian's shared libraries, as Debian
# asks of its packages (no embedded copies of zlib, libpng, FreeType, expat),
# so that security updates of those libraries reach them; and they are
# hardened as Debian's own programs are (fortified functions, full RELRO).
.PHONY: deb
deb: deps
	@cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	  -DBUILD_TESTING=OFF -DTIE_BENCH=OFF -DTIE_STATIC=OFF \
	  "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2" "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro,-z,now" \
	  $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-deb -j $(JOBS) --target tieval entry rte man_pages package_changelog
	@cd build-deb && cpack -G DEB

# The benchmarks (Google Benchmark, *_bench.cc beside the code they measure,
# the whole-run ones in bench/): a Release build in build-bench, then every
# benchmark it built in turn, as CMake lists them in bench/benchmarks.txt;
# BENCH_ARGS go to each (e.g. BENCH_ARGS=--benchmark_filter=Graph). make
# measure times the real tieval of that build on the largest files
# (bench/measure.py).
BENCH_BUILD ?= build-bench
BENCH_ARGS ?=
.PHONY: bench bench-build measure
bench-build: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTIE_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks tieval entry

bench: bench-build
	@test -s $(BENCH_BUILD)/bench/benchmarks.txt || { echo "No benchmarks listed"; exit 1; }
	@for b in $$(cat $(BENCH_BUILD)/bench/benchmarks.txt); do \
	  $(BENCH_BUILD)/bench/$$b $(BENCH_ARGS) || exit 1; done

measure: bench-build
	@python3 bench/measure.py --tieval $(BENCH_BUILD)/tieval/tieval --floor $(BENCH_BUILD)/bench/floor \
	  --entry $(BENCH_BUILD)/entry/entry

# The Windows programs, cross-compiled with mingw-w64 into build-win (static:
# no DLL beside the .exe; libcsv, libpng and cairo with pixman and FreeType
# compiled from Debian's source packages, which scripts/windows_sources.sh
# fetches; scripts/windows_libraries.sh builds them but libcsv once and keeps
# them), then the zip and the installer beside them
# (build-win/tieval-VERSION-windows-x64.zip and .exe). The print figures are
# on, also in a build folder configured before the build had cairo.
# make test-windows runs that build's tests under Wine: the unit tests, the
# stream end-to-end tests, the console, the zip and the installer, and the
# recorded analyses.
WIN_BUILD ?= build-win
.PHONY: windows windows-build test-windows
windows-build:
	@bash scripts/deps.sh windows
	@bash scripts/windows_sources.sh $(WIN_BUILD)/_deps
	@bash scripts/windows_libraries.sh $(WIN_BUILD)/_deps $(JOBS)
	@cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DTIE_PRINT_FIGURES=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS)

windows: windows-build
	@cd $(WIN_BUILD) && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null && \
	  ls $(abspath $(WIN_BUILD))/tieval-*-windows-x64.*

# Once in many runs under load a test under Wine has failed where its rerun
# passed; a failed test is run once more (and so shown in the output).
test-windows: windows-build
	@cd $(WIN_BUILD) && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2
