#!/usr/bin/env bash
# The printer menu on a first start: a model picked from the catalogue with a first letter and
# the arrows, the pick list's help, [5], and the new Tulmo.Cfg holding the model.
E2E_EMPTY_DIR=1
source "$E2E_LIB"

e2e_start "$BIN_DIR/planner"
wait_for_text " Press any key for printer set up... "
send_keys Space
wait_for_text " Printer Menu "
send_text 1
wait_for_text "ALPS ALQ200/3000/P2400C"
wait_for_text " Pgdn "
send_text h
send_keys Down Down Down Down
send_keys F1
wait_for_text " Help - Pick Printer From List "
send_keys Space
wait_for_no_text " Help - Pick Printer From List "
send_keys Enter
wait_for_text "Current Printer : HP Laserjet II Series"
wait_for_text "<Alt><P> Print test"
send_text 5
wait_for_main_menu

[ -f "$E2E_DIR/Tulmo.Cfg" ] || fail "no Tulmo.Cfg: $(ls -A "$E2E_DIR")"
grep -qa "HP Laserjet II Series" "$E2E_DIR/Tulmo.Cfg" || fail "the picked model is not in Tulmo.Cfg"
grep -qa "PickList" "$E2E_DIR/Tulmo.Cfg" || fail "the printer kind is not in Tulmo.Cfg"
quit_planner
