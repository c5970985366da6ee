# Two commands do all the set-up on a fresh Debian 12 machine:
#   make run   build and start the game
#   make test  build and pass every test
# Plain `make` lists every target.
BUILD ?= build
JOBS ?= $(shell nproc)
# Every build treats warnings as errors, the same for every target, so that
# make build, run, check and test share one build folder and never rebuild it
# for a flag. WERROR=OFF where a newer compiler than Debian 12's warns.
WERROR ?= ON
# More options for the builds' cmake, e.g. CMAKE_OPTIONS=-DGULPO_HARDENING=OFF.
CMAKE_OPTIONS ?=
# The sub-makes (cmake --build's among them) keep quiet about their folders.
MAKEFLAGS += --no-print-directory

# The Debian packages `make deps` sees to: what building and running need, and
# for the testing targets also what the tests, fuzzers and benchmarks add.
# DEPS=build or DEPS=test chooses by hand.
TEST_GOALS := deps test test-sanitizers test-fuzz fuzz soak bench check
DEPS ?= $(if $(filter $(TEST_GOALS),$(MAKECMDGOALS)),test,build)
# The tests and benchmarks are configured when their packages are there.
WITH_TESTS = $(if $(filter test,$(DEPS)),ON,$(shell scripts/ensure-deps.sh test --check && echo ON || echo OFF))

# Run as root (to install packages, or for make install) in a checkout that
# an ordinary user owns, the goals run in a sub-make, and afterwards, even
# after a failure, whatever root made in the build folders goes back to that
# owner, so that their own make still works there.
CHECKOUT_OWNER := $(shell stat -c %u:%g .)
ifeq ($(shell id -u):$(GULPO_OWNER_GETS_BUILD),0:)
ifneq ($(firstword $(subst :, ,$(CHECKOUT_OWNER))),0)
HAND_BACK := yes
endif
endif

ifdef HAND_BACK
$(or $(MAKECMDGOALS),help) &:
	@status=0; $(MAKE) --no-print-directory GULPO_OWNER_GETS_BUILD=1 $(MAKECMDGOALS) || status=$$?; \
	for d in $(BUILD) build-asan build-fuzz; do \
	  if [ -e "$$d" ]; then chown -R --from=0:0 $(CHECKOUT_OWNER) "$$d" || status=1; fi; \
	done; exit $$status
else

.PHONY: help deps configure build run test check install uninstall package clean

help:
	@echo "make run        build the game (and gulpo-sim) and start it"
	@echo "make test       build everything and pass every test (also under sanitizers, and the fuzzers)"
	@echo "make check      build and run the unit tests only (under a minute)"
	@echo "make build      build the game, build/gulpo, and the scenario runner, build/gulpo-sim"
	@echo "make deps       install every Debian package the targets need (as root)"
	@echo "make install    install under /usr/local (as root); make uninstall removes it"
	@echo "make package    a Debian package in build/"
	@echo "make bench      measure the frame's costs; make soak: many games at random"
	@echo "make fuzz       the fuzzers for FUZZ_SECONDS each; make clean: remove build/"
	@echo "Missing packages are installed with sudo, which asks for your password."

deps:
	@scripts/ensure-deps.sh $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGULPO_WERROR=$(WERROR) \
	  -DGULPO_BUILD_TESTS=$(WITH_TESTS) -DGULPO_BUILD_BENCH=$(WITH_TESTS) $(CMAKE_OPTIONS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game and gulpo-sim, which checks its recordings: the tests take
# minutes to build.
RUN_TARGETS := gulpo gulpo-sim
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	@exec $(BUILD)/gulpo

# The sanitizer build and its tests run beside the fuzzers, leaving a core to
# each fuzzer for its 40 s; each part's output shows when it is done.
# A test without a time limit of its own gets 300 s, so that a hang fails.
test: build
	@cd $(BUILD) && ctest --output-on-failure --timeout 300 -j $(JOBS)
	@echo "The tests under the sanitizers and the fuzzers for 40 s each, side by side..."
	@$(MAKE) -j2 --output-sync=target test-sanitizers test-fuzz \
	  SANITIZED_JOBS=$(shell echo $$(( $(JOBS) > 3 ? $(JOBS) - 2 : 1 )))

# The fast path: the unit tests only (label unit: no window, package or soak),
# under a minute on 2 cores once built.
check: build
	@cd $(BUILD) && ctest --output-on-failure -L unit -j $(JOBS)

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
	@tests/sanitizers/run_sanitized_tests.sh build-asan $(SANITIZED_JOBS) -DGULPO_WERROR=$(WERROR) $(CMAKE_OPTIONS)

test-fuzz: deps
	@fuzz/run_fuzzers.sh build-fuzz 40 1 -DGULPO_WERROR=$(WERROR) $(CMAKE_OPTIONS)

fuzz: deps
	@fuzz/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS) 0 -DGULPO_WERROR=$(WERROR) $(CMAKE_OPTIONS)

soak: build
	@$(BUILD)/tests/soak/gulpo_soak --games $(SOAK_GAMES) --seed $(SOAK_SEED) --jobs $(JOBS)

# Performance: builds and runs every benchmark and prints one table (a few
# minutes). GULPO_BENCH_SECONDS sets each real-time loop run (default 20 s);
# the figures in docs/performance.md are from GULPO_BENCH_SECONDS=60.
.PHONY: bench
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bench-build
	@/usr/bin/python3 -B bench/run_bench.py $(BUILD)

endif
