#!/usr/bin/env bash
# The planner where it cannot draw and where the system refuses its writes: a terminal that
# cannot move its cursor and output into a pipe are refused with one line and status 1, the
# terminal untouched; under a file-size limit of 0 a save ends in the write-error message and
# the program carries on.
source "$E2E_LIB"

e2e_start env TERM=dumb "$BIN_DIR/planner"
wait_for_exit 1
screen_has "planner: This program needs a full-screen terminal" || fail "no reason given"
[ "$(pane_value '#{alternate_on}')" = 0 ] || fail "the alternate screen was entered"
[ "$(capture | grep -c .)" = 2 ] || fail "more than the one line and the exit line"

e2e_start sh -c '"$0" | cat' "$BIN_DIR/planner"
wait_for_exit 0  # the status of cat; the planner's line comes first
screen_has "planner: This program needs a full-screen terminal" || fail "no reason given"
[ "$(pane_value '#{alternate_on}')" = 0 ] || fail "the alternate screen was entered"

e2e_start sh -c 'ulimit -f 0 && exec "$0"' "$BIN_DIR/planner"
wait_for_main_menu
enter_creditors "Visa|18|1234.56|40"
send_text 8
wait_for_text " File Options  (S)ave  (L)oad  (N)ew   <Esc> "
send_text s
wait_for_text "Save File Name:"
send_text budget
send_keys Enter
wait_for_text " Error During Write  Press any key to continue... <Esc> to quit "
send_keys Escape
wait_for_no_text "Error During Write"
wait_for_main_menu
leftover=$(ls -A "$E2E_DIR" | grep -v '^Tulmo.Cfg$' || true)
[ -z "$leftover" ] || fail "files left behind: $leftover"
quit_planner
