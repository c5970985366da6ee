# Two commands do all the set-up on a fresh Debian 12 machine:
#   make run   build and start the game
#   make test  build and pass every test
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test install package clean

deps:
	@scripts/ensure-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@exec $(BUILD)/gulpo

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitizers test-fuzz

# Installs under CMAKE_INSTALL_PREFIX (default /usr/local; PREFIX=... to change).
install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package in build/: gulpo_<version>_<arch>.deb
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
