#!/usr/bin/env bash
# A plan file named on the command line: the full-screen planner starts with it loaded, found
# by the name as the program saved it; one that is not a plan gets the file screens' message
# over the main screen; one that is not there is refused before the terminal is taken.
source "$E2E_LIB"
cd "$E2E_DIR"
"$BIN_DIR/make_plan" HOME 4 1 120 "Visa Gold|18.5|3200|60" "Car Loan|7|9000|250"
head -c 1121 /dev/zero >JUNK.TDF

e2e_start "$BIN_DIR/planner" home --no-mouse
wait_for_main_menu
[[ $(screen_row 2) == *"File:  HOME"* ]] || fail "the title does not show the plan: $(screen_row 2)"
send_text 5
wait_for_text "Visa Gold"
wait_for_text "Car Loan"
send_keys Escape
wait_for_no_text "Car Loan"
wait_for_main_menu
quit_planner

e2e_start "$BIN_DIR/planner" JUNK.TDF
wait_for_text " Not a TULMO data file.  Press any key to continue... <Esc> to quit "
screen_lacks "[Q] Quit Program" || fail "the main menu came before the message"
send_keys Space
wait_for_main_menu
[[ $(screen_row 2) == *"File:  ????????"* ]] || fail "a refused file named its plan: $(screen_row 2)"
quit_planner
e2e_stop

# Refused from the shell, with the terminal never taken: exit status 1 and one line.
set +e
missing=$(env -u TERM "$BIN_DIR/planner" MISSING.TDF 2>&1 </dev/null)
missing_status=$?
cp HOME.TDF home.tdf
two=$(env -u TERM "$BIN_DIR/planner" Home.tdf 2>&1 </dev/null)
two_status=$?
set -e
[ "$missing_status" -eq 1 ] || fail "a missing plan ended with status $missing_status"
[ "$missing" = "planner: MISSING.TDF: no such file" ] || fail "message: $missing"
[ "$two_status" -eq 1 ] || fail "an ambiguous name ended with status $two_status"
[ "$two" = "planner: Home.tdf: more than one plan file matches: HOME.TDF and home.tdf" ] ||
  fail "message: $two"
echo "PASS"
