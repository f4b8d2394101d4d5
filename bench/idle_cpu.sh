#!/usr/bin/env bash
# CPU time a program uses while it waits for a key with the clock ticking, over 10 s
# (target: under 0.05 s), and the time from start to the first full frame of keytest, of the
# planner and of the bare reference program. Runs an optimised keytest in tmux at 80x25.
#
#   bench/idle_cpu.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
build=build-measure
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANNER_TESTS=ON -DPLANNER_BENCH=ON \
  >/dev/null
cmake --build "$build" -j 8 --target keytest bench_terminal planner bare_frame >/dev/null

export BIN_DIR=$PWD/$build/bin
source tests/e2e/lib.sh
e2e_start "$BIN_DIR/keytest"
wait_for_text "Waiting for a key"
pid=$(program_pid)

# Nanoseconds on the CPU, from the scheduler's own count.
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
before=$(cpu_ns "$pid")
wakeups_before=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status")
sleep "$seconds"
after=$(cpu_ns "$pid")
wakeups_after=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status")
e2e_stop

awk -v t=$((after - before)) -v s="$seconds" -v w=$((wakeups_after - wakeups_before)) \
  'BEGIN { printf "idle CPU over %d s: %.6f s (target < 0.05 s), %d wake-ups\n", s, t / 1e9, w }'

# Medians of five runs of 30 starts each; the planner's figure against the bare reference's.
KEYTEST=$BIN_DIR/keytest "$BIN_DIR/bench_terminal" --benchmark_filter=StartToFirstFrame \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true | grep -E "_median"
