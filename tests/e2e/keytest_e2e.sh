#!/usr/bin/env bash
# The terminal layer on a real terminal: keys arrive as their PC pairs, glyphs and colours
# come out right, a resize redraws, and the terminal is given back however the program ends.
source "$E2E_LIB"

e2e_start "$BIN_DIR/keytest"
wait_for_text "Waiting for a key"

# Box, block and control-code glyphs.
for glyph in "╔═" "═╗" "║" "┌──" "└──" "☺☻♥♦♣♠" "⌂" "░▒▓│┤" "█▄▌▐▀" "αßΓπ" "Display: colour"; do
  screen_has "$glyph" || fail "glyph $glyph missing"
done

# Colours: the double frame bright yellow on blue, its title bright white on red, the
# backdrop light grey on blue and the shadow grey on black.
colours=$(capture_colour)
row3=$(sed -n 3p <<<"$colours")
grep -qF $'\e[93m ╔' <<<"$row3" || fail "frame colour: $(cat -v <<<"$row3")"
grep -qF $'\e[97m\e[41m Glyphs ' <<<"$row3" || fail "title colour: $(cat -v <<<"$row3")"
grep -qF $'\e[37m\e[44m▒' <<<"$(sed -n 1p <<<"$colours")" || fail "backdrop colour"
grep -qF $'\e[40m▒▒' <<<"$(sed -n 4p <<<"$colours")" || fail "shadow colour"

# Each key as tmux sends it, and the (character, scan) pair it must arrive as.
n=0
check_key() {
  local expected=$1
  shift
  n=$((n + 1))
  "$@"
  wait_for_text "Key $n: ch=$expected "
}
check_key "0 scan=59" send_keys F1
check_key "0 scan=68" send_keys F10
check_key "0 scan=15" send_keys BTab
check_key "0 scan=25" send_keys M-p
check_key "0 scan=104" send_keys M-F1
check_key "0 scan=104" send_hex 1b 5b 31 3b 33 50  # xterm's Alt-F1
check_key "0 scan=104" send_hex 1b 1b 4f 50        # Esc-prefixed Alt-F1
check_key "0 scan=82" send_keys IC
check_key "0 scan=83" send_keys DC
check_key "0 scan=81" send_keys NPage
check_key "0 scan=72" send_keys Up
check_key "27 scan=1" send_keys Escape
check_key "3 scan=46" send_keys C-c
check_key "8 scan=14" send_keys BSpace
check_key "13 scan=28" send_keys Enter
check_key "130 scan=0" send_text "é"
check_key "65 scan=30" send_text "A"
# An unknown sequence is swallowed whole: only the key after it arrives.
check_key "0 scan=60" send_hex 1b 5b 39 39 7e 1b 4f 51

# Too small: a notice, keys ignored; large again: the screen comes back.
resize_to 60 20
wait_for_text "at least 80x25 (it is 60x20)"
send_text "x"
resize_to 80 25
wait_for_text "Key $n: ch=0 scan=60 "
screen_has "╔═" || fail "not redrawn after the resize"
check_key "0 scan=61" send_keys F3

# Normal exit: modes back, the alternate screen left, the cursor shown.
send_text "q"
wait_for_exit 0
[ "$(pane_value '#{alternate_on}')" = 0 ] || fail "alternate screen not left"
[ "$(pane_value '#{cursor_flag}')" = 1 ] || fail "cursor not shown"
if screen_has "Glyphs"; then fail "the program's screen is still shown"; fi

# Killed: the terminal is given back all the same.
for signal in TERM HUP SEGV; do
  e2e_start "$BIN_DIR/keytest"
  wait_for_text "Waiting for a key"
  kill -s "$signal" "$(program_pid)"
  wait_for_exit $((128 + $(kill -l "$signal")))
  [ "$(pane_value '#{alternate_on}')" = 0 ] || fail "alternate screen not left after $signal"
  [ "$(pane_value '#{cursor_flag}')" = 1 ] || fail "cursor not shown after $signal"
done

# NO_COLOR: the monochrome display, no colour at all on the screen.
e2e_start env NO_COLOR=1 "$BIN_DIR/keytest"
wait_for_text "Display: monochrome"
if grep -qE $'\e\\[(3[0-7]|9[0-7]|4[0-7]|10[0-7])m' <<<"$(capture_colour)"; then
  fail "colours sent although NO_COLOR is set"
fi
send_text "q"
wait_for_exit 0
echo "PASS"
