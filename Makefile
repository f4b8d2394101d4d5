# make run   - build and run the planner in the current directory
# make test  - build with AddressSanitizer + UndefinedBehaviorSanitizer and run every test
# make bench - build and run the benchmarks, then bench/idle_cpu.sh (idle CPU, start times)
# make soak  - a million random keys through each program under the sanitizers (SOAK_KEYS,
#             SOAK_SEED set the count and the seed; the seed is printed with the figures)
# make fuzz  - build the plan-file, plan-text, configuration-file and key-decoder fuzzers with clang and
#             run each FUZZ_SECONDS (default 60); FUZZERS=key_decoder_fuzz runs just one
# make deb   - build the release programs and the Debian package planner_VERSION_ARCH.deb here
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: all run install-run test bench soak fuzz deps format build build-test deb clean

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

# The package is made from the release tree's install rules; dpkg-shlibdeps (dpkg-dev) works
# out its dependencies.
deb: build
	@command -v dpkg-shlibdeps >/dev/null || { \
	  echo "make deb needs the Debian package dpkg-dev: sudo apt-get install dpkg-dev" >&2; exit 1; }
	rm -rf build/package
	cd build && cpack -B $(CURDIR)/build/package
	rm -f planner_*.deb
	cp build/package/planner_*.deb .

bench: deps
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DPLANNER_TESTS=OFF \
	  -DPLANNER_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bin/bench_*; do echo "== $$b"; $$b; done
	@echo "== bench/idle_cpu.sh"; bash bench/idle_cpu.sh

SOAK_KEYS ?= 1000000
SOAK_SEED ?= $(shell date +%s)
soak: build-test
	@for t in build-test/bin/*_tests; do \
	  SOAK_KEYS=$(SOAK_KEYS) SOAK_SEED=$(SOAK_SEED) $$t --gtest_filter='*Soak.*' \
	    >build-test/soak.log 2>&1; rc=$$?; \
	  grep -E 'soak,|Failure|fault|out of turn|beyond|Expected|Which is' build-test/soak.log; \
	  [ $$rc = 0 ] || { tail -n 30 build-test/soak.log; exit 1; }; \
	done

FUZZ_SECONDS ?= 60
FUZZERS := plan_file_fuzz plan_text_fuzz config_file_fuzz key_decoder_fuzz
fuzz: deps
	cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DPLANNER_TESTS=OFF -DPLANNER_FUZZ=ON >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZERS)
	@for f in $(FUZZERS); do \
	  mkdir -p build-fuzz/corpus/$$f; echo "== $$f ($(FUZZ_SECONDS) s)"; \
	  ./build-fuzz/bin/$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/ build-fuzz/corpus/$$f >build-fuzz/$$f.log 2>&1 \
	    || { tail -n 40 build-fuzz/$$f.log; exit 1; }; \
	  grep -E '^Done|number_of_executed_units|^#[0-9]+ +DONE' build-fuzz/$$f.log; \
	done

format:
	git ls-files --cached --others --exclude-standard '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-test build-bench build-fuzz
