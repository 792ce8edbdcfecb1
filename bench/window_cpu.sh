#!/usr/bin/env bash
# The game's cost in a window: CPU (all threads, from /proc) over a stretch of an idle level,
# its resident memory and how many frames it showed. Runs under a virtual X display.
#
#   bench/window_cpu.sh [BINARY] [-- GAME OPTIONS]
#   WARMUP=5 SECONDS=20 bench/window_cpu.sh build/release/scrollbound -- --level 1 --mute
#
# The renderer is chosen as the game chooses it unless SDL_RENDER_DRIVER is set
# (SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 for the plain software path).
# Prints one line: cores, ms of CPU a frame, frames a second, RSS.
set -euo pipefail

bin=${1:-build/release/scrollbound}
shift || true
[[ "${1:-}" == "--" ]] && shift
args=("$@")
[[ ${#args[@]} -eq 0 ]] && args=(--level 1 --mute)
warmup=${WARMUP:-5}
span=${SECONDS_MEASURED:-20}
screen=${SCREEN:-1280x720x24}

if [[ -z "${DISPLAY:-}" || "${WINDOW_CPU_INNER:-}" != 1 ]]; then
  exec env WINDOW_CPU_INNER=1 xvfb-run -a -s "-screen 0 $screen" "$0" "$bin" -- "${args[@]}"
fi

data=$(mktemp -d)
log="$data/game.log"
# A long run of frames; the loop below ends it.
"$bin" --data-dir "$data" --frames 100000000 --stats "${args[@]}" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep "$warmup"
c0=$(cpu)
t0=$(date +%s.%N)
f0=$(grep -c '^Frame stats' "$log" || true)
sleep "$span"
c1=$(cpu)
t1=$(date +%s.%N)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

# --stats logs one "Frame stats" line a second with the frames presented in it.
fps=$(grep '^Frame stats\|Frame stats' "$log" | tail -n +"$((f0 + 1))" | head -n "$span" |
  sed -n 's/.*present \([0-9.]*\)\/s.*/\1/p' | awk '{s += $1; n++} END {if (n) printf "%.1f", s / n; else print "?"}')
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v fps="$fps" -v rss="$rss" 'BEGIN {
  cores = (c1 - c0) / hz / (t1 - t0);
  ms = (fps != "?" && fps > 0) ? sprintf("%.2f", cores * 1000 / fps) : "?";
  printf "cores %.3f  cpu/frame %s ms  present %s/s  rss %d MB\n", cores, ms, fps, rss / 1024;
}'
