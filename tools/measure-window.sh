#!/usr/bin/env bash
# Measures the game's window the way a system monitor sees it, next to a bare GLFW + GLES2 window
# that clears and swaps at 60 frames a second, and next to the same window drawing one textured
# triangle with its sound output open (what any game with sound pays on this renderer): time until
# the window shows a frame, CPU on an idle main screen, on an idle board and while pieces are placed
# one after another, and resident (RSS) and proportional (PSS) memory. Runs under Xvfb at 540x960
# with silent OpenAL.
#   tools/measure-window.sh [--build DIR] [--runs N] [--seconds S] [--screenshots DIR]
set -euo pipefail

build=build runs=5 seconds=5 shots=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --screenshots) shots=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--seconds S] [--screenshots DIR]" >&2; exit 2 ;;
  esac
done

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --build "$build" --runs "$runs" --seconds "$seconds" \
    ${shots:+--screenshots "$shots"}
fi
export ALSOFT_DRIVERS=null

bin=$(cd "$build/bin" && pwd)
game=$bin/zellory probe=$bin/zellory_window_probe bare=$bin/zellory_bare_window
for f in "$game" "$probe" "$bare"; do [ -x "$f" ] || { echo "missing $f: run make build" >&2; exit 1; }; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

# CPU ticks (user + system, all threads) of a process.
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
# Percent of one core used over the next `seconds`.
cpu_percent() {
  local a b
  a=$(cpu_ticks "$1"); sleep "$seconds"; b=$(cpu_ticks "$1")
  awk -v d=$((b - a)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / t / s }'
}
# Resident and proportional set size in MB.
memory() { awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} END { printf "%.1f %.1f\n", r / 1024, p / 1024 }' "/proc/$1/smaps_rollup"; }
median() { sort -n | awk '{v[NR] = $1} END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# Starts a program under the probe; sets `pid` and `shown` (milliseconds to the first drawn frame).
start() {
  local title=$1; shift
  local line
  line=$("$probe" "$title" "$@" 2>>"$work/stderr")
  pid=$(sed 's/.*"pid": \([0-9]*\).*/\1/' <<<"$line")
  shown=$(sed 's/.*"shownMs": \([-0-9.]*\).*/\1/' <<<"$line")
}
stop() { kill "$pid" 2>/dev/null || true; while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done; }

enter_board='wait 1
tap 210 1300
wait 3
key back
wait 1'
printf '%s\n' "$enter_board" >"$work/board.txt"
{
  printf '%s\n' "$enter_board"
  for round in 1 2 3; do
    for i in 0 1 2 3 4 5 6 7; do for j in 0 1 2 3 4 5 6 7; do printf 'place %d %d\nwait 0.4\n' "$i" "$j"; done; done
  done
} >"$work/place.txt"

# A data folder past the first launch's questions (privacy policy agreed, tutorial skipped), copied
# for every run so that each starts on the main screen of a returning player.
mkdir -p "$work/returning"
printf 'wait 1\ntap 540 630\nwait 1\ntap 735 760\nwait 1\napp quit\n' |
  "$game" --headless --seed 7 --data-dir "$work/returning" --script - >/dev/null 2>>"$work/stderr"
rm -f "$work/returning/zellory.lock"
fresh_data() { rm -rf "$work/data"; cp -r "$work/returning" "$work/data"; }
game_run() { fresh_data; start Zellory "$game" --seed 7 --data-dir "$work/data" "$@"; }

declare -a bare_shown drawing_shown game_shown
for ((k = 0; k < runs; ++k)); do
  start "Bare window" "$bare"; bare_shown+=("$shown")
  if ((k == 0)); then sleep 1; bare_cpu=$(cpu_percent "$pid"); read -r bare_rss bare_pss < <(memory "$pid"); fi
  stop
  start "Bare window" "$bare" --draw --sound; drawing_shown+=("$shown")
  if ((k == 0)); then sleep 1; read -r drawing_rss drawing_pss < <(memory "$pid"); fi
  stop
  game_run; game_shown+=("$shown")
  if ((k == 0)); then sleep 2; main_cpu=$(cpu_percent "$pid"); read -r game_rss game_pss < <(memory "$pid"); fi
  stop
done

game_run --script "$work/board.txt"
sleep 8; board_cpu=$(cpu_percent "$pid"); read -r board_rss board_pss < <(memory "$pid")
stop
game_run --script "$work/place.txt"
sleep 7; place_cpu=$(cpu_percent "$pid")
stop

if [ -n "$shots" ]; then
  mkdir -p "$shots"; shots=$(cd "$shots" && pwd)
  printf 'wait 2\nscreenshot %s/main.png\n%s\nplace 3 3\nwait 1.5\nplace 5 2\nwait 1.5\nscreenshot %s/board.png\nwait 0.5\napp quit\n' \
    "$shots" "$enter_board" "$shots" >"$work/shots.txt"
  fresh_data
  "$game" --seed 7 --data-dir "$work/data" --script "$work/shots.txt" >/dev/null 2>&1
fi

bs=$(printf '%s\n' "${bare_shown[@]}" | median) ds=$(printf '%s\n' "${drawing_shown[@]}" | median)
gs=$(printf '%s\n' "${game_shown[@]}" | median)
cat <<TABLE
| what (540x960, Xvfb, llvmpipe) | bare window | bare window, one triangle, sound | Zellory |
|---|---|---|---|
| window shown (median of $runs starts) | $bs ms | $ds ms | $gs ms |
| CPU, idle main screen | $bare_cpu % | | $main_cpu % |
| CPU, idle board | | | $board_cpu % |
| CPU, placing pieces one after another | | | $place_cpu % |
| RSS / PSS, main screen | $bare_rss / $bare_pss MB | $drawing_rss / $drawing_pss MB | $game_rss / $game_pss MB |
| RSS / PSS, board | | | $board_rss / $board_pss MB |
TABLE
echo "starts: bare ${bare_shown[*]} ms; drawing ${drawing_shown[*]} ms; game ${game_shown[*]} ms"
