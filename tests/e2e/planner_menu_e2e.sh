#!/usr/bin/env bash
# The planner's main menu as a person sees it at 80x25: the main screen and menu, a ticking
# clock, a help screen, the pledge money, and quitting with the terminal given back.
source "$E2E_LIB"

clock_text() { screen_row 2 | grep -oE '[ 0-9][0-9]:[0-9]{2}:[0-9]{2}' || true; }

e2e_start "$BIN_DIR/planner"
wait_for_text " Main Menu "
wait_for_text "[Q] Quit Program"

# The main screen: double frame, title bar, menu labels, the first description.
[[ $(screen_row 1) == " ╔═"*"╦"*"╦"*"╗" ]] || fail "top frame: $(screen_row 1)"
[[ $(screen_row 3) == " ╠═"*"╩"*"╩"*"╣" ]] || fail "title bar edge: $(screen_row 3)"
[[ $(screen_row 25) == " ╚═"*"╝" ]] || fail "bottom frame: $(screen_row 25)"
[[ $(screen_row 2) == *"File:  ????????"*"Debt Liquidation Planner"*"Time:"* ]] ||
  fail "title bar: $(screen_row 2)"
labels=(" [1] Choose Start Month" " [2] Select Liquidation Plan" " [3] Input Pledge Money"
  " [4] Enter Creditor Information" " [5] View/Update Creditor Information"
  " [6] Tulmo Payoff Strategy" " [7] Print Tulmo Reports" " [8] File Save/Load"
  " [9] WorkSheet for Data Entry" " [Q] Quit Program")
for i in "${!labels[@]}"; do
  row=$((8 + i))
  [[ $(screen_row "$row") == *"│ ${labels[$i]}"* ]] || fail "row $row: $(screen_row "$row")"
done
[[ $(screen_row 7) == *"┌"*" Main Menu "*"┐"* ]] || fail "menu title: $(screen_row 7)"
[[ $(screen_row 24) == *"The month when you put debt liquidation plan into action"* ]] ||
  fail "description: $(screen_row 24)"
[ "$(background_at 8 '[1] Choose')" = 46 ] || fail "bar not on item 1"
[ "$(background_at 9 '[2] Select')" = 44 ] || fail "item 2 not in the menu colours"

# The clock ticks while the menu waits.
first=$(clock_text)
[ -n "$first" ] || fail "no clock on row 2"
clock_moved() { [ "$(clock_text)" != "$first" ]; }
wait_until -t 10 "the clock stood still at $first" clock_moved

# The bar moves and the description follows.
send_keys Down
wait_for_text "Select a liquidation plan that fits your budget"
[ "$(background_at 9 '[2] Select')" = 46 ] || fail "bar not on item 2"
[ "$(background_at 8 '[1] Choose')" = 44 ] || fail "item 1 still highlighted"

# A help screen opens and closes again.
send_keys F1
wait_for_text " Help - Tulmo Overview "
send_keys Escape
wait_for_no_text " Help - Tulmo Overview "
wait_for_text "[5] View/Update Creditor Information"

# The pledge money: 150.75 is accepted and shown when the box opens again.
send_text 3
wait_for_text " Enter Pledge Money....... "
send_keys F6
send_text 150.75
send_keys Enter
wait_for_no_text " Enter Pledge Money....... "
wait_for_text "The extra amount pledged each month toward debt liquidation"
send_text 3
wait_for_text " Enter Pledge Money....... 150.75"
send_keys Escape
wait_for_no_text " Enter Pledge Money....... "

# Q only moves the bar to the quit item; Enter quits and gives the terminal back.
send_text Q
wait_for_text "Quit the Vove Dazuvdation Program"
[ "$(background_at 17 '[Q] Quit')" = 46 ] || fail "bar not on the quit item"
send_keys Enter
wait_for_exit 0
[ "$(pane_value '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
e2e_stop
echo "planner menu e2e: ok"
