# make run   - build and run the planner in the current directory
# make test  - build with AddressSanitizer + UndefinedBehaviorSanitizer and run every test
# make bench - build and run the benchmarks, then bench/idle_cpu.sh (idle CPU, start times)
# make fuzz  - build the plan-file and configuration-file fuzzers with clang and run each
#             FUZZ_SECONDS (default 60)
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: all run install-run test bench fuzz deps format build build-test clean

all: build

deps:
	@bash scripts/ensure-deps

build: deps
	cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPLANNER_TESTS=OFF >/dev/null
	cmake --build build -j $(JOBS)

run: build
	./build/bin/planner

# Runs the set-up program (the colour and printer set-up).
install-run: build
	./build/bin/install

build-test: deps
	cmake -S . -B build-test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DPLANNER_SANITIZE=ON \
	  -DPLANNER_TESTS=ON >/dev/null
	cmake --build build-test -j $(JOBS)

test: build-test build
	@bash scripts/run-tests build-test -j $(JOBS)

bench: deps
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPLANNER_TESTS=OFF \
	  -DPLANNER_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bin/bench_*; do echo "== $$b"; $$b; done
	@echo "== bench/idle_cpu.sh"; bash bench/idle_cpu.sh

FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DPLANNER_TESTS=OFF -DPLANNER_FUZZ=ON >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target plan_file_fuzz config_file_fuzz
	mkdir -p build-fuzz/corpus build-fuzz/config-corpus
	./build-fuzz/bin/plan_file_fuzz -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus
	./build-fuzz/bin/config_file_fuzz -max_total_time=$(FUZZ_SECONDS) build-fuzz/config-corpus

format:
	git ls-files --cached --others --exclude-standard '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-test build-bench build-fuzz
