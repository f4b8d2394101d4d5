#!/usr/bin/env bash
# Wall time and peak memory of `planner import` on lists no plan can be: a million rows (16 MB)
# and a line of a megabyte, beside a list of 30 creditors. Each is refused (or, for the 30,
# imported) after reading at most a megabyte, so time and memory stay those of a small list.
#
#   bench/import_limits.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
build=build-measure
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANNER_TESTS=ON >/dev/null
cmake --build "$build" -j 3 --target planner >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/import_limits.XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
header = "Creditor,APR,Balance,Minimum\n"
with open(work + "/thirty.csv", "w") as f:
    f.write(header + "".join("Card %d,%d.5,%d,%d\n" % (i, 9 + i % 7, 400 + 150 * i, 60 + i)
                             for i in range(1, 31)))
with open(work + "/million.csv", "w") as f:
    f.write(header + "Card,10.5,1000,25\n" * 1000000)
with open(work + "/long_line.csv", "w") as f:
    f.write(header + "Card" + "x" * (1 << 20) + ",10,1000,25\n")
PY

# Peak memory from /usr/bin/time (GNU time), which measures the program alone.
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
python3 - "$runs" "$PWD/$build/bin/planner" "$work" <<'PY'
import os, statistics, subprocess, sys, time
runs, planner, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]

def run(args):
    out = os.path.join(work, "OUT.TDF")
    if os.path.exists(out):
        os.remove(out)
    start = time.perf_counter()
    p = subprocess.run(["/usr/bin/time", "-f", "%M", planner] + args, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True)
    elapsed = (time.perf_counter() - start) * 1000
    return p.returncode, elapsed, int(p.stderr.strip().splitlines()[-1])

print("planner --version: peak RSS %d KB" % run(["--version"])[2])
for name in ("thirty.csv", "million.csv", "long_line.csv"):
    results = [run(["import", os.path.join(work, name), "-o", os.path.join(work, "OUT.TDF")])
               for _ in range(runs)]
    print("%-14s %9d bytes  exit %d  median %6.2f ms (max %6.2f)  peak RSS median %d KB"
          % (name, os.path.getsize(os.path.join(work, name)), results[0][0],
             statistics.median(r[1] for r in results), max(r[1] for r in results),
             statistics.median(r[2] for r in results)))
PY
