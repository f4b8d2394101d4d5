#!/usr/bin/env bash
# A printer picked from the catalogue in the set-up program and saved: the planner started
# next prints the worksheet on LPT1 after that printer's normal-print sequence.
source "$E2E_LIB"

e2e_start "$BIN_DIR/install"
wait_for_install_menu
send_text c
wait_for_text " Printer Menu "
send_text 1
wait_for_text "ALPS ALQ200/3000/P2400C"
send_text h
send_keys Down Down Down Down Enter
wait_for_text "Current Printer : HP Laserjet II Series"
send_text 5
wait_for_install_menu

# A printer picked counts as a change: Q asks, Y saves (after the overwrite question).
send_text Q
wait_for_text " Save changes to TULMO CFG...     (Y/N) "
send_text Y
wait_for_text "Overwrite TULMO.CFG (Y/N)"
send_text Y
wait_for_exit 0
grep -qa "HP Laserjet II Series" "$E2E_DIR/Tulmo.Cfg" || fail "the picked model is not in Tulmo.Cfg"

e2e_start "$BIN_DIR/planner"
wait_for_main_menu
send_text 9
wait_for_text "Set paper to top of form & press any key"
send_keys Space
wait_for_no_text "Set paper to top of form"
wait_for_main_menu
[ -f "$E2E_DIR/LPT1" ] || fail "nothing was printed"
# The PCL reset to 10 pitch, as the catalogue holds it for this model.
cmp -n 10 <(printf '\033&10O\033(10U') "$E2E_DIR/LPT1" ||
  fail "the worksheet does not start with the model's normal sequence"
quit_planner
e2e_stop
echo "install printer e2e: ok"
