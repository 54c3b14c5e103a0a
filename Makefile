# The two commands of the README: `make run` and `make test`. Each installs what is missing,
# configures, builds, then runs the program or the tests.
.PHONY: deps configure build run test asan tsan slow fuzz bench instructions format clean

JOBS ?= 2

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset dev >/dev/null

build: configure
	@cmake --build --preset dev -j $(JOBS)

run: build
	@bash scripts/run-demo.sh

test: build
	@ctest --preset dev -j $(JOBS)

# AddressSanitizer + UBSan over the tests labelled sanitize: the model and its loaders, the sync
# layer and the reports.
asan: deps
	@cmake --workflow --preset asan

# ThreadSanitizer over the threaded code.
tsan: deps
	@cmake --workflow --preset tsan

# Stress runs kept out of the default test run.
slow: build
	@ctest --preset slow

# Fuzz the code that meets outside input (loaders, server answers, session texts, mail replies)
# for FUZZ_SECONDS each (libFuzzer, clang).
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake --preset asan >/dev/null && cmake --build --preset asan -j $(JOBS)
	@bash scripts/run-fuzzers.sh build/asan $(FUZZ_SECONDS)

# Google Benchmark programs in Release; prints one table.
bench: deps
	@cmake --preset release >/dev/null && cmake --build --preset release -j $(JOBS)
	@bash scripts/run-benchmarks.sh build/release

instructions: deps
	@cmake --preset release >/dev/null && cmake --build --preset release -j $(JOBS)
	@bash scripts/count-instructions.sh build/release

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
