#!/usr/bin/env bash
# A plan saved as BUDGET through the File Options, the planner quit and started again, and
# the plan loaded back through the file picker: the creditors, plan, start month and pledge
# come back, and the file name stands on the title bar.
source "$E2E_LIB"
command -v python3 >/dev/null || fail "python3 is needed to read the plan file"

title_file() { screen_row 2 | grep -oE 'File:  [^ ]+' | awk '{print $2}'; }

file_options() {
  send_text 8
  wait_for_text " File Options  (S)ave  (L)oad  (N)ew   <Esc> "
  send_text "$1"
  wait_for_no_text " File Options  (S)ave  (L)oad  (N)ew   <Esc> "
}

# The View/Update list of the plan typed below, as it must look after loading.
check_plan_listed() {
  send_text 5
  wait_for_text "<Esc> When done"
  [[ $(screen_row 4) == *"Plan  2 Deferred "*"Start Month  September "*"Pledge Money  75.50 "* ]] ||
    fail "header: $(screen_row 4)"
  [[ $(screen_row 8) == *"Visa          18.00  1234.56    40.00││Car Loan       6.90  8200.00   250.00"* ]] ||
    fail "creditors: $(screen_row 8)"
  [[ $(screen_row 9) == *"││"* && $(screen_row 9) != *[A-Za-z0-9]* ]] || fail "a third row: $(screen_row 9)"
  send_keys Escape
  wait_for_main_menu
}

e2e_start "$BIN_DIR/planner"
wait_for_main_menu
# Nothing to save yet: the box that only Esc closes.
file_options s
wait_for_text " There are no records to save...   Press <Esc>"
send_keys Escape
wait_for_no_text "There are no records to save"
wait_for_main_menu
[ -z "$(ls -I Tulmo.Cfg "$E2E_DIR")" ] || fail "a file was written: $(ls "$E2E_DIR")"

enter_creditors "Visa|18|1234.56|40" "Car Loan|6.9|8200|250"
set_pledge 75.5
send_text 2
wait_for_text "Pledge Money Used Immediately"
send_text 2
wait_for_text "Pledge Money Deferred By 1 Month"
send_keys Enter
wait_for_main_menu
send_text 5
wait_for_text "<Esc> When done"
opened_on=$(shown_start_month)
send_keys Escape
wait_for_main_menu
set_start_month "$opened_on" 9
check_plan_listed

# Save: the name typed in lower case is saved upper case, and shown on the title bar.
[ "$(title_file)" = "????????" ] || fail "title bar before saving: $(screen_row 2)"
file_options s
wait_for_text "Save File Name:"
wait_for_text " Enter the file name you wish to Save    <Esc> Abandon "
send_text budget
send_keys Enter
wait_for_no_text "Save File Name:"
wait_for_main_menu
[ "$(title_file)" = BUDGET ] || fail "title bar after saving: $(screen_row 2)"
quit_planner

[ -f "$E2E_DIR/BUDGET.TDF" ] || fail "no BUDGET.TDF: $(ls "$E2E_DIR")"
size=$(stat -c %s "$E2E_DIR/BUDGET.TDF")
[ "$size" = 1121 ] || fail "BUDGET.TDF holds $size bytes"

# The record itself: plan kind, start month, pledge, the markers, the names with their
# length bytes and the 6-byte reals of both creditors; the free slots are empty.
python3 - "$E2E_DIR/BUDGET.TDF" <<'PY' || fail "BUDGET.TDF does not hold the plan"
import sys
d = open(sys.argv[1], "rb").read()

def real(at):
    b = d[at:at + 6]
    if b[0] == 0:
        return 0.0
    mantissa = int.from_bytes(b[1:6], "little") & ((1 << 39) - 1)
    value = (1 + mantissa / 2**39) * 2.0 ** (b[0] - 129)
    return -value if b[5] & 0x80 else value

def name(slot):
    at = 731 + 13 * (slot - 1)
    return d[at], d[at + 1:at + 13]

problems = []
def check(ok, what):
    if not ok:
        problems.append(what)

check(d[0] == 2 and d[1] == 9, "plan kind %d, start month %d" % (d[0], d[1]))
check(abs(real(2) - 75.5) < 1e-9, "pledge %r" % real(2))
check((d[188], d[369], d[550]) == (1, 1, 4), "markers %r" % ((d[188], d[369], d[550]),))
rows = [(b"Visa        ", 18, 1234.56, 40), (b"Car Loan    ", 6.9, 8200, 250)]
for slot, (text, apr, balance, payment) in enumerate(rows, 1):
    check(name(slot) == (12, text), "slot %d name %r" % (slot, name(slot)))
    i = 6 * (slot - 1)
    for what, at, want in (("apr", 8, apr), ("balance", 370, balance), ("payment", 551, payment)):
        got = real(at + i)
        check(abs(got - want) < 1e-7, "slot %d %s %r" % (slot, what, got))
for slot in range(3, 31):
    i = 6 * (slot - 1)
    check(name(slot) == (0, b"\xff" * 12), "slot %d name %r" % (slot, name(slot)))
    check(all(real(at + i) == 0 for at in (8, 189, 370, 551)), "slot %d not zero" % slot)
for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
cp "$E2E_DIR/BUDGET.TDF" "$E2E_TMP/saved.tdf"

# A foreign file sorts first in the picker; a file of another pattern is not listed.
head -c 1121 /dev/zero >"$E2E_DIR/ALPHA.TDF"
: >"$E2E_DIR/NOTES.TXT"

e2e_start "$BIN_DIR/planner"
wait_for_main_menu
[ "$(title_file)" = "????????" ] || fail "title bar after the new start: $(screen_row 2)"

# The foreign file is refused; the plan and its name stay as they were.
file_options l
wait_for_text " ALPHA.TDF     BUDGET.TDF "
if screen_has "NOTES"; then fail "the picker lists NOTES.TXT"; fi
send_keys Enter
wait_for_text " Not a TULMO data file.  Press any key to continue... <Esc> to quit "
send_text x
wait_for_no_text "Not a TULMO data file."
wait_for_main_menu
[ "$(title_file)" = "????????" ] || fail "title bar after the refused load: $(screen_row 2)"
send_text 5
wait_for_text "There are currently no records to view     Press <Esc>"
send_keys Escape
wait_for_no_text "There are currently no records to view"
wait_for_main_menu

# BUDGET.TDF, one to the right in the picker.
file_options l
wait_for_text " ALPHA.TDF     BUDGET.TDF "
send_keys Right
send_keys Enter
wait_for_no_text " ALPHA.TDF     BUDGET.TDF "
wait_for_main_menu
[ "$(title_file)" = BUDGET ] || fail "title bar after loading: $(screen_row 2)"
check_plan_listed

# Saving again offers BUDGET and asks before replacing it; N leaves the file as it was.
file_options s
wait_for_text "Save File Name:  BUDGET"
send_keys Enter
wait_for_text "BUDGET already exists... Overwrite (Y/N)"
send_text n
wait_for_no_text "already exists"
wait_for_main_menu
cmp -s "$E2E_DIR/BUDGET.TDF" "$E2E_TMP/saved.tdf" || fail "BUDGET.TDF changed after N"

quit_planner
e2e_stop
echo "plan save and load e2e: ok"
