#!/usr/bin/env bash
# Helpers for the end-to-end tests: the real programs in a private tmux server at 80x25, run
# in a fresh temporary directory, driven by keys and read back from the screen.
#
#   source "$E2E_LIB"
#   e2e_start "$BIN_DIR/planner"
#   wait_for_text "Main Menu"
#   send_keys F1
#   e2e_stop
#
# Every wait polls the screen until its text appears (E2E_TIMEOUT seconds, 20 unless set)
# and fails the test with the screen shown when it does not.
#
# The work directory starts with a factory configuration file, so that the programs go
# straight to their main screen; a test of the first start sets E2E_EMPTY_DIR=1 before
# sourcing this file.
set -euo pipefail

: "${BIN_DIR:?BIN_DIR must point at the built programs}"
E2E_TIMEOUT=${E2E_TIMEOUT:-20}
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
E2E_DIR="$E2E_TMP/work"  # the programs' current directory
mkdir -p "$E2E_DIR"
E2E_SOCKET="e2e-$$-$RANDOM"
E2E_SESSION=main

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

tmux_cmd() { tmux -L "$E2E_SOCKET" "$@"; }

# count bytes of 0xFF: the unused positions of the configuration file's strings.
ff_bytes() { head -c "$1" /dev/zero | tr '\0' '\377'; }

# The configuration file the programs write on a first start left with Esc: the factory
# colours (zeros in the reserved places) and the factory printer.
write_factory_config() {
  {
    printf '\x01\x0b\x0b\x0b\x00\x01\x0b\x0b\x0b\x01\x03\x0b\x00\x00\x01\x0b\x0b\x0b\x01'
    printf '\x03\x00\x00\x01\x0b\x0b\x01\x03\x00\x00\x01\x0b\x0b\x01\x03\x0b\x0b\x01\x03'
    printf '\x07Default' && ff_bytes 3
    printf '\x08Epson FX' && ff_bytes 72
    printf '\x02\x1b\x40' && ff_bytes 134
    printf '\x01\x0f' && ff_bytes 135
  } >"$1"
}
[ "${E2E_EMPTY_DIR:-0}" = 1 ] || write_factory_config "$E2E_DIR/Tulmo.Cfg"

fail() {
  echo "FAIL: $*" >&2
  if tmux_cmd has-session -t "$E2E_SESSION" 2>/dev/null; then
    echo "--- screen:" >&2
    tmux_cmd capture-pane -p -t "$E2E_SESSION" >&2 || true
  fi
  exit 1
}

# Runs a command in the pane. When it ends the pane stays and shows
# "E2E-EXIT rc=<status> modes=<same|changed>", the second telling whether the program gave
# the terminal modes back as it found them. A second call replaces the running command.
e2e_start() {
  local runner="$E2E_TMP/run-$RANDOM.sh"
  {
    echo '#!/bin/sh'
    echo 'before=$(stty -g)'
    printf '%q ' "$@"
    echo
    echo 'rc=$?'
    echo 'after=$(stty -g)'
    echo 'if [ "$before" = "$after" ]; then m=same; else m=changed; fi'
    echo 'printf "\nE2E-EXIT rc=%s modes=%s\n" "$rc" "$m"'
    echo 'exec sleep 100000'
  } >"$runner"
  chmod +x "$runner"
  if tmux_cmd has-session -t "$E2E_SESSION" 2>/dev/null; then
    tmux_cmd respawn-pane -k -t "$E2E_SESSION" -c "$E2E_DIR" "$runner"
  else
    local term=tmux-256color
    infocmp "$term" >/dev/null 2>&1 || term=screen-256color
    env -u NO_COLOR -u TMUX tmux -L "$E2E_SOCKET" -f /dev/null \
      new-session -d -x 80 -y 25 -s "$E2E_SESSION" -c "$E2E_DIR" "sleep 100000" \; \
      set-option -g default-terminal "$term" \; \
      set-option -g status off \; \
      set-option -g escape-time 0 \; \
      respawn-pane -k -t "$E2E_SESSION" -c "$E2E_DIR" "$runner"
  fi
}

e2e_stop() { tmux_cmd kill-server 2>/dev/null || true; }

