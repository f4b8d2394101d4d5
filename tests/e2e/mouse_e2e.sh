#!/usr/bin/env bash
# The mouse as a terminal reports it: in the planner a click on a main-menu item chooses it,
# the wheel scrolls the payment schedule, and mouse reporting is off again after quitting
# and after SIGTERM; --no-mouse leaves it off. The set-up program's menu takes a click too.
source "$E2E_LIB"

# What the terminal would send for a left click on a cell: press and release.
click() {
  send_text $'\e[<0;'"$1;$2M"
  send_text $'\e[<0;'"$1;$2m"
}
wheel_down() { send_text $'\e[<65;40;12M'; }

mouse_reporting() { pane_value '#{mouse_standard_flag}#{mouse_sgr_flag}'; }
expect_mouse() {
  [ "$(mouse_reporting)" = "$1" ] || fail "mouse reporting flags $(mouse_reporting), not $1"
}

e2e_start "$BIN_DIR/planner"
wait_for_main_menu
expect_mouse 11

# Item 8 is on row 15.
click 30 15
wait_for_text " File Options  (S)ave  (L)oad  (N)ew   <Esc> "
send_keys Escape
wait_for_no_text " File Options "
wait_for_main_menu

# A plan whose payment schedule runs past one screen.
enter_creditors "Visa|18|2500|60" "Mortgage|4.5|60000|400" "Store Card|0|2000|25"
set_pledge 25
send_text 7
wait_for_text "<F8> Pmt"
send_keys F8
wait_for_text "<Alt><P> To Print"
wait_for_text "Monthly Payment Sche"
sixth=$(screen_row 9)
[ -n "${sixth// /}" ] || fail "no sixth line in the viewer"
wheel_down
wait_until "one wheel turn did not scroll three lines" row_is 6 "$sixth"
send_keys Escape
wait_for_text "<F8> Pmt"
send_keys Escape
wait_for_main_menu
quit_planner
expect_mouse 00

e2e_start "$BIN_DIR/planner"
wait_for_main_menu
expect_mouse 11
kill -s TERM "$(program_pid)"
wait_for_exit 143
expect_mouse 00

e2e_start "$BIN_DIR/planner" --no-mouse
wait_for_main_menu
expect_mouse 00
click 30 15
send_text 1
wait_for_text " September  October    November   December"
screen_has " File Options " && fail "a click acted with --no-mouse"
send_keys Escape
wait_for_no_text " September  October    November   December"
wait_for_main_menu
quit_planner

# The set-up program: item 9 quits.
e2e_start "$BIN_DIR/install"
wait_for_install_menu
expect_mouse 11
click 50 19
wait_for_exit 0
expect_mouse 00
e2e_start "$BIN_DIR/install" --no-mouse
wait_for_install_menu
expect_mouse 00
send_text q
wait_for_exit 0
e2e_stop
