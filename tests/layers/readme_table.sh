#!/usr/bin/env bash
# The README's layer table must be the one src/layers.txt holds: in a copy
# of the two files, the untouched copy passes the check; a cell changed in
# the README, a row changed in the table, a row dropped from the README and
# a missing marker line each fail it with a message (and the README without
# its markers is not written); after the table is written into the README
# again, it passes, changed inside the table alone.
#   readme_table.sh CHECKER ROOT
set -uo pipefail
checker=$1 root=$2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir "$copy/src"
cp "$root/README.md" "$copy/"
cp "$root/src/layers.txt" "$copy/src/"
cp "$copy/README.md" "$copy/README.orig"
cp "$copy/src/layers.txt" "$copy/layers.orig"

fail() { echo "readme_table: $*" >&2; exit 1; }
check() { "$BASH" "$checker" --readme "$copy"; }
restore() {
  cp "$copy/README.orig" "$copy/README.md"
  cp "$copy/layers.orig" "$copy/src/layers.txt"
}
# expect_failure WHAT EXPECTED: the check fails and says EXPECTED.
expect_failure() {
  local output
  output=$(check) && fail "$1 passed the check"
  grep -qF "$2" <<<"$output" || fail "$1: the check did not say '$2'; got: $output"
  restore
}

check >/dev/null || fail "the untouched README does not pass"

sed -i 's/^| `src\/grammar` | \(.*\) | platform |$/| `src\/grammar` | \1 | platform, store |/' "$copy/README.md"
grep -qF '| platform, store |' "$copy/README.md" || fail "the README has no grammar row to change"
expect_failure "a changed cell of the README" "README.md: the layer table differs from src/layers.txt"

sed -i 's/^\(grammar  *src\/grammar  *\)platform /\1platform,store /' "$copy/src/layers.txt"
grep -q '^grammar .*platform,store' "$copy/src/layers.txt" || fail "the table has no grammar row to change"
expect_failure "a changed row of the table" "README.md: the layer table differs from src/layers.txt"

sed -i '/^| `src\/dialogs` |/d' "$copy/README.md"
expect_failure "a row dropped from the README" "README.md: the layer table differs from src/layers.txt"

sed -i '/^<!-- End of the layer table -->$/d' "$copy/README.md"
cp "$copy/README.md" "$copy/README.unmarked"
"$BASH" "$checker" --write-readme "$copy" >/dev/null &&
  fail "--write-readme wrote a README without its marker lines"
cmp -s "$copy/README.md" "$copy/README.unmarked" ||
  fail "--write-readme changed a README without its marker lines"
expect_failure "a missing marker line" "README.md: the layer table's marker lines are missing"

# A row changed in the table and written into the README: the two agree
# again, and the README carries the change.
sed -i 's/^\(grammar  *src\/grammar  *\)platform /\1platform,store /' "$copy/src/layers.txt"
"$BASH" "$checker" --write-readme "$copy" || fail "--write-readme failed"
check >/dev/null || fail "the README written from the table does not pass"
grep -qF '| platform, store and below |' "$copy/README.md" || fail "the written README lacks the changed row"
# Every line outside the marker lines, the other tables' included, as it was.
outside() { awk '/^<!-- The layer table/ { skip = 1 } !skip { print } /^<!-- End of the layer table -->$/ { skip = 0 }' "$1"; }
diff <(outside "$copy/README.md") <(outside "$copy/README.orig") >/dev/null ||
  fail "--write-readme changed the README outside its table"
echo "readme_table: every planted difference was reported"
