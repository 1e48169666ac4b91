#!/usr/bin/env bash
# Whole-process figures of the windowed game at 540x960 under Xvfb with Mesa's software renderer and
# vsync off: frames per second, main-thread time per frame (without the wait for the picture), time
# from launch to the first frame and to the first frame that draws the menu and the level, against an
# empty SDL window showing one cleared frame, peak memory.
# Every run shares one virtual display, so its start-up is not counted.
# Run by hand: bench/window-bench.sh [build-dir] [frames] [extra game options, e.g. --autoplay]
set -euo pipefail
build=${1:-build/release}
frames=${2:-600}
shift $(( $# > 2 ? 2 : $# ))
if [ -z "${WINDOW_BENCH_INSIDE:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "window-bench: needs xvfb-run"; exit 1; }
  WINDOW_BENCH_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$frames" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1

run_game() {
  FROSTSHOT_LAUNCH_NS=$(date +%s%N) /usr/bin/time -v "$build/frostshot" --size 540x960 --frames "$1" \
    --unthrottled --stats --data-dir "$work/data" --seed 1 "${@:2}" 2>&1
}
first_frame_ms() { grep -o 'launch_to_first_frame_ms=[0-9.]*' | cut -d= -f2; }
first_content_ms() { grep -o 'first_content_frame_ms=[0-9.]*' | cut -d= -f2; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", a/b}'; }
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

game=$(run_game "$frames" "$@")
stats=$(grep frame-stats <<<"$game")
peak_kb=$(grep "Maximum resident" <<<"$game" | awk '{print $NF}')
first_game=()
first_content=()
first_empty=()
for _ in 1 2 3 4 5; do # alternated, so a busy moment of the machine falls on both
  start=$(run_game 60 "$@")
  first_game+=("$(first_frame_ms <<<"$start")")
  first_content+=("$(first_content_ms <<<"$start")")
  first_empty+=("$(FROSTSHOT_LAUNCH_NS=$(date +%s%N) "$build/bench/bench_render" --empty-window 2>&1 | first_frame_ms)")
done
g=$(median "${first_game[@]}")
c=$(median "${first_content[@]}")
e=$(median "${first_empty[@]}")
echo "window-bench: $frames frames at 540x960, software GL, vsync off"
echo "  $stats"
echo "  first frame after launch (median of 5): game ${g} ms, empty window ${e} ms, ratio $(ratio "$g" "$e")"
echo "  first frame with the menu and the level (median of 5): ${c} ms, ratio to the empty window $(ratio "$c" "$e")"
echo "  peak memory: $((peak_kb / 1024)) MB"
