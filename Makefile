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

# Every in-process figure is the median of five repetitions; the window runs
# for ten seconds on a virtual display, then ten more with the readings chart open. The table at the end compares the
# figures with their targets.
bench: build
	@build/default/qvx7-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
		--benchmark_out=build/default/bench.json --benchmark_out_format=json
	@scripts/with-xvfb build/default/qvx7-window-bench 10 build/default/window-bench.json
	@scripts/with-xvfb build/default/qvx7-window-bench 10 build/default/window-chart-bench.json chart
	@scripts/bench-summary build/default/bench.json build/default/window-bench.json build/default/window-chart-bench.json

docs: build
	@cmake --build --preset default --target docs

faceplate: build
	@cmake --build --preset default --target faceplate

clean:
	rm -rf build
