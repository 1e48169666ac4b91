#!/usr/bin/env bash
# The level generator end to end, small: the same seed writes the same files, the checker plays what
# it wrote, and a target no level can meet is an error that names it.
# Usage: level-gen-check.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quick=(--seed 7 --first 25 --count 1 --runs 20 --search-runs 6 --jobs 2 --tries 8)
"$build/level_gen" "${quick[@]}" --out "$work/a" >/dev/null
"$build/level_gen" "${quick[@]}" --out "$work/b" >/dev/null
[ "$(ls "$work/a" | wc -l)" -eq 1 ] || { echo "level-gen-check: expected 1 file in $work/a"; exit 1; }
diff -r "$work/a" "$work/b" || { echo "level-gen-check: the same seed wrote different files"; exit 1; }
"$build/level_check" --levels "$work/a" --runs 1 --jobs 2 >/dev/null ||
  { echo "level-gen-check: the expert did not win what was written"; exit 1; }
set +e
message=$("$build/level_gen" --seed 7 --count 1 --target 1 --tries 1 --runs 10 --search-runs 5 --jobs 2 \
  --out "$work/c" 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -eq 1 ] || { echo "level-gen-check: an unmet target exited $code: $message"; exit 1; }
grep -q "target 1 %" <<<"$message" || { echo "level-gen-check: the message names no target: $message"; exit 1; }
[ -z "$(ls -A "$work/c")" ] || { echo "level-gen-check: a level that missed its target was written"; exit 1; }
echo "level-gen-check: 1 passed, 0 failed"
