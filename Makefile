# make run   builds the game (Release) and starts it in a window.
# make test  builds everything and runs every test (window tests under Xvfb, audio on the null driver).
BUILD      ?= build
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: run test deps build asan test-asan bench clean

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
	ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/bin/zellory_draw_bench

clean:
	rm -rf $(BUILD)