# Keys by tmux's names (F1, BTab, M-p, Escape, NPage, C-c, ...).
send_keys() { tmux_cmd send-keys -t "$E2E_SESSION" "$@"; }
# Text typed literally.
send_text() { tmux_cmd send-keys -t "$E2E_SESSION" -l "$1"; }
# Raw bytes given as hexadecimal pairs, e.g. send_hex 1b 5b 31 3b 33 50.
send_hex() { tmux_cmd send-keys -t "$E2E_SESSION" -H "$@"; }

capture() { tmux_cmd capture-pane -p -t "$E2E_SESSION"; }
# With the colours and attributes as escape sequences.
capture_colour() { tmux_cmd capture-pane -p -e -t "$E2E_SESSION"; }
# One row (1..25) of the screen.
screen_row() { capture | sed -n "${1}p"; }
# A tmux format of the pane, e.g. pane_value '#{alternate_on}'.
pane_value() { tmux_cmd display-message -p -t "$E2E_SESSION" "$1"; }

# True when the screen shows the text. (The screen is read whole first: with pipefail a
# grep that stops early would fail the capture piped into it.)
screen_has() {
  local screen
  screen=$(capture)
  grep -qF -- "$1" <<<"$screen"
}

screen_lacks() { ! screen_has "$1"; }

# wait_until [-t SECONDS] MESSAGE COMMAND...: runs the command every 0.1 s until it succeeds;
# fails with the message when it has not within the seconds (E2E_TIMEOUT by default).
wait_until() {
  local timeout=$E2E_TIMEOUT
  if [ "$1" = -t ]; then
    timeout=$2
    shift 2
  fi
  local message=$1 deadline=$((SECONDS + timeout))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$message"
    sleep 0.1
  done
}

wait_for_text() {
  local text=$1 timeout=${2:-$E2E_TIMEOUT}
  wait_until -t "$timeout" "\"$text\" did not appear within ${timeout}s" screen_has "$text"
}

wait_for_no_text() {
  local text=$1 timeout=${2:-$E2E_TIMEOUT}
  wait_until -t "$timeout" "\"$text\" was still shown after ${timeout}s" screen_lacks "$text"
}

# True when row $1 reads exactly $2.
row_is() { [ "$(screen_row "$1")" = "$2" ]; }

# Waits until the command has ended with the given status and the terminal modes back.
wait_for_exit() { wait_for_text "E2E-EXIT rc=$1 modes=same" "${2:-$E2E_TIMEOUT}"; }

# The process id of the program the pane runs (the child of the runner script).
program_pid() {
  local runner pid=""
  runner=$(pane_value '#{pane_pid}')
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ -z "$pid" ]; do
    pid=$(ps -o pid= --ppid "$runner" | head -n1 | tr -d ' ')
    [ -n "$pid" ] || { [ "$SECONDS" -lt "$deadline" ] || fail "no program running"; sleep 0.1; }
  done
  echo "$pid"
}

# The background colour (SGR parameter) in force where text starts on the given row. The
# captured rows carry their colours on from the row above, so the rows before count too.
background_at() {
  local row=$1 text=$2 screen line prefix bg=49 seq param
  screen=$(capture_colour)
  line=$(sed -n "${row}p" <<<"$screen")
  [[ "$line" == *"$text"* ]] || fail "row $row does not hold \"$text\""
  prefix="$(head -n $((row - 1)) <<<"$screen")${line%%"$text"*}"
  while read -r seq; do
    seq=${seq#$'\e['}
    seq=${seq%m}
    [ -n "$seq" ] || seq=0
    IFS=';' read -ra params <<<"$seq"
    for param in "${params[@]}"; do
      case $param in
        0) bg=49 ;;
        4[0-7] | 49 | 10[0-7]) bg=$param ;;
      esac
    done
  done < <(grep -oE $'\e\\[[0-9;]*m' <<<"$prefix" || true)
  echo "$bg"
}

