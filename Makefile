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
	@if [ -x $(BUILD)/gulpo ]; then exec $(BUILD)/gulpo; \
	else echo "The game window is not built yet: try build/gulpo-sim with a scenario."; fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Installs under CMAKE_INSTALL_PREFIX (default /usr/local; PREFIX=... to change).
install: build
	@cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package in build/: gulpo_<version>_<arch>.deb
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
