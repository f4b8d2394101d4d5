#!/usr/bin/env bash
# The report viewer scrolled a line, a page and to its ends in the payment schedule of an
# 8-creditor plan, the terminal moving the rows itself: after every key the screen is what a
# full redraw of it shows. Then the same resized in the middle of the scrolling (to a larger
# terminal, the screen in its middle, and back), and under a TERM whose terminfo has neither
# scroll regions nor inserted and deleted lines.
source "$E2E_LIB"

(cd "$E2E_DIR" && "$BIN_DIR/make_plan" EIGHT 1 1 150 "Visa|18.5|3200|60" "MasterCard|21|1850|75" \
  "Discover|15.9|4100|90" "Car Loan|7.5|9800|240" "Store Card|24|650|25" \
  "Student|5.5|12000|130" "Dentist|0|900|45" "Furniture|19|2300|70")

# A terminal like tmux without its scrolling operations, compiled into a private directory.
terminfo_dir="$E2E_TMP/terminfo"
mkdir -p "$terminfo_dir"
base_term=tmux-256color
infocmp "$base_term" >/dev/null 2>&1 || base_term=screen-256color
printf 'noscroll|%s without scrolling,\n\tcsr@, ind@, ri@, indn@, rin@, il@, il1@, dl@, dl1@,\n\tuse=%s,\n' \
  "$base_term" "$base_term" >"$E2E_TMP/noscroll.src"
tic -o "$terminfo_dir" "$E2E_TMP/noscroll.src" || fail "tic could not compile the entry"
TERMINFO="$terminfo_dir" infocmp noscroll | grep -qE '(^|[[:space:]])csr=' &&
  fail "the entry still has a scroll region"

viewer_prompt="<Pgup>  <Pgdn>  <Home>  <End>  <Alt><P> To Print"

# The screen without the clock's row, which changes by itself (row 2, lower when the screen
# sits in the middle of a larger terminal).
screen_body() { capture | sed '/ Time: *[0-9]/d'; }

# Waits until the screen has held still for half a second.
settle() {
  local now
  now=$(screen_body)
  until sleep 0.5 && [ "$(screen_body)" = "$now" ]; do now=$(screen_body); done
}

# The screen as it stands must be the one a full redraw gives: a resize to one column more
# and back makes the program draw everything again.
expect_same_as_redraw() {
  local shown size
  shown=$(screen_body)
  size=$(pane_value '#{window_width} #{window_height}')
  resize_to $((${size% *} + 1)) "${size#* }"
  wait_until "no redraw at the wider size" [ "$(pane_value '#{window_width}')" = $((${size% *} + 1)) ]
  resize_to "${size% *}" "${size#* }"
  local deadline=$((SECONDS + 5))
  until [ "$(screen_body)" = "$shown" ]; do
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "after $1 the screen differs from its full redraw:
$(diff <(echo "$shown") <(screen_body) | cat -A)"
    sleep 0.1
  done
}

# Opens the payment schedule of EIGHT.TDF from the main menu.
open_schedule() {
  wait_for_main_menu
  send_text 8
  wait_for_text " File Options  (S)ave  (L)oad  (N)ew   <Esc> "
  send_text l
  wait_for_text " EIGHT.TDF "
  send_keys Enter
  wait_for_no_text " EIGHT.TDF "
  wait_for_main_menu
  send_text 7
  wait_for_text "<F8> Pmt"
  send_keys F8
  wait_for_text "$viewer_prompt"
  wait_for_text "Monthly Payment Sche"
}

# Each key, then the screen against its redraw.
scroll_through() {
  local key before
  for key in Down Down NPage Down Up NPage Up PPage Right Down Left Down; do
    send_keys "$key"
    settle
    expect_same_as_redraw "$key"
  done
}

e2e_start "$BIN_DIR/planner"
open_schedule
scroll_through

# A burst of keys and a resize while they are being drawn: the screen in the middle of the
# larger terminal, then back at 80x25, each time as a full redraw shows it.
send_keys Down Down Down Down Down Down NPage Down Down Up
resize_to 100 30
wait_until "no redraw at 100x30" [ "$(pane_value '#{window_width}')" = 100 ]
settle
wide=$(screen_body)
[ "$(sed -n 3p <<<"$wide" | cut -c1-10)" = "          " ] || fail "no black margin left of the screen"
grep -qF "$viewer_prompt" <<<"$wide" || fail "the viewer is not shown at 100x30"
send_keys Down
settle
expect_same_as_redraw "Down at 100x30"
resize_to 80 25
wait_until "no redraw at 80x25" [ "$(pane_value '#{window_width}')" = 80 ]
send_keys Down
settle
expect_same_as_redraw "Down after the resize"

# No scroll regions, no inserted or deleted lines: the rows are written as they are.
send_keys Escape
e2e_start env TERM=noscroll TERMINFO="$terminfo_dir" "$BIN_DIR/planner"
open_schedule
scroll_through
echo "viewer scroll e2e: ok"
