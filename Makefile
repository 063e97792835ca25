# Entry points. `make run` builds everything (code and content) and starts
# Quillbee; `make test` builds and runs every test.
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

run: build
	cmake --build $(BUILD) --target run-qlb

# Tests under Xvfb (label gui) run one at a time. On a loaded machine an X
# server now and then fails to start or to load its keymap, so a test must
# pass once in two tries.
CTEST = ctest --output-on-failure -j $(JOBS) --repeat until-pass:2

test: build
	cd $(BUILD) && $(CTEST)

test-sanitize: deps
	@[ -f $(BUILD_SAN)/build.ninja ] || cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQLB_SANITIZE=ON -DQLB_BENCH=OFF
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && $(CTEST) -LE nosan

fuzz: deps
	@[ -f $(BUILD_FUZZ)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLB_FUZZ=ON -DQLB_BENCH=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzzers

cradlet: build
	cmake --build $(BUILD) --target run-cradlet

bench: build
	cmake --build $(BUILD) --target run-benchmarks

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
