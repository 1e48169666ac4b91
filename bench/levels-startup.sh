#!/usr/bin/env bash
# Start-up and memory against the number of levels, in one run: the windowed game (540x960 under Xvfb,
# software GL) from launch to its first frame and its peak memory, with every shipped level and with a
# copy of the game beside the same assets holding only the first 24 levels, alternately.
# Run by hand: bench/levels-startup.sh [build-dir] [rounds]
set -euo pipefail
build=${1:-build/release}
rounds=${2:-7}
if [ -z "${LEVELS_BENCH_INSIDE:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "levels-startup: needs xvfb-run"; exit 1; }
  LEVELS_BENCH_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$rounds"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1
few="$work/few"
mkdir -p "$few"
cp "$build/frostshot" "$few/"
cp -r "$build/assets" "$few/assets"
find "$few/assets/levels" -name '*.json' | sort -V | tail -n +25 | xargs -r rm
all=$(find "$build/assets/levels" -name '*.json' | wc -l)

# Prints "first-frame-ms peak-kb" of one launch of the game at $1.
launch() {
  rm -rf "$work/data"
  out=$(FROSTSHOT_LAUNCH_NS=$(date +%s%N) /usr/bin/time -v "$1" --size 540x960 --frames 1 --unthrottled \
    --stats --data-dir "$work/data" --seed 1 2>&1)
  echo "$(grep -o 'launch_to_first_frame_ms=[0-9.]*' <<<"$out" | cut -d= -f2)" \
    "$(grep 'Maximum resident' <<<"$out" | awk '{print $NF}')"
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

many_ms=() many_kb=() few_ms=() few_kb=()
for _ in $(seq "$rounds"); do
  read -r ms kb < <(launch "$build/frostshot"); many_ms+=("$ms"); many_kb+=("$kb")
  read -r ms kb < <(launch "$few/frostshot"); few_ms+=("$ms"); few_kb+=("$kb")
done
m=$(median "${many_ms[@]}") f=$(median "${few_ms[@]}")
mk=$(median "${many_kb[@]}") fk=$(median "${few_kb[@]}")
echo "levels-startup: median of $rounds launches each, alternating"
echo "  first frame: $all levels ${m} ms, 24 levels ${f} ms, ratio $(awk -v a="$m" -v b="$f" 'BEGIN{printf "%.3f", a/b}')"
echo "  peak memory: $all levels $((mk / 1024)) MB, 24 levels $((fk / 1024)) MB, ratio $(awk -v a="$mk" -v b="$fk" 'BEGIN{printf "%.3f", a/b}')"
