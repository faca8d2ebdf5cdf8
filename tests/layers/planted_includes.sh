#!/usr/bin/env bash
# The layer check must catch what it is there for: in a copy of the tree,
# an include that runs up the layers and a system header outside the
# platform folders are each reported with their file and line, and the
# check fails; the untouched copy passes.
#   planted_includes.sh CHECKER ROOT
set -uo pipefail
checker=$1 root=$2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$root/src" "$root/standin" "$root/exchange" "$copy/"

fail() { echo "planted_includes: $*" >&2; exit 1; }

"$BASH" "$checker" "$copy" >/dev/null || fail "the untouched tree does not pass"

plant() {  # plant FILE LINE EXPECTED
  local file=$1 line=$2 expected=$3 output number
  cp "$copy/$file" "$copy/$file.orig"
  echo "$line" >>"$copy/$file"
  number=$(wc -l <"$copy/$file")
  output=$("$BASH" "$checker" "$copy") && fail "$file: '$line' passed the check"
  grep -qF "$file:$number: $expected" <<<"$output" ||
    fail "$file: '$line' not reported at line $number; got: $output"
  mv "$copy/$file.orig" "$copy/$file"
}

plant src/store/catalog.h '#include "panel/catalog_panel.h"' 'store may not include'
plant src/host/settings.h '#include "store/catalog.h"' 'host may not include'
plant src/ui/menu_columns.h '#include "paths/nothing.h"' 'ui may not include'
plant src/grammar/grammar.h '#include "store/catalog.h"' \
  'grammar may not include'
plant src/store/catalog.cpp '#include <windows.h>' 'store may not include the system header'
plant standin/core/host_core.h '#include "store/catalog.h"' 'standin may not include'
plant exchange/reg_file.h '#include "panel/catalog_panel.h"' 'exchange may not include'
plant exchange/reg_file_parse.cpp '#include <windows.h>' 'exchange may not include the system header'
echo "planted_includes: every planted include was reported"
