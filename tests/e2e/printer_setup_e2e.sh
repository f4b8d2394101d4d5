#!/usr/bin/env bash
# The planner's first start in an empty directory with a printer picked: the notice, the
# printer menu, "Toshiba P321" found in the pick list with a first letter, the arrows and the
# page key (the pick list's help on the way), [5], the main menu, and a Tulmo.Cfg holding that
# printer; the next start reads that file without the notice.
E2E_EMPTY_DIR=1
source "$E2E_LIB"

e2e_start "$BIN_DIR/planner"
pass_config_missing_notice
send_text 1
wait_for_text "ALPS ALQ200/3000/P2400C"
wait_for_text " Pgdn "
# H twice goes to position 19, Down to 20; the second page keeps the position.
send_text hh
send_keys Down
send_keys F1
wait_for_text " Help - Pick Printer From List "
send_keys Space
wait_for_no_text " Help - Pick Printer From List "
send_keys NPage
wait_for_text " Pgup "
wait_for_text "Toshiba P321SL"
send_keys Enter
wait_for_no_text " Pgup "
wait_for_text "<Alt><P> Print test"
[[ $(screen_row 2) =~ ^"Current Printer : Toshiba P321"\ *$ ]] ||
  fail "the current printer is not Toshiba P321: $(screen_row 2)"
send_text 5
wait_for_main_menu

# The factory colours, then kind "PickList", the model and its two sequences.
write_factory_config "$E2E_TMP/factory.cfg"
{
  head -c 38 "$E2E_TMP/factory.cfg"
  printf '\x08PickList' && ff_bytes 2
  printf '\x0cToshiba P321' && ff_bytes 68
  printf '\x06\x1b\x1e\x09\x1b\x1f\x0d' && ff_bytes 130
  printf '\x05\x1b\x2a\x30\x1b\x5b' && ff_bytes 131
} >"$E2E_TMP/toshiba.cfg"
[ -f "$E2E_DIR/Tulmo.Cfg" ] || fail "no Tulmo.Cfg: $(ls -A "$E2E_DIR")"
cmp "$E2E_DIR/Tulmo.Cfg" "$E2E_TMP/toshiba.cfg" || fail "Tulmo.Cfg does not hold Toshiba P321"
quit_planner

e2e_start "$BIN_DIR/planner"
wait_for_main_menu
screen_has "Config file and printer definition not found." && fail "the notice on the second start"
cmp "$E2E_DIR/Tulmo.Cfg" "$E2E_TMP/toshiba.cfg" || fail "Tulmo.Cfg changed on the second start"
quit_planner
