#!/usr/bin/env bash
# A Tulmo.Cfg that cannot be replaced (here a directory of that name): the set-up program
# says the changes were not saved, leaves the entry as it was and keeps the changes, so that
# quitting still asks.
E2E_EMPTY_DIR=1
source "$E2E_LIB"
mkdir "$E2E_DIR/Tulmo.Cfg"

e2e_start "$BIN_DIR/install"
wait_for_text " Press any key for printer set up... "
send_keys Space
wait_for_text " Printer Menu "
send_keys Escape
wait_for_install_menu

change_backdrop_border
send_text s
wait_for_text " Cannot write TULMO.CFG, changes NOT saved     Press <Esc>"
send_keys Escape
wait_for_no_text "changes NOT saved"
[ -d "$E2E_DIR/Tulmo.Cfg" ] || fail "the directory named Tulmo.Cfg was replaced"

send_text q
wait_for_text " Save changes to TULMO CFG...     (Y/N) "
send_text n
wait_for_exit 0
[ "$(ls -A "$E2E_DIR")" = Tulmo.Cfg ] || fail "files were left: $(ls -A "$E2E_DIR")"
e2e_stop
echo "install failing save e2e: ok"
