#!/usr/bin/env bash
# All three reports printed from the financial profile (F7, then Alt-P) into the file LPT1:
# the bytes the factory printer gets, page by page. Then a printer that refuses every byte
# (LPT1 linked to /dev/full): the Retry/Abort box, a retry that goes through once the
# printer is back, and an abort that ends the print run while the program carries on.
source "$E2E_LIB"
command -v python3 >/dev/null || fail "python3 is needed to read the printout"

profile_prompt="<F7> All   <F8> Pmt   <F9> Bal   <F10> Pri   <ESC> When done"
viewer_prompt="<Pgup>  <Pgdn>  <Home>  <End>  <Alt><P> To Print"
error_box="Printer Error...  (R)etry or (A)bort"

# Debts that outlast the six years: the payment and balance reports need a second page. The
# plan starts in January whatever the date.
type_plan() {
  wait_for_main_menu
  enter_creditors "Visa|18|2500|60" "Mortgage|4.5|60000|400" "Store Card|0|2000|25"
  set_pledge 25
  send_text 5
  wait_for_text "<Esc> When done"
  local opened_on
  opened_on=$(shown_start_month)
  send_keys Escape
  wait_for_main_menu
  set_start_month "$opened_on" 1
  send_text 7
  wait_for_text "$profile_prompt"
}

e2e_start "$BIN_DIR/planner"
type_plan

# Viewing prints nothing; Alt-P prints all three and returns to the profile.
send_keys F7
wait_for_text "$viewer_prompt"
wait_for_text "Monthly Payment Sche"
[ ! -e "$E2E_DIR/LPT1" ] || fail "LPT1 was written before anything was printed"
send_keys M-p
wait_for_text "$profile_prompt"
[ -f "$E2E_DIR/LPT1" ] || fail "no LPT1 after printing"

# The printout: per report the compressed-print byte 15, page headers with their numbers,
# lines of 132 characters ending in CR LF, a form feed before every further page, and a
# form feed and ESC @ at its end.
python3 - "$E2E_DIR/LPT1" <<'PY' || fail "the printout is not as expected"
import datetime, re, sys

data = open(sys.argv[1], "rb").read()
problems = []
def check(ok, what):
    if not ok:
        problems.append(what)

check(data.startswith(b"\x0f"), "does not begin with byte 15")
check(data.endswith(b"\r\n\x0c\x1b@"), "does not end with a line, a form feed and ESC @")
check(b"\n" not in data.replace(b"\r\n", b""), "a line feed without a carriage return")
check(b"\r" not in data.replace(b"\r\n", b""), "a carriage return without a line feed")

titles = [b"Monthly Payment Schedule", b"Monthly Balance Report", b"Payoff Priority Report"]
blanks = [(54, 47), (55, 48), (55, 48)]
pages_wanted = [2, 2, 1]
# Each report ends with a form feed and ESC @ (the normal-print sequence).
reports = data.split(b"\x0c\x1b@")
check(reports[-1] == b"" and len(reports) == 4, "%d reports, not 3" % (len(reports) - 1))
for title, (before, after), pages, report in zip(titles, blanks, pages_wanted, reports):
    check(report.startswith(b"\x0f"), "%s: no compressed-print byte first" % title)
    body = report[1:]
    body_pages = body.split(b"\x0c")
    check(len(body_pages) == pages, "%s: %d pages, not %d" % (title, len(body_pages), pages))
    for number, page in enumerate(body_pages, 1):
        lines = page.split(b"\r\n")
        check(lines[-1] == b"", "%s page %d: ends inside a line" % (title, number))
        lines = lines[:-1]
        wide = [i for i, line in enumerate(lines) if len(line) != 132]
        check(not wide, "%s page %d: lines %s are not 132 wide" % (title, number, wide))
        check(len(lines) > 5 and lines[0].strip() == b"" and lines[1].strip() == b"",
              "%s page %d: no two blank lines on top" % (title, number))
        check(re.match(rb" {106}Date Prepared:  [ 0-9]{2}/[ 0-9]{2}/\d{4}$", lines[2]) is not None,
              "%s page %d: date line %r" % (title, number, lines[2]))
        title_line = b" " * before + title + b" " * after + b"Page %2d" % number
        check(lines[3] == title_line, "%s page %d: title line %r" % (title, number, lines[3]))
        check(lines[4].startswith(b" " * 57 + b"Pledge Money $  25"),
              "%s page %d: pledge line %r" % (title, number, lines[4]))

# The titles come in order, each once on every page.
order = [m.group(0) for m in re.finditer(b"|".join(titles), data)]
check(order == [titles[0]] * 2 + [titles[1]] * 2 + [titles[2]], "titles in order %r" % order)
# The second page of the schedule holds year 6: a plan starting in January has this year as
# its first year, or next year when it is made in December.
year = datetime.date.today().year
check(re.search(rb"=  (%d|%d)  =" % (year + 5, year + 6), reports[0].split(b"\x0c")[1]),
      "year 6 is not on the schedule's second page")
check(b"Priority  3      Store Card" in reports[2] and b"Total savings realized" in reports[2],
      "the priority report lacks its rows")
for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
send_keys Escape
wait_for_main_menu
quit_planner
mv "$E2E_DIR/LPT1" "$E2E_TMP/first.prn"

# The printer channel stays open while the program runs, so a printer that takes nothing
# (LPT1 linked to /dev/full) is in place before the next start.
ln -s /dev/full "$E2E_DIR/LPT1"
e2e_start "$BIN_DIR/planner"
type_plan

# The box over the sending box; other keys only beep, and R with the printer still refusing
# brings the box back.
send_keys F7
wait_for_text "$viewer_prompt"
send_keys M-p
wait_for_text "$error_box"
wait_for_text "Sending Payment Report to the printer  Please standby..."
send_text x
send_text r
wait_for_text "$error_box"
if [[ $(screen_row 24) == *"$profile_prompt"* ]]; then
  fail "the print run ended while the box was up"
fi

# Abort: the print run stops (the balance and priority reports would bring the box back)
# and the profile carries on.
send_text A
wait_for_no_text "$error_box"
wait_for_text "$profile_prompt"
if screen_has "Sending"; then fail "a sending box is still shown"; fi
send_keys F10
wait_for_text "$viewer_prompt"
wait_for_text "Payoff Priority Rep"
send_keys Escape
wait_for_text "$profile_prompt"

# The next print run tries again; with the printer back (LPT1 an ordinary file again) R
# prints everything, as the first run did.
send_keys F7
wait_for_text "$viewer_prompt"
send_keys M-p
wait_for_text "$error_box"
rm "$E2E_DIR/LPT1"
send_text R
wait_for_no_text "$error_box"
wait_for_text "$profile_prompt"
python3 - "$E2E_TMP/first.prn" "$E2E_DIR/LPT1" <<'PY' || fail "the retried printout differs"
import re, sys
undated = [re.sub(rb"Date Prepared:  [ 0-9/]{10}", b"", open(p, "rb").read()) for p in sys.argv[1:]]
sys.exit(0 if undated[0] == undated[1] else 1)
PY
send_keys Escape
wait_for_main_menu

quit_planner
e2e_stop
echo "reports printing e2e: ok"
