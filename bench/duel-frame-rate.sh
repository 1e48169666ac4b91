#!/usr/bin/env bash
# The windowed game's frame rate with the duel's ghost opponent on, unseen (the duel played, the ghost
# not drawn: the same frames but for the ghost) and off (no ghost rehearsed: the same play until the
# duel's result changes the screens), on two cores, software GL, vsync off, the bot playing: rounds of
# one run of each, the order turned every round so that a busy moment of a shared machine falls on
# all. Prints every run, then per variant the median and the spread
# (lowest to highest) of the frames per second, the main thread's milliseconds per frame, the
# resolution the picture settled at and the processor milliseconds per frame.
# Run by hand: bench/duel-frame-rate.sh [build-dir] [rounds] [extra game options, e.g. --resolution-scale 1]
set -euo pipefail
build=${1:-build/release}
rounds=${2:-5}
shift $(( $# > 2 ? 2 : $# ))
if [ -z "${DUEL_BENCH_INSIDE:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "duel-frame-rate: needs xvfb-run"; exit 1; }
  DUEL_BENCH_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$rounds" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2

# One run; prints "fps main_thread_ms resolution_scale cpu_ms", the last the process's processor time
# per frame, its renderer threads' included: steadier than the clock on a busy machine.
run_game() {
  rm -rf "$work/data"
  local out
  out=$(FROSTSHOT_DUEL=$1 taskset -c 2,3 /usr/bin/time -f 'cpu_s=%U %S' "$build/frostshot" --size 540x960 \
    --autoplay --unthrottled --stats --frames 600 --seed 1 --data-dir "$work/data" "${@:2}" 2>&1)
  grep -o 'fps=[0-9.]*\|main_thread_ms_avg=[0-9.]*\|resolution_scale=[0-9.]*' <<<"$out" | cut -d= -f2 |
    paste -sd' ' | tr '\n' ' '
  grep -o 'cpu_s=.*' <<<"$out" | cut -d= -f2 | awk '{printf "%.2f\n", ($1 + $2) * 1000 / 600}'
}
column_of() { awk -v c="$1" '{print $c}'; }
summary() { # median and spread of the numbers on standard input
  sort -n | awk '{v[NR]=$1} END{printf "median %s (%s-%s)", v[int((NR+1)/2)], v[1], v[NR]}'
}

variants=(on unseen off)
for side in "${variants[@]}"; do : >"$work/$side"; done
for ((round = 1; round <= rounds; round++)); do
  first=$(( (round - 1) % 3 ))
  order=("${variants[@]:first}" "${variants[@]:0:first}")
  for side in "${order[@]}"; do
    figures=$(run_game "$side" "$@")
    echo "round $round duel $side: fps main_ms scale cpu_ms = $figures"
    echo "$figures" >>"$work/$side"
  done
done
for side in "${variants[@]}"; do
  echo "duel $side: fps $(column_of 1 <"$work/$side" | summary)," \
    "main thread ms $(column_of 2 <"$work/$side" | summary)," \
    "scale $(column_of 3 <"$work/$side" | summary)," \
    "processor ms per frame $(column_of 4 <"$work/$side" | summary)"
done
