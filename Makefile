# Thin wrapper over the CMake presets; every target makes sure the Debian
# packages are present first.

.PHONY: deps build run test test-sanitize fuzz bench docs clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	@if [ -x build/default/qvx7-sim ]; then build/default/qvx7-sim; \
	else echo "qvx7-sim: the window is not built yet; qvx7-run runs the instrument without one."; fi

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
	@if [ -x build/default/qvx7-bench ]; then build/default/qvx7-bench; \
	else echo "qvx7-bench: no benchmarks are built yet."; fi

docs: build
	@cmake --build --preset default --target docs

clean:
	rm -rf build
