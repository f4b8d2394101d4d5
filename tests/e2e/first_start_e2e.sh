#!/usr/bin/env bash
# The planner's first start in an empty directory: the notice, a key on to the printer
# menu left with Esc, the main menu, and a factory Tulmo.Cfg of 404 bytes; the next start reads that file
# and goes straight to the main menu.
E2E_EMPTY_DIR=1
source "$E2E_LIB"

e2e_start "$BIN_DIR/planner"
wait_for_text " Config file and printer definition not found. "
wait_for_text " Press any key for printer set up... "
[[ $(screen_row 16) == *"┌"*"┐"* && $(screen_row 19) == *"└"*"┘"* ]] ||
  fail "no frame around the notice"
pass_config_missing_notice
send_keys Escape
wait_for_main_menu
screen_has "Config file and printer definition not found." && fail "the notice is still shown"

[ -f "$E2E_DIR/Tulmo.Cfg" ] || fail "no Tulmo.Cfg: $(ls -A "$E2E_DIR")"
[ "$(stat -c %s "$E2E_DIR/Tulmo.Cfg")" = 404 ] || fail "Tulmo.Cfg is not 404 bytes"
write_factory_config "$E2E_TMP/factory.cfg"
cmp "$E2E_DIR/Tulmo.Cfg" "$E2E_TMP/factory.cfg" || fail "Tulmo.Cfg is not the factory file"
[ "$(ls -A "$E2E_DIR")" = Tulmo.Cfg ] || fail "other files were left: $(ls -A "$E2E_DIR")"
quit_planner

e2e_start "$BIN_DIR/planner"
wait_for_main_menu
screen_has "Config file and printer definition not found." && fail "the notice on the second start"
cmp "$E2E_DIR/Tulmo.Cfg" "$E2E_TMP/factory.cfg" || fail "Tulmo.Cfg changed on the second start"
quit_planner
