# Thin wrapper over the CMake presets; every target makes sure the Debian
# packages are present first.

.PHONY: deps build run test test-sanitize fuzz bench docs faceplate clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	@build/default/qvx7-sim

test: build
	@ctest --preset default

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

# Each fuzzer runs FUZZ_SECONDS (60 by default).
fuzz: deps
	@scripts/run-fuzzers

bench: build
	@build/default/qvx7-bench
	@scripts/with-xvfb build/default/qvx7-window-bench

docs: build
	@cmake --build --preset default --target docs

faceplate: build
	@cmake --build --preset default --target faceplate

clean:
	rm -rf build
