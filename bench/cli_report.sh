#!/usr/bin/env bash
# Wall time of `planner report --kind all` for a 30-creditor plan written to /dev/null, the
# process start-up included, over many runs (target: median under 5 ms). The time to start
# /bin/true the same way is printed beside it as the floor of the measurement.
#
#   bench/cli_report.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
build=build-measure
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANNER_TESTS=ON >/dev/null
cmake --build "$build" -j 8 --target planner make_plan >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/cli_report.XXXXXX")
trap 'rm -rf "$work"' EXIT
cards=()
for i in $(seq 1 30); do cards+=("Card $i|$((9 + i % 7 * 2)).5|$((400 + 150 * i))|$((20 + i))"); done
(cd "$work" && "$OLDPWD/$build/bin/make_plan" THIRTY 1 1 25 "${cards[@]}")

python3 - "$runs" "$PWD/$build/bin/planner" "$work/THIRTY.TDF" <<'PY'
import statistics, subprocess, sys, time
runs, planner, plan = int(sys.argv[1]), sys.argv[2], sys.argv[3]

def median_ms(command):
    times = []
    with open("/dev/null", "wb") as null:
        for i in range(runs + 10):
            start = time.perf_counter()
            subprocess.run(command, stdout=null, check=True)
            if i >= 10:  # warm-up runs are not counted
                times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times), min(times), max(times)

report = median_ms([planner, "report", plan, "--kind", "all"])
floor = median_ms(["/bin/true"])
print("planner report --kind all, 30 creditors, %d runs: median %.2f ms (min %.2f, max %.2f)"
      % ((runs,) + report))
print("/bin/true, the same way: median %.2f ms" % floor[0])
PY
