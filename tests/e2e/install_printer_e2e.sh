#!/usr/bin/env bash
# A printer picked from the catalogue in the set-up program and saved: the planner started
# next prints the worksheet on LPT1 after that printer's normal-print sequence, and a report
# between its compressed-print and normal-print sequences.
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
# The model's sequences as the catalogue holds them: PCL resets to 10 pitch for normal print
# and to 16.66 pitch for compressed print.
normal=$'\033&10O\033(10U\033(s0p10h12v0s0b3T'
compressed=$'\033&10O\033(10U\033(s0p16.66h8.5v0s0b0T'
cmp -n ${#normal} <(printf '%s' "$normal") "$E2E_DIR/LPT1" ||
  fail "the worksheet does not start with the model's normal sequence"

# A report printed from the viewer: the printer channel stays open, so the report follows
# the worksheet in LPT1.
worksheet_bytes=$(stat -c %s "$E2E_DIR/LPT1")
enter_creditors "Visa|18|2500|60"
send_text 7
wait_for_text "<F7> All   <F8> Pmt   <F9> Bal   <F10> Pri   <ESC> When done"
send_keys F8
wait_for_text "<Pgup>  <Pgdn>  <Home>  <End>  <Alt><P> To Print"
wait_for_text "Monthly Payment Sche"
send_keys M-p
wait_for_text "<F7> All   <F8> Pmt   <F9> Bal   <F10> Pri   <ESC> When done"
report="$E2E_TMP/report.prn"
tail -c +$((worksheet_bytes + 1)) "$E2E_DIR/LPT1" >"$report"
grep -qa "Monthly Payment Schedule" "$report" || fail "no payment schedule after the worksheet"
cmp -n ${#compressed} <(printf '%s' "$compressed") "$report" ||
  fail "the report does not start with the model's compressed sequence"
cmp <(printf '%s' "$normal") <(tail -c ${#normal} "$report") ||
  fail "the report does not end with the model's normal sequence"
send_keys Escape
wait_for_main_menu
quit_planner
e2e_stop
echo "install printer e2e: ok"
