# Two commands do all the set-up on a fresh Debian 12 machine:
#   make run   build and start the game
#   make test  build and pass every test
BUILD ?= build
JOBS ?= $(shell nproc)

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
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGULPO_BUILD_TESTS=$(WITH_TESTS) -DGULPO_BUILD_BENCH=$(WITH_TESTS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/gulpo ]; then exec $(BUILD)/gulpo; \
	else echo "The game window is not built yet: try build/gulpo-sim with a scenario."; fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitizers test-fuzz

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
SOAK_GAMES ?= 20000
SOAK_SEED ?= $(shell date +%s)

test-sanitizers: deps
	@tests/sanitizers/run_sanitized_tests.sh build-asan $(JOBS)

test-fuzz: deps
	@fuzz/run_fuzzers.sh build-fuzz 40 1

fuzz: deps
	@fuzz/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS) 0

soak: build
	@$(BUILD)/tests/soak/gulpo_soak --games $(SOAK_GAMES) --seed $(SOAK_SEED) --jobs $(JOBS)

# Performance: builds and runs every benchmark and prints one table (a few
# minutes). GULPO_BENCH_SECONDS sets each real-time loop run (default 20 s);
# the README's figures are from GULPO_BENCH_SECONDS=60.
.PHONY: bench
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bench-build
	@/usr/bin/python3 -B bench/run_bench.py $(BUILD)
