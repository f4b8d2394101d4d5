#!/usr/bin/env bash
# Three creditors typed in, a pledge and a start month chosen, and the financial profile
# read off the screen: its nine figures must match a separate model of the payoff rules
# (the minimum-payment baseline and the month-by-month plan with the rolling pool).
source "$E2E_LIB"
command -v python3 >/dev/null || fail "python3 is needed to compute the expected figures"

# Entered out of priority order: the highest rate is the second one typed.
creditors=("Auto Loan|7.5|9875.40|265.33" "Dept Store|21.9|1250|40" "Visa Gold|17.25|3480.50|85")
pledge=150
start_month=7 # July

e2e_start "$BIN_DIR/planner"
wait_for_main_menu
# No creditors yet: the profile does not open.
send_text 7
wait_for_text " There are no records to print   Press any key... "
send_text x
wait_for_no_text "There are no records to print"
wait_for_main_menu
if screen_has "Financial Profile"; then fail "the profile opened without creditors"; fi

enter_creditors "${creditors[@]}"
set_pledge "$pledge"

# The start month the picker opens on is read from the View/Update header, then moved on.
send_text 5
wait_for_text "<Esc> When done"
opened_on=$(shown_start_month)
send_keys Escape
wait_for_main_menu
set_start_month "$opened_on" "$start_month"
send_text 5
wait_for_text "Start Month  July "
wait_for_text "Pledge Money  150.00 "
# Still in entry order before the engine has run.
[[ $(screen_row 8) == *"Auto Loan"*"7.50"*"9875.40"*"265.33"*"Dept Store"*"21.90"*"1250.00"*"40.00"* ]] ||
  fail "entry order: $(screen_row 8)"
send_keys Escape
wait_for_main_menu

send_text 7
wait_for_text "<F7> All   <F8> Pmt   <F9> Bal   <F10> Pri   <ESC> When done"
screen=$(capture)

# The model: the rules of the payoff engine written out again, strategy 1 (highest rate
# first, larger balance first on equal rates), Plan 1, simulated from the start month
# through month 72. It prints the nine fields as the profile shows them (13 characters).
expected=$(python3 - "$pledge" "$start_month" "${creditors[@]}" <<'PY'
import sys

pledge, start = float(sys.argv[1]), int(sys.argv[2])
cred = []
for entry in sys.argv[3:]:
    name, apr, bal, pay = entry.split("|")
    cred.append([name, float(apr), float(bal), float(pay)])

def amount(v):
    text = "%.2f" % v
    sign, text = ("-", text[1:]) if text.startswith("-") else ("", text)
    whole, cents = text.split(".")
    if 4 <= len(whole) <= 8:
        whole = "{:,}".format(int(whole))
    return (sign + whole + "." + cents).rjust(13)

def months(v):
    return ("%d" % v).rjust(10) + "   "

# Baseline: minimum payments only, interest on the opening balance, at most 1000 months.
total = paid_without = months_without = 0.0
for _, apr, bal, pay in cred:
    b, r, n, paid = bal, apr / 1200, 0, 0.0
    while True:
        n += 1
        b = b * r + b - pay
        paid += pay
        if b <= 0 or n == 1000:
            break
    paid += b
    total += bal
    paid_without += paid
    months_without = max(months_without, n)

# Priority order: stable descending sorts, by balance and then by rate.
order = sorted(cred, key=lambda c: -c[2])
order = sorted(order, key=lambda c: -c[1])

balances = [c[2] for c in order]
payments = [[0.0] * 73 for _ in order]
pool = pledge
for m in range(start, 73):
    extra = pool
    for k, (_, apr, _, minimum) in enumerate(order):
        b, r = balances[k], apr / 1200
        a = minimum + extra
        if b > a:
            payment, balances[k], extra = a, b + b * r - a, 0.0
        elif b == a:
            payment, balances[k], extra = a, 0.0, 0.0
            pool += minimum
        elif b > 0:
            payment = b + b * r
            balances[k], extra = 0.0, max(a - payment, 0.0)
            pool += minimum
        else:
            payment = 0.0
        payments[k][m] = payment
assert balances[-1] == 0, "choose figures that the plan clears within six years"

paid_using, months_using = 0.0, 0
for row in payments:
    count = 0
    for m in range(start, 73):
        if row[m] <= 0:
            break
        paid_using += row[m]
        count += 1
    months_using = max(months_using, count)

for v in (total, paid_without - total, paid_without):
    print(amount(v))
print(months(months_without))
for v in (total, paid_using - total, paid_using):
    print(amount(v))
print(months(months_using))
print(amount(paid_without - paid_using))
PY
)

# The nine fields, columns 49..61 of rows 6..9, 13..16 and 18.
shown=$(python3 - "$screen" <<'PY'
import sys
rows = sys.argv[1].split("\n")
for row in (6, 7, 8, 9, 13, 14, 15, 16, 18):
    print(rows[row - 1].ljust(80)[48:61])
PY
)
labels=("Total debts without" "Interest without" "Paid without" "Months without"
  "Total debts using" "Interest using" "Paid using" "Months using" "Savings")
mapfile -t want <<<"$expected"
mapfile -t got <<<"$shown"
[ "${#want[@]}" = 9 ] || fail "the model gave ${#want[@]} figures: $expected"
for i in "${!labels[@]}"; do
  [ "${got[$i]}" = "${want[$i]}" ] ||
    fail "${labels[$i]}: shown \"${got[$i]}\", expected \"${want[$i]}\""
done
if grep -qF "Undetermined" <<<"$screen"; then fail "a figure is undetermined"; fi

# The engine leaves the creditors in priority order: View/Update lists them so.
send_keys Escape
wait_for_main_menu
send_text 5
wait_for_text "<Esc> When done"
[[ $(screen_row 8) == *"Dept Store"*"21.90"*"Visa Gold"*"17.25"* ]] ||
  fail "priority order, first row: $(screen_row 8)"
[[ $(screen_row 9) == *"Auto Loan"*"7.50"*"9875.40"*"265.33"* ]] ||
  fail "priority order, second row: $(screen_row 9)"
send_keys Escape
wait_for_main_menu

quit_planner
e2e_stop
echo "creditors and profile e2e: ok"
