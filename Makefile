# make run   builds the game (Release) and starts it in a window, with a local leaderboard server.
# make test  builds everything and runs every test (window tests under Xvfb, audio on the null driver).
BUILD      ?= build
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: run test test-pg deps build asan test-asan bench clean

run: build
	tools/run-with-server.sh $(BUILD)/bin $(ARGS)

test: build
	cd $(BUILD) && ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" \
		ctest --output-on-failure -j $(JOBS)

# The same, with a throw-away PostgreSQL cluster so the leaderboard server is tested on both engines.
test-pg: build
	tools/with-postgres.sh $(MAKE) --no-print-directory test

deps:
	@tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELLORY_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: asan
	cd $(ASAN_BUILD) && ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" \
		ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bin/zellory_bench
	tools/with-postgres.sh bench/server-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)
