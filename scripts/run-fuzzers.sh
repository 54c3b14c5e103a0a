#!/usr/bin/env bash
# Runs every libFuzzer target built in a build folder for a number of seconds each.
#   scripts/run-fuzzers.sh <build-dir> <seconds>
# Seeds come from tests/data. The corpus each target grows is kept in
# <build-dir>/fuzz/corpus/<target> for the next run; crashing inputs land in
# <build-dir>/fuzz/artifacts/<target>/. A target may bring a dictionary tests/fuzz/<target>.dict
# and extra libFuzzer flags tests/fuzz/<target>.options (one a line, e.g. -max_len=65536).
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 <build-dir> <seconds>" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)
seconds=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)

mapfile -t targets < <(find "$build_dir/tests/fuzz" -maxdepth 1 -type f -name 'fuzz_*' \
  -perm -u+x 2>/dev/null | sort)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "No fuzz targets in $build_dir/tests/fuzz: configure with OXLET_BUILD_FUZZERS=ON and clang" \
    "(the asan preset)." >&2
  exit 1
fi

# Inputs are kept short so that each run tries many of them: the configuration files of
# tests/data are cut into pieces of whole sections, each also in UTF-16 LE with its byte-order
# mark (the form the configuration file has on disk); other files are seeds as they are.
seeds="$build_dir/fuzz/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
while IFS= read -r -d '' file; do
  relative=${file#"$source_dir/tests/data/"}
  base=${relative//\//_}
  if [[ $base != *.ini ]]; then
    cp "$file" "$seeds/$base"
    continue
  fi
  awk -v max=1500 -v prefix="$seeds/$base." '
    function flush() { if (chunk != "") { n++; printf "%s", chunk > (prefix n); close(prefix n) } chunk = "" }
    /^\[/ && length(chunk) >= max { flush() }
    { sub(/\r$/, ""); chunk = chunk $0 "\r\n" }
    END { flush() }' "$file"
done < <(find "$source_dir/tests/data" -type f -print0 | sort -z)
for piece in "$seeds"/*.ini.*; do
  [[ -e $piece ]] || continue
  # A piece that is not UTF-8 text stays a seed only as it is.
  { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$piece" 2>/dev/null; } > "$piece.utf16" ||
    rm -f "$piece.utf16"
done

failed=()
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$build_dir/fuzz/corpus/$name"
  artifacts="$build_dir/fuzz/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  options=(-max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048
           -print_final_stats=1 -artifact_prefix="$artifacts/")
  if [[ -f "$source_dir/tests/fuzz/$name.dict" ]]; then
    options+=(-dict="$source_dir/tests/fuzz/$name.dict")
  fi
  # A target's own libFuzzer flags, one a line (later flags win).
  if [[ -f "$source_dir/tests/fuzz/$name.options" ]]; then
    mapfile -t extra < <(grep -v '^[[:space:]]*\(#\|$\)' "$source_dir/tests/fuzz/$name.options")
    options+=("${extra[@]}")
  fi
  echo "== $name: ${seconds}s"
  if ! (cd "$build_dir" && "$target" "${options[@]}" "$corpus" "$seeds" \
        > "$build_dir/fuzz/$name.log" 2>&1); then
    failed+=("$name")
    tail -n 40 "$build_dir/fuzz/$name.log"
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' \
    "$build_dir/fuzz/$name.log" || true
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Fuzz targets that failed: ${failed[*]} (inputs in $build_dir/fuzz/artifacts)" >&2
  exit 1
fi
echo "All ${#targets[@]} fuzz targets ran ${seconds}s without a failure."
