#!/usr/bin/env bash
# The include check catches each way an include can run upward or sideways, and passes a tree
# where every include runs down.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{cipher,age,codes,platform,forms}

put() { printf '%s\n' "${@:2}" > "$tree/$1"; }
put cipher/envelope.cpp '#include "cipher/envelope.h"' '#include "cipher/shift_cipher.h"' '#include <string>'
put cipher/charset.cpp '#include "cipher/charset.h"' '#include "cipher/text.h"'
put age/armor.cpp '#include "age/armor.h"' '#include <sodium.h>'
put codes/code1.cpp '#include "codes/code1.h"' '#include "cipher/envelope.h"' '#include "age/age.h"'
put platform/clipboard.cpp '#include "platform/clipboard.h"' '#include "cipher/charset.h"' '#include <QString>'
put forms/form3.cpp '#include "forms/form3.h"' '#include "codes/code1.h"' '#include "platform/label.h"'
"$check" "$tree" || { echo "a tree whose includes all run down was refused" >&2; exit 1; }

expect_refused() {  # file include-line what
    local saved
    saved=$(cat "$tree/$1")
    printf '%s\n' "$2" >> "$tree/$1"
    if "$check" "$tree" 2> "$tree/report"; then
        echo "not caught: $3" >&2
        exit 1
    fi
    grep -q "^$1: may not include" "$tree/report" || { echo "wrong report for: $3" >&2; exit 1; }
    printf '%s\n' "$saved" > "$tree/$1"
}
expect_refused platform/clipboard.cpp '#include "forms/program.h"' "platform reaching up to forms"
expect_refused platform/clipboard.cpp '#include "cipher/envelope.h"' "platform reaching the cipher"
expect_refused cipher/envelope.cpp '#include "age/header.h"' "the cipher reaching sideways to age"
expect_refused cipher/envelope.cpp '#include "cipher/charset.h"' "the cipher reaching the character set"
expect_refused cipher/charset.cpp '#include "cipher/envelope.h"' "the character set reaching the cipher"
expect_refused age/armor.cpp '#include "codes/code2.h"' "age reaching up to the codes"
expect_refused codes/code1.cpp '#include "platform/system_text.h"' "the codes reaching up to platform"
expect_refused codes/code1.cpp '#include <QString>' "Qt in the codes"
expect_refused forms/form3.cpp '#include <sodium.h>' "libsodium outside age"
echo "every wrong include caught"
