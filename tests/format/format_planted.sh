#!/usr/bin/env bash
# The layout check must catch what it is there for: in a copy of a few
# sources, a file laid out otherwise than .clang-format says is named and
# fails the check, and the untouched copy passes.
#   format_planted.sh CHECKER ROOT
set -uo pipefail
checker=$1 root=$2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
fail() { echo "format_planted: $*" >&2; exit 1; }

cp "$root/.clang-format" "$copy/"
mkdir -p "$copy/src/store"
cp "$root/src/store/catalog.h" "$root/src/store/catalog.cpp" "$copy/src/store/"
output=$("$BASH" "$checker" "$copy")
case $? in
  0) ;;
  77) echo "$output"; exit 77 ;;
  *) fail "the untouched copy does not pass: $output" ;;
esac

# One line's indentation changed.
sed -i '0,/^  /s/^  /      /' "$copy/src/store/catalog.cpp"
output=$("$BASH" "$checker" "$copy") && fail "a misplaced indentation passed"
grep -qF "src/store/catalog.cpp: not formatted" <<<"$output" ||
  fail "the changed file was not named; got: $output"
grep -qF "catalog.h" <<<"$output" && fail "an untouched file was named: $output"
exit 0
