#!/usr/bin/env bash
# Plans in and out as text: the README's example list and commands run as written, the plan
# file they make loaded by the full-screen planner with its creditors listed, the CSV export
# read back by a CSV reader, and a list with problems refused with nothing written.
source "$E2E_LIB"
command -v python3 >/dev/null || fail "python3 is needed to read the README and the CSV"
cd "$E2E_DIR"
readme="$(dirname "$E2E_LIB")/../../README.md"

# The section's CSV block is debts.csv; its sh block holds the commands.
python3 - "$readme" <<'PY' || fail "the README has no example list and commands"
import re, sys
text = open(sys.argv[1]).read()
section = text[text.index("### Plans in and out as text"):]
csv = re.search(r"```csv\n(.*?)```", section, re.S).group(1)
sh = re.search(r"```sh\n(.*?)```", section, re.S).group(1)
open("debts.csv", "w").write(csv)
open("commands.sh", "w").write(sh)
PY
PATH="$BIN_DIR:$PATH" bash -e commands.sh </dev/null >out.txt 2>errors.txt ||
  fail "the README's commands failed: $(cat errors.txt)"
[ ! -s errors.txt ] || fail "standard error was not empty: $(cat errors.txt)"
grep -q "DEBTS.TDF: 3 creditors imported" out.txt || fail "import said: $(cat out.txt)"
cmp DEBTS.TDF COPY.TDF || fail "the JSON round trip did not give the same plan file"

python3 - DEBTS.csv <<'PY' || fail "the exported CSV does not hold the list"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], newline="", encoding="utf-8")))
want = [("Visa, Gold", "18.90", "1234.56", "25.00"), ("Sears", "21.00", "850.00", "30.00"),
        ("Auto Loan", "6.50", "12000.00", "350.00")]
got = [(r["Name"], r["APR"], r["Balance"], r["Payment"]) for r in rows]
if got != want:
    sys.exit("rows: %r" % got)
PY

# A list with problems: each named on its line, nothing written, status 1.
printf 'name,apr,balance,payment\nMortgage Company,6.5,1000,25\nVisa,105.50,1000,25\n' >bad.csv
before=$(ls -I bad.txt)
set +e
"$BIN_DIR/planner" import bad.csv -o BAD.TDF 2>bad.txt
status=$?
set -e
[ "$status" = 1 ] || fail "import of bad.csv ended with $status"
grep -qx 'bad.csv:2: name: "Mortgage Company" is longer than 12 characters' bad.txt &&
  grep -qx 'bad.csv:3: apr: 105.50 is above the highest rate 99.99' bad.txt ||
  fail "problems: $(cat bad.txt)"
[ "$(ls -I bad.txt)" = "$before" ] || fail "a file was written: $(ls)"

# The full-screen planner loads the imported plan and lists its creditors.
rm COPY.TDF
e2e_start "$BIN_DIR/planner"
wait_for_main_menu
send_text 8
wait_for_text " File Options  (S)ave  (L)oad  (N)ew   <Esc> "
send_text l
wait_for_text " DEBTS.TDF "
send_keys Enter
wait_for_text "File:  DEBTS"
wait_for_main_menu
send_text 5
wait_for_text "<Esc> When done"
[[ $(screen_row 4) == *"Plan  1 Immediate "*"Start Month  February "*"Pledge Money  150.00 "* ]] ||
  fail "header: $(screen_row 4)"
wait_for_text "Visa, Gold    18.90  1234.56    25.00"
wait_for_text "Auto Loan      6.50 12000.00   350.00"
send_keys Escape
wait_for_main_menu
quit_planner
