#!/usr/bin/env bash
# Runs every benchmark program built in a build folder and prints one table. Builds nothing:
# `make bench` configures and builds the release preset first.
#   scripts/run-benchmarks.sh <build-dir> [extra Google Benchmark flags...]
# e.g. --benchmark_filter=Reload to run a part. Each program's JSON report is kept in
# <build-dir>/bench/results/ and the table in <build-dir>/bench/results/table.md.
# Every benchmark runs three times, interleaved in random order with the others, and the table
# shows the median: on a shared or virtual machine one run alone can be off by several times.
# --benchmark_repetitions=1 among the flags gives a quicker, noisier table.
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 <build-dir> [benchmark flags...]" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)
shift

bench_dir="$build_dir/bench"
mapfile -t programs < <(find "$bench_dir" -maxdepth 1 -type f -name 'bench_*' -perm -u+x \
  2>/dev/null | sort)
if [[ ${#programs[@]} -eq 0 || ! -x "$bench_dir/oxlet-bench-table" ]]; then
  echo "No benchmark programs in $bench_dir: configure with OXLET_BUILD_BENCHMARKS=ON" \
    "(the release preset) and build." >&2
  exit 1
fi

results="$bench_dir/results"
rm -rf "$results"
mkdir -p "$results"

# The programs run offscreen with the locale the tests use; each works in private temporary
# home folders, so the user's own data folder is never touched.
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software LC_ALL=C.UTF-8
export QT_LOGGING_RULES='qt.qpa.*=false'

reports=()
for program in "${programs[@]}"; do
  name=$(basename "$program")
  echo "== $name" >&2
  "$program" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
    --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true "$@" >&2
  reports+=("$results/$name.json")
done

{
  echo "Taken $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores," \
    "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')," \
    "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo) memory," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)."
  echo
  "$bench_dir/oxlet-bench-table" "${reports[@]}"
} | tee "$results/table.md"
