#!/usr/bin/env bash
# Both programs killed by a signal while they wait for a key, on their main screen and inside
# a modal window: the program ends by that signal, and the terminal is given back as it was
# (modes, the alternate screen left, the cursor shown, no mouse reporting left on).
source "$E2E_LIB"

terminal_given_back() {
  local what=$1 flags
  [ "$(pane_value '#{alternate_on}')" = 0 ] || fail "alternate screen not left after $what"
  [ "$(pane_value '#{cursor_flag}')" = 1 ] || fail "cursor not shown after $what"
  flags=$(pane_value '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')
  [ "$flags" = 0000 ] || fail "mouse reporting left on after $what ($flags)"
}

# program|text of its main screen|keys into a modal window|text of that window
while IFS='|' read -r program main_text open modal_text; do
  for signal in TERM HUP QUIT SEGV; do
    for where in main modal; do
      # No core files: SIGQUIT and SIGSEGV would write one.
      e2e_start sh -c 'ulimit -c 0 && exec "$0"' "$BIN_DIR/$program"
      wait_for_text "$main_text"
      if [ "$where" = modal ]; then
        # shellcheck disable=SC2086
        send_keys $open
        wait_for_text "$modal_text"
      fi
      kill -s "$signal" "$(program_pid)"
      wait_for_exit $((128 + $(kill -l "$signal")))
      terminal_given_back "SIG$signal in $program's $where screen"
    done
  done
done <<'TABLE'
planner|Press <F1> For Online Help|F1| Help - Tulmo Overview 
install|<F7> Factory default settings|c| Printer Menu 
TABLE
echo "PASS"
