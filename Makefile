# Thin wrapper over the CMake presets; every target makes sure the Debian
# packages are present first.

.PHONY: deps build web run test test-sanitize fuzz bench docs faceplate package clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

# The instrument in a web browser: build/web/qvx7-sim.html, one file.
web: deps
	@cmake --preset web >/dev/null
	@cmake --build --preset web

run: build
	@build/default/qvx7-sim

test: build web
	@ctest --preset default

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

# Each fuzzer runs FUZZ_SECONDS (60 by default).
fuzz: deps
	@scripts/run-fuzzers

# Every in-process figure is the median of five repetitions; the window runs
# for ten seconds on a virtual display, then ten more with the readings chart
# open, and the page as long in headless Chromium; callgrind counts the
# instructions of a pass on each kind of screen. The table at the end compares
# the figures with their targets.
bench: build web
	@build/default/qvx7-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
		--benchmark_out=build/default/bench.json --benchmark_out_format=json
	@scripts/with-xvfb build/default/qvx7-window-bench 10 build/default/window-bench.json
	@scripts/with-xvfb build/default/qvx7-window-bench 10 build/default/window-chart-bench.json chart
	@node bench/web_speed.mjs build/web/qvx7-sim.html 10 build/default/web-bench.json
	@scripts/pass-instructions build/default/qvx7-passes build/default/pass-instructions.json
	@scripts/bench-summary build/default/bench.json build/default/window-bench.json \
		build/default/window-chart-bench.json build/default/web-bench.json build/default/pass-instructions.json

docs: build web
	@cmake --build --preset default --target docs
	@node scripts/web-screenshot.mjs build/web/qvx7-sim.html docs/screens/run-mode.png docs/web.png

faceplate: build
	@cmake --build --preset default --target faceplate

# The Debian package: build/default/qvx7-sim_<version>_amd64.deb.
package: build
	@cmake --build --preset default --target package

clean:
	rm -rf build