# Resizes the window the program runs in.
resize_to() { tmux_cmd resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

# --- The planner, driven as a person would use it. Each helper waits for the screen it
# leaves the program on, so that the next key reaches the screen meant for it.

# Waits for the main menu with no box over it.
wait_for_main_menu() {
  wait_for_text "[Q] Quit Program"
  wait_for_text "Press <F1> For Online Help"
}

# A number typed into the open numeric field from empty (F6 clears it), then Enter.
type_number() {
  send_keys F6
  send_text "$1"
  send_keys Enter
}

# Menu item 4: appends the creditors given as "name|rate|balance|payment", then Esc.
enter_creditors() {
  local record entry name rate balance payment
  send_text 4
  wait_for_text " Record Number: "
  record=$(capture | grep -oE 'Record Number: +[0-9]+' | grep -oE '[0-9]+$')
  for entry in "$@"; do
    IFS='|' read -r name rate balance payment <<<"$entry"
    wait_for_text "$(printf ' Record Number: %2d ' "$record")"
    wait_for_text "Input Creditor Name and press <Enter>"
    send_text "$name"
    send_keys Enter
    wait_for_text "Input Annual Percentage Rate and press <Enter>"
    type_number "$rate"
    wait_for_text "Input Current Balance and press <Enter>"
    type_number "$balance"
    wait_for_text "Input Minimum Monthly Payment and press <Enter>"
    type_number "$payment"
    record=$((record + 1))
  done
  wait_for_text "$(printf ' Record Number: %2d ' "$record")"
  wait_for_text "Input Creditor Name and press <Enter>"
  send_keys Escape
  wait_for_no_text " Record Number: "
  wait_for_main_menu
}

# Menu item 8: saves the plan under a new name (no file of that name yet).
save_plan_as() {
  send_text 8
  wait_for_text " File Options  (S)ave  (L)oad  (N)ew   <Esc> "
  send_text s
  wait_for_text "Save File Name:"
  send_text "$1"
  send_keys Enter
  wait_for_no_text "Save File Name:"
  wait_for_main_menu
}

# Menu item 3: the pledge money.
set_pledge() {
  send_text 3
  wait_for_text " Enter Pledge Money....... "
  type_number "$1"
  wait_for_no_text " Enter Pledge Money....... "
  wait_for_main_menu
}

# Menu item 1: moves the start month to month $2 (1..12) from month $1, the one the
# picker opens on, with the Right key, and accepts it.
set_start_month() {
  local from=$1 to=$2 steps
  steps=$(((to - from + 12) % 12))
  send_text 1
  wait_for_text " September  October    November   December"
  while [ "$steps" -gt 0 ]; do
    send_keys Right
    steps=$((steps - 1))
  done
  send_keys Enter
  wait_for_no_text " September  October    November   December"
  wait_for_main_menu
}

# The month number (1..12) the View/Update header shows, read while the list is open.
MONTH_NAMES=(January February March April May June July August September October November
  December)
shown_start_month() {
  local name i
  name=$(screen_row 4 | grep -oE 'Start Month +[A-Za-z]+' | awk '{print $3}')
  for i in "${!MONTH_NAMES[@]}"; do
    [ "${MONTH_NAMES[$i]}" = "$name" ] && { echo $((i + 1)); return; }
  done
  fail "no start month in the View/Update header"
}

# Q moves the bar to the quit item, Enter quits; the program must end with status 0 and
# give the terminal back.
quit_planner() {
  send_text Q
  wait_for_text "Quit the Vove Dazuvdation Program"
  send_keys Enter
  wait_for_exit 0
  [ "$(pane_value '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
  [ "$(pane_value '#{cursor_flag}')" = 1 ] || fail "cursor not shown after quitting"
}

# --- The set-up program.

# Waits for its main screen with no sub-menu or box open.
# A first start's notice in an empty directory, then a key on it: the printer menu on the
# factory printer, and no Tulmo.Cfg written before it.
pass_config_missing_notice() {
  wait_for_text " Config file and printer definition not found. "
  wait_for_text " Press any key for printer set up... "
  [ ! -e "$E2E_DIR/Tulmo.Cfg" ] || fail "Tulmo.Cfg was written before the printer menu"
  send_keys Space
  wait_for_text " Printer Menu "
  wait_for_text "Current Printer : Epson FX"
}

wait_for_install_menu() {
  wait_for_text "Tulmo Install  Ver 1.1"
  wait_for_text "Quit Installation"
  wait_for_text "<F7> Factory default settings"
  wait_for_no_text "<F2> Reset  <Esc> When done"
}

# From its main menu: a new colour for the backdrop's border, and back to the menu.
change_backdrop_border() {
  send_text b
  wait_for_text "Backdrop Colors Sub Menu"
  send_keys Down
  send_text 4
  send_keys Escape
  wait_for_install_menu
}
