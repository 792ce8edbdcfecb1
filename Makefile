# Scrollbound: every target installs what is missing, configures and builds.
JOBS ?= $(shell nproc)
ARGS ?=
# One libFuzzer program per tests/fuzz/*.cc file.
FUZZ_TARGETS = $(patsubst tests/fuzz/%.cc,fuzz_%,$(wildcard tests/fuzz/*.cc))

.PHONY: deps play test bench fuzz format clean

deps:
	@./tools/install-deps.sh

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target scrollbound
	./build/release/scrollbound $(ARGS)

test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --test-dir build/asan -j $(JOBS) --output-on-failure --timeout 300

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@set -e; for b in build/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

fuzz:
	@./tools/install-deps.sh --fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	python3 tools/fuzz/make_corpus.py build/fuzz/corpus

format:
	find src tests bench tools -name '*.h' -o -name '*.cpp' -o -name '*.cc' | xargs clang-format -i

clean:
	rm -rf build
