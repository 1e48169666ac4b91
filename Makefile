# make run: install what playing needs, build only the game and start it. make test: install what is
# missing, build, run every test.
# make soak: an hour of play by the bot under the sanitizers, spending coins, checking memory and the saved balance.
# make web: the browser build in build/web; make serve: serve it on 127.0.0.1 (PORT=8000).
# make package: a Debian package of the game in build/package.
PRESET ?= release
BUILD := build/$(PRESET)
ARGS ?=
PORT ?= 8000

.PHONY: deps build run test bench sanitize fuzz soak clean web serve package

deps:
	@scripts/install-deps

build:
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

run:
	@scripts/install-deps --play
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) --target frostshot
	$(BUILD)/frostshot $(ARGS)

test: deps build
	ctest --test-dir $(BUILD) --output-on-failure -j 8
	@scripts/smoke-window $(BUILD)
	@scripts/test-package
	@scripts/test-web

bench: deps build
	@scripts/run-benches $(BUILD)

sanitize: deps
	$(MAKE) test PRESET=sanitize

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target fuzzers
	@scripts/run-fuzzers build/fuzz

# An hour of game time played by the bot through the screens, under the sanitizers; longer or shorter with
# SOAK_ARGS="--hours 100" or SOAK_ARGS="--minutes 20".
soak: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize --target soak frostshot_assets
	build/sanitize/soak $(SOAK_ARGS)

web: deps
	@scripts/build-web

serve: web
	@node scripts/web-server.mjs build/web $(PORT)

package: deps
	@scripts/build-package

clean:
	rm -rf build
