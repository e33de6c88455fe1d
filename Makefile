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

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DZELLORY_FUZZ=ON -DZELLORY_WINDOW=OFF -DZELLORY_WERROR=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_saved_games fuzz_driver_line
	mkdir -p $(FUZZ_BUILD)/corpus/saved_games $(FUZZ_BUILD)/corpus/driver_line
	$(FUZZ_BUILD)/bin/fuzz_saved_games -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -artifact_prefix=$(FUZZ_BUILD)/ \
		$(FUZZ_BUILD)/corpus/saved_games fuzz/corpus/saved_games
	$(FUZZ_BUILD)/bin/fuzz_driver_line -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -artifact_prefix=$(FUZZ_BUILD)/ \
		$(FUZZ_BUILD)/corpus/driver_line fuzz/corpus/driver_line

soak: build
	cd $(BUILD) && ZELLORY_TEST=1 ZELLORY_CRASH_ROUNDS=$(ROUNDS) bin/app_tests --gtest_filter='CrashSafety*'

clean:
	rm -rf $(BUILD)
