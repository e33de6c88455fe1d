# make run   builds the game (Release) and starts it in a window, with a local leaderboard server.
# make test  builds everything and runs every test (window tests under Xvfb, audio on the null driver).
# make web   builds the browser version into build/web/; make serve-web serves it on a loopback port.
# make soak  kills the headless game hundreds of times while it plays and saves (ROUNDS=400).
# make explore  plays SESSIONS (5000) random sessions of the whole interface from SEED (1) on JOBS cores.
# make fuzz  builds the fuzz targets with clang and runs each for FUZZ_SECONDS (60).
# make install / make uninstall   put the game, its desktop entry and icons under $(DESTDIR)$(PREFIX).
BUILD      ?= build
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
WEB_BUILD  ?= $(BUILD)/web-build
WEB_OUT    ?= $(BUILD)/web
WEB_HOST   ?= 127.0.0.1
WEB_PORT   ?= 8080
WEB_TEST   ?= $(BUILD)/web-test
PREFIX     ?= /usr/local
DESTDIR    ?=
# Debian's emscripten finds its JavaScript modules only through NODE_PATH.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
EMSCRIPTEN_TOOLCHAIN ?= /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

ROUNDS       ?= 400
SESSIONS     ?= 5000
SEED         ?= 1
STEPS        ?= 40
FUZZ_BUILD   ?= build/fuzz
FUZZ_SECONDS ?= 60

.PHONY: run test deps build asan test-asan bench soak explore fuzz clean web serve-web test-pg install uninstall

run: build
	tools/run-with-server.sh $(BUILD)/bin $(ARGS)

test: build web $(WEB_TEST)/node_modules/.package-lock.json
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

web: deps
	@$(EMSCRIPTEN_ENV) cmake -S web -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
		-DCMAKE_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN) -DZELLORY_WEB_OUT=$(abspath $(WEB_OUT)) >/dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@python3 web/tools/download_size.py $(WEB_OUT)

# The browser test's npm packages, exactly as locked; npm's cache serves them when offline.
$(WEB_TEST)/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json
	@mkdir -p $(WEB_TEST)
	@cp tests/web/package.json tests/web/package-lock.json $(WEB_TEST)/
	@cd $(WEB_TEST) && npm ci --prefer-offline --no-audit --no-fund --loglevel=error

serve-web: web
	@python3 web/tools/serve.py $(WEB_OUT) --host $(WEB_HOST) --port $(WEB_PORT)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes exactly what install puts there: the install rules are staged once to list the files.
uninstall:
	@stage=$$(mktemp -d) && DESTDIR=$$stage cmake --install $(BUILD) --prefix "$(PREFIX)" >/dev/null && \
	(cd "$$stage" && find . -type f -o -type l) | sed 's|^\./|/|' | while read -r file; do \
		rm -fv "$(DESTDIR)$$file"; done; rm -rf "$$stage"

bench: build
	$(BUILD)/bin/zellory_bench
	ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/bin/zellory_draw_bench
	tools/with-postgres.sh bench/server-bench.sh $(BUILD)

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DZELLORY_FUZZ=ON -DZELLORY_WINDOW=OFF -DZELLORY_WERROR=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_saved_games fuzz_driver_line fuzz_leaderboard_answer \
		fuzz_game_record
	python3 fuzz/large_seeds.py $(FUZZ_BUILD)/corpus
	# Inputs up to the sizes the game takes (a saved file of 4 MiB, an answer of 256 KB, script lines
	# well past the longest the driver runs), long ones from the start (-len_control=0).
	$(FUZZ_BUILD)/bin/fuzz_saved_games -max_total_time=$(FUZZ_SECONDS) -max_len=4194304 -len_control=0 -rss_limit_mb=4096 \
		-artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/saved_games fuzz/corpus/saved_games
	$(FUZZ_BUILD)/bin/fuzz_driver_line -max_total_time=$(FUZZ_SECONDS) -max_len=1048576 -len_control=0 -rss_limit_mb=4096 \
		-artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/driver_line fuzz/corpus/driver_line
	$(FUZZ_BUILD)/bin/fuzz_leaderboard_answer -max_total_time=$(FUZZ_SECONDS) -max_len=262144 -len_control=0 \
		-artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/leaderboard_answer fuzz/corpus/leaderboard_answer
	# Records up to past the 64 KiB limit.
	mkdir -p $(FUZZ_BUILD)/corpus/game_record
	$(FUZZ_BUILD)/bin/fuzz_game_record -max_total_time=$(FUZZ_SECONDS) -max_len=70000 -rss_limit_mb=4096 \
		-artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/game_record fuzz/corpus/game_record

soak: build
	cd $(BUILD) && ZELLORY_TEST=1 ZELLORY_CRASH_ROUNDS=$(ROUNDS) bin/app_tests --gtest_filter='CrashSafety*'

# Each core plays its share of the seeds; every failure is printed with its seed and steps.
explore: build
	@per=$$(( ($(SESSIONS) + $(JOBS) - 1) / $(JOBS) )); pids=; \
	for k in $$(seq 0 $$(( $(JOBS) - 1 ))); do \
		first=$$(( $(SEED) + k * per )); left=$$(( $(SESSIONS) - k * per )); n=$$(( left < per ? left : per )); \
		if [ $$n -gt 0 ]; then $(BUILD)/bin/zellory --headless --explore $$n --seed $$first --steps $(STEPS) & pids="$$pids $$!"; fi; \
	done; fail=0; for pid in $$pids; do wait $$pid || fail=1; done; exit $$fail

clean:
	rm -rf $(BUILD)
