# Entry points. `make run` builds Quillbee and its content and starts it;
# `make test` builds and runs every test.
BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)

.PHONY: deps configure build run test test-sanitize fuzz bench cradlet clean

deps:
	@scripts/install-deps.sh

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what is started: qlb and the content it reads (run-qlb depends on both).
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target run-qlb

# Tests under Xvfb (label gui) run one at a time. On a loaded machine an X
# server now and then fails to start or to load its keymap, so those tests,
# and only those, must pass once in two tries; every other test must pass at
# its first run.
CTEST = ctest --output-on-failure -j $(JOBS)
CTEST_GUI = $(CTEST) -L '^gui$$' --repeat until-pass:2

test: build
	cd $(BUILD) && $(CTEST) -LE '^gui$$' && $(CTEST_GUI)

test-sanitize: deps
	@[ -f $(BUILD_SAN)/build.ninja ] || cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQLB_SANITIZE=ON -DQLB_BENCH=OFF
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && $(CTEST) -LE '^(nosan|gui)$$' && $(CTEST_GUI) -LE nosan

fuzz: deps
	@[ -f $(BUILD_FUZZ)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLB_FUZZ=ON -DQLB_BENCH=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzzers

cradlet: configure
	cmake --build $(BUILD) -j $(JOBS) --target run-cradlet

bench: build
	cmake --build $(BUILD) --target run-benchmarks

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
