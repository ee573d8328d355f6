# The two commands of the README:
#   make play   installs what is missing, builds, and starts the game on a local backend
#   make test   installs what is missing, builds, and runs every test headless
# and for shipping:
#   make package  builds the Debian packages of the game and the server (in $(BUILD)/)
# and for developers:
#   make mutation-check [MUTATIONS="id ..."]   are the listed faults caught? (see README.md)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build build-asan check-display clean format package mutation-check

play: check-display build
	./scripts/play.sh $(BUILD)

test: build
	./scripts/test.sh $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

# Applies the faults of every mutations.txt one at a time to a scratch copy
# under $(BUILD)/mutation and runs the tests of their area. Not part of `test`.
mutation-check: deps
	./scripts/mutation-check --build $(BUILD) --jobs $(JOBS) $(MUTATIONS)

check-display:
	@./scripts/play.sh --check-display

deps:
	./scripts/install-deps.sh

# Unity builds: a fresh build compiles the Qt and Boost headers a few times
# instead of once per file (about half the time on two cores).
build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON
	cmake --build $(BUILD) -j $(JOBS)

# casesim_VERSION_ARCH.deb and vault-server_VERSION_ARCH.deb, from the normal build folder.
package: build
	cmake --build $(BUILD) --target package

format:
	find client server tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
