# Quick start:  make run   |   make test
# Both install whatever Debian packages are missing, then build with CMake.

BUILD       ?= build
ASAN_BUILD  ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD  ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN   := -G Ninja
# ccache, when installed, keeps compiled files across builds and clones: paths
# are taken relative to the checkout, so another clone of the same sources
# finds them too.
CCACHE      := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
CMAKE_GEN   += -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
endif

.PHONY: all deps deps-fuzz build build-asan build-bench build-fuzz test test-plain test-asan run bench fuzz \
        format check-format clean

all: build

deps:
	@tools/install-deps.sh

# clang and its libFuzzer runtime: only for `make fuzz`.
deps-fuzz:
	@tools/install-deps.sh fuzz

# The program and its tests, optimised.
build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DSEMITEST_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DSEMITEST_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSEMITEST_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

build-bench: deps
	@cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DSEMITEST_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)

# The fuzz targets for libFuzzer, under AddressSanitizer and UndefinedBehaviorSanitizer.
build-fuzz: deps-fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSEMITEST_FUZZ=ON -DSEMITEST_SANITIZE=ON -DSEMITEST_BUILD_GUI=OFF -DSEMITEST_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

test-plain: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j $(JOBS)

test-asan: build-asan
	@cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure --timeout 600 -j $(JOBS)

test: test-plain test-asan

run: build
	@tools/run.sh $(BUILD)

bench: build-bench
	@tools/bench.sh $(BENCH_BUILD)

# Each fuzz target for FUZZ_SECONDS (`make test` only replays the checked-in corpus).
fuzz: build-fuzz
	@tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

format:
	@find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

# Lists the files clang-format would change, and fails when there are any.
check-format:
	@tools/check-format.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
