#!/usr/bin/env bash
# A Tulmo.Cfg that is a symbolic link to a file that holds no configuration is never written
# through: the planner's first start goes on with the settings in memory, the set-up program
# says the changes were not saved, and the file the link points to, its directory and the
# link stay as they were.
E2E_EMPTY_DIR=1
source "$E2E_LIB"
mkdir "$E2E_TMP/elsewhere"
printf 'ssh-ed25519 AAAA user@host\n' >"$E2E_TMP/elsewhere/authorized_keys"  # 28 bytes
head -c 1221 /dev/urandom >"$E2E_TMP/elsewhere/passwd"
cp -p "$E2E_TMP/elsewhere/authorized_keys" "$E2E_TMP/keys.before"
cp -p "$E2E_TMP/elsewhere/passwd" "$E2E_TMP/passwd.before"

check_untouched() {
  [ -L "$E2E_DIR/Tulmo.Cfg" ] || fail "the link Tulmo.Cfg was replaced"
  cmp "$E2E_TMP/elsewhere/authorized_keys" "$E2E_TMP/keys.before" || fail "authorized_keys changed"
  cmp "$E2E_TMP/elsewhere/passwd" "$E2E_TMP/passwd.before" || fail "passwd changed"
  [ "$(ls -A "$E2E_TMP/elsewhere")" = "$(printf 'authorized_keys\npasswd')" ] ||
    fail "files were left beside the target: $(ls -A "$E2E_TMP/elsewhere")"
  [ "$(ls -A "$E2E_DIR")" = Tulmo.Cfg ] || fail "files were left: $(ls -A "$E2E_DIR")"
}

# The planner: a file shorter than a record counts as missing; the first start's save fails.
ln -s ../elsewhere/authorized_keys "$E2E_DIR/Tulmo.Cfg"
e2e_start "$BIN_DIR/planner"
wait_for_text " Config file and printer definition not found. "
send_keys Space
wait_for_text " Printer Menu "
send_keys Escape
wait_for_main_menu
check_untouched
quit_planner
e2e_stop

# The set-up program: a long enough file reads as a configuration, but is no configuration
# file; the save after the overwrite question fails with the notice.
rm "$E2E_DIR/Tulmo.Cfg"
ln -s ../elsewhere/passwd "$E2E_DIR/Tulmo.Cfg"
e2e_start "$BIN_DIR/install"
wait_for_install_menu
change_backdrop_border
send_text s
wait_for_text " Config file already exists...    Overwrite TULMO.CFG (Y/N) "
send_text y
wait_for_text " Cannot write TULMO.CFG, changes NOT saved     Press <Esc>"
send_keys Escape
wait_for_no_text "changes NOT saved"
check_untouched
send_text q
wait_for_text " Save changes to TULMO CFG...     (Y/N) "
send_text n
wait_for_exit 0
check_untouched
e2e_stop
echo "configuration link e2e: ok"
