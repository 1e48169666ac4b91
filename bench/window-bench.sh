#!/usr/bin/env bash
# Whole-process figures of the windowed game at 540x960 under Xvfb with Mesa's software renderer and
# vsync off: frames per second, main-thread time per frame (without the wait for the picture), time
# from launch to the first frame against an empty SDL window showing one cleared frame, peak memory.
# Run by hand: bench/window-bench.sh [build-dir] [frames] [extra game options...]
set -euo pipefail
build=${1:-build/release}
frames=${2:-600}
shift $(( $# > 2 ? 2 : $# ))
command -v xvfb-run >/dev/null || { echo "window-bench: needs xvfb-run"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1
display=(xvfb-run -a -s "-screen 0 1280x1024x24")

run_game() {
  FROSTSHOT_LAUNCH_NS=$(date +%s%N) "${display[@]}" /usr/bin/time -v "$build/frostshot" --size 540x960 \
    --frames "$1" --unthrottled --stats --data-dir "$work/data" --seed 1 "${@:2}" 2>&1
}

game=$(run_game "$frames" "$@")
stats=$(grep frame-stats <<<"$game")
peak_kb=$(grep "Maximum resident" <<<"$game" | awk '{print $NF}')
first_game=()
first_empty=()
for _ in 1 2 3; do
  first_game+=("$(run_game 1 "$@" | grep -o 'launch_to_first_frame_ms=[0-9.]*' | cut -d= -f2)")
  first_empty+=("$(FROSTSHOT_LAUNCH_NS=$(date +%s%N) "${display[@]}" "$build/bench/bench_render" --empty-window 2>&1 |
    grep -o 'launch_to_first_frame_ms=[0-9.]*' | cut -d= -f2)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
g=$(median "${first_game[@]}")
e=$(median "${first_empty[@]}")
echo "window-bench: $frames frames at 540x960, software GL, vsync off"
echo "  $stats"
echo "  first frame after launch: game ${g} ms, empty window ${e} ms, ratio $(awk -v g="$g" -v e="$e" 'BEGIN{printf "%.2f", g/e}')"
echo "  peak memory: $((peak_kb / 1024)) MB"
