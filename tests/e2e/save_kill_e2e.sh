#!/usr/bin/env bash
# kill -9 while the planner saves its plan again and again: after each of 100 kills the plan
# file is whole and valid, either the file as it was or one of the saves sent before the
# kill, never anything else. A temporary left by a killed save is cleared by the next save.
source "$E2E_LIB"
command -v python3 >/dev/null || fail "python3 is needed to read the plan file"
KILLS=${KILLS:-100}
SAVES=20  # saves typed ahead in each run

# The first file, saved through the screens.
e2e_start "$BIN_DIR/planner"
wait_for_main_menu
enter_creditors "Visa|18|1234.56|40" "Car Loan|6.9|8200|250"
save_plan_as budget
quit_planner
cp "$E2E_DIR/BUDGET.TDF" "$E2E_TMP/first.tdf"

# The file must be the first one but for its pledge money (bytes 2..7), and that pledge one
# of the allowed values: the last one seen or any the run typed. Prints the pledge found.
check_file() {
  python3 - "$E2E_DIR/BUDGET.TDF" "$E2E_TMP/first.tdf" "$@" <<'PY'
import sys
path, first, allowed = sys.argv[1], sys.argv[2], {float(a) for a in sys.argv[3:]}
data, base = open(path, "rb").read(), open(first, "rb").read()
if len(data) != 1121:
    sys.exit(f"the plan file has {len(data)} bytes")
if data[:2] != base[:2] or data[8:] != base[8:]:
    sys.exit("the plan file differs from the first one beyond its pledge money")
e, m = data[2], data[3:8]
mantissa = int.from_bytes(m, "little") & ((1 << 39) - 1)
value = 0.0 if e == 0 else (1 + mantissa / 2**39) * 2.0 ** (e - 129)
if data[7] & 0x80:
    value = -value
value = round(value, 2)
if value not in allowed:
    sys.exit(f"pledge money {value} was never saved")
print(f"{value:.2f}")
PY
}

# The runner's exit line after a kill: the killed program left the screen as it was, so the
# line may wrap; wrapped lines are read joined.
kill_line_shown() { tmux_cmd capture-pane -p -J -t "$E2E_SESSION" | grep -qF "E2E-EXIT rc=137"; }
wait_for_kill() { wait_until "the planner did not end on kill -9" kill_line_shown; }

pledge=0.00
mid_save=0 changed=0
for ((run = 1; run <= KILLS; run++)); do
  e2e_start "$BIN_DIR/planner"
  wait_for_main_menu
  # Load the file, then change the pledge money and save over the file, SAVES times.
  keys=(8 l Enter)
  allowed=("$pledge")
  for ((save = 1; save <= SAVES; save++)); do
    value="$run.$(printf %02d "$save")"
    allowed+=("$value")
    keys+=(3 F6 "$value" Enter 8 s Enter y)
  done
  send_keys "${keys[@]}"
  # Somewhere in the run of saves: 0 to 0.5 s after the keys went in.
  sleep "0.$((RANDOM % 5))$((RANDOM % 10))"
  kill -s KILL "$(program_pid)"
  wait_for_kill
  ls -A "$E2E_DIR" | grep -q '\.tmp' && mid_save=$((mid_save + 1))
  found=$(check_file "${allowed[@]}") || fail "after kill $run: the plan file is broken"
  [ "$found" = "$pledge" ] || changed=$((changed + 1))
  pledge=$found
done
echo "$KILLS kills: the file changed before $changed of them; $mid_save left a temporary"

# A save after all this leaves no temporary behind.
e2e_start "$BIN_DIR/planner"
wait_for_main_menu
send_keys 8 l Enter 3 F6 1.23 Enter 8 s Enter y
quit_planner
check_file 1.23 >/dev/null || fail "the last save is not in the file"
leftover=$(ls -A "$E2E_DIR" | grep -v -e '^Tulmo.Cfg$' -e '^BUDGET.TDF$' || true)
[ -z "$leftover" ] || fail "files left behind: $leftover"
echo "PASS"
