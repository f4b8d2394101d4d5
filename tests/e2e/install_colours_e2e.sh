#!/usr/bin/env bash
# The set-up program changes the main menu's highlight background to red and saves it; the
# planner started next shows its menu bar in red.
source "$E2E_LIB"

e2e_start "$BIN_DIR/install"
wait_for_install_menu
[ "$(background_at 11 'Backdrop Colors')" = 46 ] || fail "bar not on the first item"

# Main Menu Colors, Highlighted Background (the sixth element), colour 4.
send_text m
wait_for_text "Main Menu Colors Sub Menu"
for _ in 1 2 3 4 5; do send_keys Down; done
send_text 4
wait_for_text "<F2> Reset  <Esc> When done"
bar_red() { [ "$(background_at 12 'ain Menu Colors')" = 41 ]; }
wait_until "the miniature's bar did not turn red" bar_red
send_keys Escape
wait_for_install_menu

# Save: the file existed at start, so the overwrite question comes first.
send_text S
wait_for_text "Overwrite TULMO.CFG (Y/N)"
send_text y
wait_for_text " Changes have been saved to TULMO.CFG      Press any key... "
send_keys Space
wait_for_no_text "Changes have been saved"
[ "$(od -An -tu1 -j10 -N1 "$E2E_DIR/Tulmo.Cfg" | tr -d ' ')" = 4 ] ||
  fail "MenuHighlightBg in Tulmo.Cfg is not 4"

# Nothing is pending after the save: Q ends at once and gives the terminal back.
send_text q
wait_for_exit 0
screen_has "Save changes to TULMO CFG" && fail "the quit question after a save"
[ "$(pane_value '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"

e2e_start "$BIN_DIR/planner"
wait_for_main_menu
[ "$(background_at 8 '[1] Choose')" = 41 ] || fail "the planner's menu bar is not red"
[ "$(background_at 9 '[2] Select')" = 44 ] || fail "item 2 not in the menu colours"
quit_planner
e2e_stop
echo "install colours e2e: ok"
