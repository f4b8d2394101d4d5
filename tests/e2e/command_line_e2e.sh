#!/usr/bin/env bash
# The planner run from the shell, as a script or a pipe would: no keys, and in a terminal only
# its lines. The CSV read back with a CSV reader and summed against the profile, the chart read
# as XML with its bands measured against the schedule and rendered to PNG, a reader that closes
# the pipe early, printing, and nothing written to the working directory.
E2E_EMPTY_DIR=1  # no configuration: the commands must not write one
source "$E2E_LIB"
command -v python3 >/dev/null || fail "python3 is needed to read the CSV and the SVG"
cd "$E2E_DIR"
planner="$BIN_DIR/planner"

"$BIN_DIR/make_plan" DEMO 7 1 150.75 "Visa|18.5|3200|60" "Sears|21|1850|75" "A&B <Co>|0|900|30"
cards=()
for i in $(seq 1 30); do cards+=("Card $i|$((9 + i % 7 * 2)).5|$((400 + 150 * i))|$((20 + i))"); done
"$BIN_DIR/make_plan" THIRTY 1 2 25 "${cards[@]}"
plans_before=$(sha256sum DEMO.TDF THIRTY.TDF)

# Without a terminal: no TERM, standard input not a terminal, standard error kept apart.
run() { env -u TERM "$planner" "$@" </dev/null 2>>errors.txt; }
run profile DEMO.TDF >profile.txt || fail "profile failed"
run report DEMO.TDF --format csv --date 2026-03-07 >demo.csv || fail "report --format csv failed"
run chart DEMO.TDF --date 2026-03-07 --output demo.svg || fail "chart failed"
[ ! -s errors.txt ] || fail "standard error was not empty: $(cat errors.txt)"

python3 - profile.txt demo.csv demo.svg <<'PY' || fail "the CSV or the chart does not match the plan"
import csv, re, sys
import xml.etree.ElementTree as ET

profile, csv_path, svg_path = sys.argv[1:]
problems = []
def check(ok, what):
    if not ok:
        problems.append(what)

def figure(label, block):
    lines = [l for l in open(profile) if l.startswith(label)]
    return float(lines[block].split()[-1].replace(",", ""))

rows = list(csv.DictReader(open(csv_path, newline="")))
check(rows[0]["Month"] == "2026-07", "the schedule does not start in July 2026")
paid = sum(float(r["Payment"]) for r in rows)
debts = figure("Total outstanding debts", 1)
check(abs(paid - figure("Total money paid", 1)) < 0.005 * len(rows), "payments do not sum to money paid")
check(abs(paid - debts - figure("Total interest paid", 1)) < 0.005 * len(rows),
      "payments less debts are not the interest paid")
months = sorted({r["Month"] for r in rows})
check(len(months) == figure("Number of months required", 1), "months do not match the profile")
check(all(float(r["Balance"]) == 0 for r in rows if r["Month"] == months[-1]),
      "a balance is left in the last month")
names = [r["Creditor"] for r in rows if r["Month"] == months[0]]
check(names == ["Sears", "Visa", "A&B <Co>"], "creditors not in priority order: %s" % names)

ns = {"s": "http://www.w3.org/2000/svg"}
svg = ET.parse(svg_path).getroot()
check(svg.get("version") == "1.1", "not SVG 1.1")
areas = svg.findall("s:polygon[@class='area']", ns)
check([a.find("s:title", ns).text for a in areas] == names, "bands are not the creditors in order")
check("Months required: %d" % len(months) in "".join(svg.find("s:title", ns).text),
      "the title does not carry the months")
ticks = []
for g in svg.findall("s:g[@class='y-tick']", ns):
    ticks.append((float(g.find("s:text", ns).text.strip("$").replace(",", "")),
                  float(g.find("s:line", ns).get("y1"))))
