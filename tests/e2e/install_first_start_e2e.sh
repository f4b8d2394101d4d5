#!/usr/bin/env bash
# The set-up program's first start in an empty directory: the notice, the printer menu, a
# factory Tulmo.Cfg, then its own main screen.
E2E_EMPTY_DIR=1
source "$E2E_LIB"

e2e_start "$BIN_DIR/install"
pass_config_missing_notice
send_keys Escape
wait_for_install_menu
write_factory_config "$E2E_TMP/factory.cfg"
cmp "$E2E_DIR/Tulmo.Cfg" "$E2E_TMP/factory.cfg" || fail "Tulmo.Cfg is not the factory file"

# Nothing changed: Q asks nothing and the screen is cleared.
send_text Q
wait_for_exit 0
screen_has "Tulmo Install" && fail "the main screen was left on the terminal"
[ "$(pane_value '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
e2e_stop
echo "install first start e2e: ok"
