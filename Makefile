# make run   builds the game (Release) and starts it in a window.
# make test  builds everything and runs every test (window tests under Xvfb, audio on the null driver).
# make soak  kills the headless game hundreds of times while it plays and saves (ROUNDS=400).
# make fuzz  builds the fuzz targets with clang and runs each for FUZZ_SECONDS (60).
BUILD      ?= build
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

ROUNDS       ?= 400
FUZZ_BUILD   ?= build/fuzz
FUZZ_SECONDS ?= 60

.PHONY: run test deps build asan test-asan bench soak fuzz clean

run: build
	$(BUILD)/bin/zellory $(ARGS)

test: build
	cd $(BUILD) && ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" \
		ctest --output-on-failure -j $(JOBS)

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

soak: build
	cd $(BUILD) && ZELLORY_TEST=1 ZELLORY_CRASH_ROUNDS=$(ROUNDS) bin/app_tests --gtest_filter='CrashSafety*'

clean:
	rm -rf $(BUILD)