(a0, y0), (a1, y1) = ticks[0], ticks[1]
per_dollar = (y0 - y1) / (a1 - a0)
balances_of = {}
for area, name in zip(areas, names):
    pts = [tuple(map(float, p.split(","))) for p in area.get("points").split()]
    n = len(pts) // 2
    upper, lower = pts[:n], pts[n:][::-1]
    check(n == len(months) + 1, "a band has %d points for %d months" % (n, len(months)))
    balances = balances_of[name] = {r["Month"]: float(r["Balance"]) for r in rows if r["Creditor"] == name}
    for i in (1, 5, 12, len(months)):
        height = (lower[i][1] - upper[i][1]) / per_dollar
        check(abs(height - balances[months[i - 1]]) < 0.5,
              "%s in %s: band %.2f, balance %.2f" % (name, months[i - 1], height, balances[months[i - 1]]))
baseline = svg.find("s:polyline[@class='baseline']", ns)
check(len(baseline.get("points").split()) == len(months) + 1, "the baseline has the wrong months")
check(len(svg.findall("s:circle[@class='payoff']", ns)) == 3, "not every payoff is marked")
first_tick = [t.text for t in svg.find("s:g[@class='x-tick']", ns).findall("s:text", ns)]
check(first_tick == ["Jul", "2026"], "the month axis does not start with July 2026: %s" % first_tick)
owed_texts = [t.text for t in svg.findall("s:text[@class='baseline-owed']", ns)]
last = "%s %s" % ("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()[int(months[-1][5:]) - 1],
                  months[-1][:4])
check(len(owed_texts) == 1 and owed_texts[0].endswith(" still owed after " + last),
      "the minimum payments do not say what they still owe: %s" % owed_texts)
check(svg.find("s:text[@class='subtitle']", ns).text.startswith(
      "Highest Annual Percentage Rate \u00b7 pledge $150.75 a month"), "the subtitle lacks the pledge")
# The dashed line: each creditor of the plan paying only its minimum, interest first.
plan = {"Visa": (18.5, 3200, 60), "Sears": (21, 1850, 75), "A&B <Co>": (0, 900, 30)}
owed = {name: balance for name, (apr, balance, payment) in plan.items()}
line = [tuple(map(float, p.split(","))) for p in baseline.get("points").split()]
for i in range(len(line)):
    if i in (0, 1, 12, len(months)):
        height = (y0 - line[i][1]) / per_dollar + a0
        total = sum(max(b, 0) for b in owed.values())
        check(abs(height - total) < 0.5, "baseline in month %d: %.2f, owed %.2f" % (i, height, total))
    for name, (apr, balance, payment) in plan.items():
        if owed[name] > 0:
            owed[name] = owed[name] * (apr / 1200) + owed[name] - payment
# Each legend row names the month its debt's balance first reads 0 in the CSV.
month_names = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()
texts = [t.text for t in svg.findall("s:text", ns) if t.text]
for k, name in enumerate(names):
    cleared = next(m for m in months if balances_of[name][m] == 0)
    when = "%s %s" % (month_names[int(cleared[5:]) - 1], cleared[:4])
    check("%d. %s - paid off %s" % (k + 1, name, when) in texts, "%s not paid off in %s" % (name, when))
legend = [t.text for t in svg.findall("s:text", ns) if t.text and t.text.startswith("3. ")]
check(legend and legend[0].startswith("3. A&B <Co> - paid off "), "legend: %s" % legend)
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

