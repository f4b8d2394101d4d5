#!/usr/bin/env bash
# Plan files on a real directory: a plan file is listed and loaded, saved again byte for byte
# under a new name, a symbolic link to a file is listed like one, and a read-only file
# survives a save.
source "$E2E_LIB"

# A plan file: Plan 2 from April, pledge 100, two creditors, 28 free slots.
python3 - "$E2E_DIR/BUDGET.TDF" <<'EOF'
import math, struct, sys
from fractions import Fraction

def real(value):
    if value == 0:
        return bytes(6)
    x = Fraction(value)
    exponent = math.floor(math.log2(x))
    mantissa = round((x / Fraction(2) ** exponent - 1) * 2 ** 39)
    return bytes([exponent + 129]) + mantissa.to_bytes(5, "little")

creditors = [("VISA", 18.9, 2500, 75.5), ("CAR LOAN", 7.25, 12000, 310)]
creditors += [("", 0, 0, 0)] * 28
record = bytes([2, 4]) + real(100)
record += b"".join(real(c[1]) for c in creditors) + b"\x01"
record += bytes(180) + b"\x01"
record += b"".join(real(c[2]) for c in creditors) + b"\x04"
record += b"".join(real(c[3]) for c in creditors)
for name, *_ in creditors:
    padded = name.ljust(12).encode() if name else b""
    record += bytes([len(padded)]) + padded + b"\xff" * (12 - len(padded))
assert len(record) == 1121
open(sys.argv[1], "wb").write(record)
EOF
echo "outside the directory" >"$E2E_TMP/SECRET.TDF"
ln -s ../SECRET.TDF "$E2E_DIR/LINK.TDF"

e2e_start "$BIN_DIR/planner"
wait_for_text " Main Menu "

# Load: the picker lists the plan file and the link beside it.
send_text 8
wait_for_text " File Options  (S)ave  (L)oad  (N)ew   <Esc> "
send_text l
wait_for_text " BUDGET.TDF "
grep -qF "LINK.TDF" <<<"$(capture)" || fail "the symbolic link is not listed"
send_keys Enter
wait_for_no_text " BUDGET.TDF "
[[ $(screen_row 2) == *"File:  BUDGET"* ]] || fail "file name not shown: $(screen_row 2)"

# Save under a new name: the same bytes.
send_text 8
wait_for_text " File Options  (S)ave  (L)oad  (N)ew   <Esc> "
send_text s
wait_for_text "Save File Name:  BUDGET"
send_keys F6
send_text " copy"
send_keys Enter
wait_for_no_text "Save File Name:"
[[ $(screen_row 2) == *"File:  COPY"* ]] || fail "file name not shown: $(screen_row 2)"
cmp "$E2E_DIR/BUDGET.TDF" "$E2E_DIR/COPY.TDF" || fail "the saved file differs from the loaded one"

# A read-only file is not replaced: the write error, and Esc abandons.
chmod a-w "$E2E_DIR/COPY.TDF"
send_text 8
wait_for_text " File Options  (S)ave  (L)oad  (N)ew   <Esc> "
send_text s
wait_for_text "Save File Name:  COPY"
send_keys Enter
wait_for_text "COPY already exists... Overwrite (Y/N)"
send_text y
wait_for_text " Error During Write  Press any key to continue... <Esc> to quit "
send_keys Escape
wait_for_no_text " Error During Write "
cmp "$E2E_DIR/BUDGET.TDF" "$E2E_DIR/COPY.TDF" || fail "the read-only file was changed"
[ "$(find "$E2E_DIR" -name '.*' -type f | wc -l)" = 0 ] || fail "a temporary file was left"

send_text Q
send_keys Enter
wait_for_exit 0
e2e_stop
echo "plan files e2e: ok"
