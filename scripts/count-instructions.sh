#!/usr/bin/env bash
# Counts the instructions each configuration-sized operation executes, under callgrind, at the
# large size, doubled and quadrupled, and prints them with their growth. Instruction counts do not
# depend on the machine's load or caches, so they show whether the code itself grows linearly
# where wall-clock times are too noisy to tell.
#   scripts/count-instructions.sh <build-dir>     (make instructions builds the release preset first)
# Each operation runs one benchmark iteration; what is counted is every call of the named
# function in that run, the benchmark's own setup included (the same calls at every size).
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 <build-dir>" >&2
  exit 2
fi
bench_dir="$(cd "$1" && pwd)/bench"
if ! command -v valgrind >/dev/null; then
  echo "valgrind is missing: run scripts/install-deps.sh" >&2
  exit 1
fi

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# program | benchmark | function whose calls are counted (callgrind's --toggle-collect pattern)
operations=(
  "bench_configuration|IniDocumentLoad|IniDocument::Load(*"
  "bench_configuration|Reload|TAuditObj::Reload()"
  "bench_configuration|FindAuditorIndexByUsername|TAuditObj::FindAuditorIndexByUsername(*"
  "bench_configuration|GetAuditorByName|TAuditObj::GetAuditorByName(*"
  "bench_configuration|CustomAuditLoad|TCustomAuditObj::setCustomAuditID(*"
  "bench_session|WriteAuditHeader|TAuditObj::WriteAuditHeader(*"
  "bench_session|ConvertAuditToSync|TAuditObj::ConvertAuditToSync(*"
)

count() { # program benchmark function size
  local out="$work/$2.$4.out"
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$3" \
    "$bench_dir/$1" --benchmark_filter="^$2/$4\$" --benchmark_min_time=0 >/dev/null 2>&1
  awk '/^totals:/ {print $2}' "$out"
}

echo "| operation (instructions, millions) | large | large x2 | large x4 | x2 / x1 | x4 / x2 |"
echo "|---|--:|--:|--:|--:|--:|"
for operation in "${operations[@]}"; do
  IFS='|' read -r program benchmark function <<<"$operation"
  echo "counting $benchmark" >&2
  one=$(count "$program" "$benchmark" "$function" large)
  two=$(count "$program" "$benchmark" "$function" large2)
  four=$(count "$program" "$benchmark" "$function" large4)
  awk -v name="$function" -v a="$one" -v b="$two" -v c="$four" 'BEGIN {
    printf "| %s | %.1f | %.1f | %.1f | %.2f | %.2f |\n", name, a / 1e6, b / 1e6, c / 1e6, b / a, c / b
  }'
done