if command -v rsvg-convert >/dev/null; then
  rsvg-convert demo.svg -o demo.png 2>rsvg_errors.txt || fail "rsvg-convert failed: $(cat rsvg_errors.txt)"
  [ ! -s rsvg_errors.txt ] || fail "rsvg-convert warned: $(cat rsvg_errors.txt)"
  [ "$(head -c 8 demo.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "not a PNG"
  [ "$(stat -c %s demo.png)" -gt 10000 ] || fail "the PNG is nearly empty"
  # Thirty creditors with the widest names, drawn on a canvas wider than the picture: nothing,
  # the legend's text above all, may reach beyond the picture's own width.
  wide=()
  for i in $(seq 1 30); do wide+=("WWWWWWWWWWWW|$((9 + i % 7 * 2)).5|$((400 + 150 * i))|$((60 + i))"); done
  "$BIN_DIR/make_plan" WIDE 12 2 300 "${wide[@]}"
  run chart WIDE.TDF --date 2026-03-07 --output wide.svg || fail "chart of WIDE failed"
  python3 - wide.svg <<'PY' || fail "the chart draws beyond its width"
import re, struct, subprocess, sys, zlib
svg = open(sys.argv[1]).read()
width = int(re.search(r'<svg[^>]* width="(\d+)"', svg).group(1))
canvas = width + 400
svg = re.sub(r'(<svg[^>]* )width="\d+"', r'\g<1>width="%d"' % canvas, svg, count=1)
svg = re.sub(r'viewBox="0 0 \d+ ', 'viewBox="0 0 %d ' % canvas, svg, count=1)
png = subprocess.run(["rsvg-convert"], input=svg.encode(), capture_output=True, check=True).stdout
chunks, at = {}, 8
while at < len(png):
    size, kind = struct.unpack(">I4s", png[at:at + 8])
    chunks[kind] = chunks.get(kind, b"") + png[at + 8:at + 8 + size]
    at += 12 + size
w, h, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
assert (depth, colour) == (8, 6), "not 8-bit RGBA"
# Undo the PNG row filters (none, sub, up, average, Paeth) to read each pixel's alpha.
raw, stride, rows, prev = zlib.decompress(chunks[b"IDAT"]), w * 4, [], bytearray(w * 4)
for y in range(h):
    start = y * (stride + 1)
    kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
    for i in range(stride):
        a, b, c = (line[i - 4] if i >= 4 else 0), prev[i], (prev[i - 4] if i >= 4 else 0)
        p = a + b - c
        paeth = a if abs(p - a) <= min(abs(p - b), abs(p - c)) else b if abs(p - b) <= abs(p - c) else c
        line[i] = (line[i] + [0, a, b, (a + b) // 2, paeth][kind]) & 0xFF
    rows.append(line)
    prev = line
beyond = [x for x in range(width, w) if any(rows[y][x * 4 + 3] for y in range(h))]
if beyond:
    print("drawn up to x = %d in a picture %d wide" % (max(beyond), width), file=sys.stderr)
    sys.exit(1)
PY
else
  echo "SKIP: rsvg-convert not installed (Debian package librsvg2-bin); chart not rendered"
fi

# A reader that stops early: the rest of the output is dropped without a message.
[ "$(run report THIRTY.TDF | wc -c)" -gt 65536 ] || fail "the report is too short to fill a pipe"
set +e
env -u TERM "$planner" report THIRTY.TDF 2>pipe_errors.txt | head -c 100 >/dev/null
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || fail "a closed pipe ended the report with status $status"
[ ! -s pipe_errors.txt ] || fail "a closed pipe gave a message: $(cat pipe_errors.txt)"

# Started in a terminal it only writes its lines: no cleared screen, no alternate screen, the
# terminal modes as they were.
e2e_start "$planner" profile DEMO.TDF
wait_for_exit 0
[ "$(screen_row 1)" = "      Financial Profile Without  Tulmo" ] || fail "the profile is not at the top"
screen_has "Total savings realized.......     3,249.93" || fail "the savings are not shown"
[ "$(pane_value '#{alternate_on}')" = 0 ] || fail "the alternate screen is on"
e2e_stop

# A report in a terminal shows a hand-made name as the screen does, its bytes no controls.
"$BIN_DIR/make_plan" EVIL 7 1 150.75 $'Caf\x82\x1b]2;\x07\x9b2J|18.5|3200|60'
e2e_start "$planner" report EVIL.TDF --kind priority
wait_for_exit 0
tmux_cmd capture-pane -p -J -S - -t "$E2E_SESSION" | grep -qF "Café ]2; ¢2J" ||
  fail "the name is not shown in its glyphs"
e2e_stop
run report EVIL.TDF --kind priority | LC_ALL=C grep -qaF $'Caf\x82 ]2; \x9b2J' ||
  fail "a pipe does not get the printed bytes"

# Nothing was written: no configuration, no printout, the plans as they were.
[ ! -e Tulmo.Cfg ] || fail "Tulmo.Cfg was written"
[ ! -e LPT1 ] || fail "LPT1 was written"
[ "$(sha256sum DEMO.TDF THIRTY.TDF)" = "$plans_before" ] || fail "a plan file changed"

# Printing: the printout file gets the report framed by the printer's sequences; a printer
# that takes nothing is an error, not a box.
run report DEMO.TDF --kind priority --print || fail "--print failed"
[ "$(head -c 1 LPT1 | od -An -tx1 | tr -d ' ')" = 0f ] || fail "the printout lacks the compressed-print byte"
rm LPT1
ln -s /dev/full LPT1
set +e
message=$(env -u TERM "$planner" report DEMO.TDF --print 2>&1 </dev/null)
status=$?
set -e
[ "$status" -eq 1 ] || fail "a refused print ended with status $status"
[ "$message" = "planner: LPT1: the printer did not accept the report" ] || fail "message: $message"

# An output file the disk cannot take (here a file-size limit) stays as it was, with no
# temporary left beside it; a device takes the output as it comes.
echo "the report of last month" >kept.txt
set +e
message=$( (ulimit -f 1; env -u TERM "$planner" report THIRTY.TDF --output kept.txt 2>&1 </dev/null) )
status=$?
set -e
[ "$status" -eq 1 ] || fail "a refused --output ended with status $status"
[ "$(cat kept.txt)" = "the report of last month" ] || fail "a failed --output changed the old file"
[ -z "$(ls -A | grep '^kept\.txt\.')" ] || fail "a temporary file was left: $(ls -A)"
case "$message" in "planner: kept.txt: "*) ;; *) fail "message: $message" ;; esac
run report DEMO.TDF --kind priority --output /dev/null || fail "--output to a device failed"

# The exit statuses of the real program.
set +e
env -u TERM "$planner" profile MISSING.TDF 2>/dev/null </dev/null; missing=$?
env -u TERM "$planner" report DEMO.TDF --kind weekly 2>/dev/null </dev/null; usage=$?
set -e
[ "$missing" -eq 1 ] && [ "$usage" -eq 2 ] || fail "exit statuses $missing and $usage, not 1 and 2"
# The examples of the README and the manual run as written, on a plan with their creditors, each
# up to its first pipe (where another program takes over); a JSON answer parses as JSON. The
# full-screen start with a plan has its own script.
source_dir=$(cd "$(dirname "$E2E_LIB")/../.." && pwd)
mkdir examples
cd examples
"$BIN_DIR/make_plan" HOME 7 1 150.75 "Visa|18.5|3200|60" "Sears|21|1850|75" "Store & Co|0|900|30"
# The list the import examples read: the README's example debts.csv.
sed -n '/^```csv$/,/^```$/p' "$source_dir/README.md" | sed '1d;$d' >debts.csv
[ -s debts.csv ] || fail "the README has no example debts.csv"
planner() { env -u TERM "$BIN_DIR/planner" "$@" </dev/null; }
examples=$({
  sed -n '/^## From the shell/,/^## Terminals/p' "$source_dir/README.md" | grep '^planner '
  sed -n '/^\.SH EXAMPLES/,$p' "$source_dir/doc/planner.1" | sed 's/\\-/-/g' | grep '^planner '
})
ran=0
while IFS= read -r example; do
  command=${example%% | *}
  command=${command%%  #*}
  [[ $command =~ ^planner\ [^\ ]+\.TDF\ *$ ]] && continue  # the full screen
  ran=$((ran + 1))
  eval "$command" >example.out 2>example.err || fail "example failed: $command: $(cat example.err)"
  case "$command" in
    *"--format json"*) python3 -m json.tool example.out >/dev/null || fail "not JSON: $command" ;;
  esac
done <<<"$examples"
[ "$ran" -ge 20 ] || fail "only $ran examples were found"
cd ..

echo "PASS"
