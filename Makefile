# Two commands do all the set-up on a fresh Debian 12 machine:
#   make run   build and start the game
#   make test  build and pass every test
BUILD ?= build
JOBS ?= $(shell nproc)
# More options for the builds' cmake, e.g. CMAKE_OPTIONS=-DGULPO_WERROR=ON.
CMAKE_OPTIONS ?=

# The Debian packages `make deps` sees to: what building and running need, and
# for the testing targets also what the tests, fuzzers and benchmarks add.
# DEPS=build or DEPS=test chooses by hand.
TEST_GOALS := test test-sanitizers test-fuzz fuzz soak bench
DEPS ?= $(if $(filter $(TEST_GOALS),$(MAKECMDGOALS)),test,build)
# The tests and benchmarks are configured when their packages are there.
WITH_TESTS = $(if $(filter test,$(DEPS)),ON,$(shell scripts/ensure-deps.sh test --check && echo ON || echo OFF))

.PHONY: deps configure build run test install uninstall package clean

deps:
	@scripts/ensure-deps.sh $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGULPO_BUILD_TESTS=$(WITH_TESTS) -DGULPO_BUILD_BENCH=$(WITH_TESTS) $(CMAKE_OPTIONS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@exec $(BUILD)/gulpo

# Every build of `make test` treats warnings as errors. The sanitizer build
# and its tests run beside the fuzzers, leaving a core to each fuzzer for its
# 40 s; each part's output shows when it is done.
test: CMAKE_OPTIONS += -DGULPO_WERROR=ON
# A test without a time limit of its own gets 300 s, so that a hang fails.
test: build
	@cd $(BUILD) && ctest --output-on-failure --timeout 300 -j $(JOBS)
	@echo "The tests under the sanitizers and the fuzzers for 40 s each, side by side..."
	@$(MAKE) --no-print-directory -j2 --output-sync=target test-sanitizers test-fuzz \
	  CMAKE_OPTIONS="$(CMAKE_OPTIONS)" SANITIZED_JOBS=$(shell echo $$(( $(JOBS) > 3 ? $(JOBS) - 2 : 1 )))

# Installs, stripped, under /usr/local: the game in /usr/local/games, which is on
# Debian's default path. PREFIX=... installs elsewhere, DESTDIR=... stages the
# files under a folder. `make uninstall` (with the same DESTDIR) removes what
# the last install put down, as $(BUILD)/install_manifest.txt lists it.
install: build
	@cmake --install $(BUILD) --strip $(if $(PREFIX),--prefix $(PREFIX))

uninstall:
	@cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P cmake/Uninstall.cmake

# A Debian package in build/: gulpo_<version>_<arch>.deb, the game in /usr/games
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)

# Reliability: the tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# the fuzzers for a bounded time (FUZZ_SECONDS each), and the long soak.
.PHONY: test-sanitizers test-fuzz fuzz soak
FUZZ_SECONDS ?= 600
SANITIZED_JOBS ?= $(JOBS)
SOAK_GAMES ?= 20000
SOAK_SEED ?= $(shell date +%s)

test-sanitizers: deps
	@tests/sanitizers/run_sanitized_tests.sh build-asan $(SANITIZED_JOBS) $(CMAKE_OPTIONS)

test-fuzz: deps
	@fuzz/run_fuzzers.sh build-fuzz 40 1 $(CMAKE_OPTIONS)

fuzz: deps
	@fuzz/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS) 0 $(CMAKE_OPTIONS)

soak: build
	@$(BUILD)/tests/soak/gulpo_soak --games $(SOAK_GAMES) --seed $(SOAK_SEED) --jobs $(JOBS)

# Performance: builds and runs every benchmark and prints one table (a few
# minutes). GULPO_BENCH_SECONDS sets each real-time loop run (default 20 s);
# the README's figures are from GULPO_BENCH_SECONDS=60.
.PHONY: bench
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bench-build
	@/usr/bin/python3 -B bench/run_bench.py $(BUILD)
