#!/usr/bin/env bash
# A resize while each kind of modal screen waits for its key: shrunk below 80x25 the screen
# gives way to the size notice, grown larger or back to 80x25 it shows the same screen again,
# and the screen still answers its keys. The kinds: the main menu, the pickers, both field
# editors, the error box, the yes/no box, the file options and the file picker, the help
# viewer, the creditor list, the profile, the report viewer, the paper box (a wait without
# the status line) and the printer's Retry/Abort box; on a first start the box that says the
# configuration is missing, the printer menu and its pick list; in install its menu, a colour
# sub-menu, the printer help, both sequence editors and its two questions.
source "$E2E_LIB"

# The screen without its clock row, which ticks.
still_screen() { capture | sed 2d; }

# Shrinks, grows and restores the window: back at 80x25 the screen must be as it was.
resize_around() {
  local text=$1 before
  before=$(still_screen)
  resize_to 60 20
  wait_for_text "at least 80x25 (it is 60x20)"
  send_text "x"  # typed blind: not acted on
  resize_to 100 30
  wait_for_text "$text"
  resize_to 80 25
  wait_until "not the same screen after a resize over \"$text\"" screen_is "$before"
}
screen_is() { [ "$(still_screen)" = "$1" ]; }

# True when the screen has $1 lines that match the pattern $2.
lines_matching() { [ "$(capture | grep -cE "$2")" = "$1" ]; }

# The planner's main menu with nothing over it: all ten of its items in view.
wait_for_bare_menu() {
  wait_until "the main menu is not shown alone" lines_matching 10 '│  \[[0-9Q]\] '
}

# install's menu with nothing over it: all nine of its items in view.
wait_for_bare_install_menu() {
  wait_until "install's menu is not shown alone" lines_matching 9 \
    '│ (Backdrop|Main Menu|Help Screen|Preference Box|Dialog Box|Report / Display) Colors|│ (Custom Printer Setup|Save Changes to Disk|Quit Installation) '
}

# Each row read from the input: the keys that open the screen (tmux key names), the text it
# shows, the keys that close it again. $1 waits for the screen the rows start from.
check_screens() {
  local home=$1 open text close
  while IFS='|' read -r open text close; do
    [ -n "$open" ] || continue
    # shellcheck disable=SC2086
    send_keys $open
    wait_for_text "$text"
    resize_around "$text"
    # shellcheck disable=SC2086
    send_keys $close
    wait_for_no_text "$text"
    "$home"
  done
}

# LPT1 refuses every byte, so that printing brings up the Retry/Abort box.
ln -s /dev/full "$E2E_DIR/LPT1"
e2e_start "$BIN_DIR/planner"
wait_for_main_menu
resize_around "[Q] Quit Program"
enter_creditors "Visa|18|1234.56|40"
save_plan_as budget

check_screens wait_for_bare_menu <<'TABLE'
1| September  October    November   December|Escape
2|Pledge Money Used Immediately|Escape
3| Enter Pledge Money....... |Escape
4|Input Creditor Name and press <Enter>|Escape
4 Enter| Creditor can not be blank     Press <Esc> |Escape Escape
5|<Esc> When done|Escape
6|Extra money goes to debts with the highest APR|Escape
7|<F7> All   <F8> Pmt   <F9> Bal   <F10> Pri   <ESC> When done|Escape
7 F8|<Alt><P> To Print|Escape Escape
8| File Options  (S)ave  (L)oad  (N)ew   <Esc> |Escape
8 s|Save File Name:|Escape Escape
8 s Enter|BUDGET already exists... Overwrite (Y/N)|n
8 l| BUDGET.TDF |Escape Escape
F1| Help - Tulmo Overview |Escape
9|Set paper to top of form & press any key|Escape
9 Enter|Printer Error...  (R)etry or (A)bort|a
TABLE
quit_planner

# A first start: the box that tells the configuration is missing, the printer menu, and its
# pick list of models.
rm "$E2E_DIR/Tulmo.Cfg"
e2e_start "$BIN_DIR/planner"
wait_for_text " Config file and printer definition not found. "
resize_around " Config file and printer definition not found. "
send_keys Enter
wait_for_text " Printer Menu "
resize_around " Printer Menu "
send_text 1
wait_for_text "ALPS ALQ200/3000/P2400C"
resize_around "ALPS ALQ200/3000/P2400C"
send_keys Escape
wait_for_no_text "ALPS ALQ200/3000/P2400C"
wait_for_text " Printer Menu "
send_keys Escape
wait_for_main_menu
quit_planner

# install: its menu, a colour sub-menu, the printer menu with its help, both sequence
# editors, the overwrite question, and the question at quit with changes pending (F7 makes
# them).
e2e_start "$BIN_DIR/install"
wait_for_install_menu
resize_around "Quit Installation"
check_screens wait_for_bare_install_menu <<'TABLE'
b|Backdrop Colors Sub Menu|Escape
c| Printer Menu |Escape
c F1| Help - |Escape Escape
c 2| Compressed Print Dot Matrix |Escape Escape
c 3|Compressed Print Laser Sequence|Escape Escape
s|Overwrite TULMO.CFG (Y/N)|n
TABLE
send_keys F7
send_text q
wait_for_text " Save changes to TULMO CFG...     (Y/N) "
resize_around " Save changes to TULMO CFG...     (Y/N) "
send_text n
wait_for_exit 0
echo "PASS"
