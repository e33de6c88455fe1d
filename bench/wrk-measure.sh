# Sourced by the server benchmarks. measure ARGS...: wrk with $threads, $connections, $duration and the
# given arguments, summed up as "RATE requests/s, p50 X, p99 Y" (and the non-2xx count when there is one);
# the request count goes to $work/requests for cost figures.
measure() {
  wrk -t"$threads" -c"$connections" -d"$duration" --latency "$@" | awk -v out="$work/requests" '
    /Requests\/sec/ { rate = $2 } / 50% / { p50 = $2 } / 99% / { p99 = $2 } /Non-2xx/ { bad = $NF }
    / requests in / { print $1 > out }
    END { printf "%8.0f requests/s, p50 %s, p99 %s%s\n", rate, p50, p99, bad ? ", non-2xx " bad : "" }'
}

# CPU time in clock ticks used so far by the given processes and their children.
cpu_ticks() {
  local pid child
  for pid in "$@"; do
    cat "/proc/$pid/stat" 2>/dev/null || true
    for child in $(pgrep -P "$pid"); do cat "/proc/$child/stat" 2>/dev/null || true; done
  done | sed 's/^.*) //' | awk '{ total += $12 + $13 } END { print total + 0 }'
}
