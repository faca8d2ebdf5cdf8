#!/usr/bin/env bash
# The layer check must catch what it is there for: in a copy of the tree,
# each planted include that breaks the table (up or sideways, in quotes or
# angle brackets, through "..", through another program's include
# directory, a system or test header where it does not belong) and each
# source file in no row is reported with its file, line and rule, and the
# check fails; the untouched copy passes.
#   planted_includes.sh CHECKER ROOT
set -uo pipefail
checker=$1 root=$2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
for folder in src standin exchange tests fuzz bench trials; do
  cp -r "$root/$folder" "$copy/"
done

fail() { echo "planted_includes: $*" >&2; exit 1; }

"$BASH" "$checker" "$copy" >/dev/null || fail "the untouched tree does not pass"

# The check's report of the copy, which must fail and name FILE:LINE: with
# EXPECTED.
expect_report() {  # expect_report FILE LINE_NUMBER EXPECTED WHAT
  local file=$1 number=$2 expected=$3 what=$4 output
  output=$("$BASH" "$checker" "$copy") && fail "$file: $what passed the check"
  grep -qF "$file:$number: $expected" <<<"$output" ||
    fail "$file: $what not reported as '$file:$number: $expected'; got: $output"
}

plant() {  # plant FILE LINE EXPECTED
  local file=$1 line=$2 expected=$3
  cp "$copy/$file" "$copy/$file.orig"
  echo "$line" >>"$copy/$file"
  expect_report "$file" "$(wc -l <"$copy/$file")" "$expected" "'$line'"
  mv "$copy/$file.orig" "$copy/$file"
}

# Up and sideways in the plugin's layers, quoted.
plant src/store/catalog.h '#include "panel/catalog_panel.h"' \
  'store may not include "panel/catalog_panel.h" (panel)'
plant src/host/settings.h '#include "store/catalog.h"' \
  'host may not include "store/catalog.h" (store)'
plant src/ui/menu_columns.h '#include "paths/nothing.h"' \
  'ui may not include "paths/nothing.h" (paths)'
plant src/grammar/grammar.h '#include "store/catalog.h"' \
  'grammar may not include "store/catalog.h" (store)'
plant src/entry/entry_points.h '#include "entry/mb/host_lists.h"' \
  'entry may not include "entry/mb/host_lists.h" (entry_mb)'
# In angle brackets, where system headers are allowed.
plant src/platform/posix/environment.cpp '#include <store/catalog.h>' \
  'platform/posix may not include <store/catalog.h> (store)'
plant src/platform/win32/environment.cpp '#include <panel/catalog_panel.h>' \
  'platform/win32 may not include <panel/catalog_panel.h> (panel)'
plant src/platform/posix/code_page.cpp '#include <platform/win32/com_holders.h>' \
  'platform/posix may not include <platform/win32/com_holders.h> (platform/win32)'
plant src/platform/code_page.h '#include "posix/sqlite_registry.h"' \
  'platform may not include "posix/sqlite_registry.h" (platform/posix)'
# Relative paths with "..", up the layers and out of the program's folder.
plant src/store/catalog.cpp '#include "../panel/catalog_panel.h"' \
  'store may not include "../panel/catalog_panel.h" (panel)'
plant standin/core/host_core.h '#include "../src/store/catalog.h"' \
  'standin may not include "../src/store/catalog.h" (store)'
plant standin/script/runner.h '#include "../../exchange/reg_file.h"' \
  'standin may not include "../../exchange/reg_file.h" (exchange)'
# Through another program's include directory.
plant src/store/catalog.cpp '#include "core/host_core.h"' \
  'store may not include "core/host_core.h" (standin)'
plant standin/core/host_core.h '#include "store/catalog.h"' \
  'standin may not include "store/catalog.h" (store)'
plant exchange/reg_file.h '#include "panel/catalog_panel.h"' \
  'exchange may not include "panel/catalog_panel.h" (panel)'
# Tests: a layer above the tested one, a fixture of a test above.
plant tests/unit/store/search_test.cpp '#include "panel/catalog_panel.h"' \
  'tests/unit/store may not include "panel/catalog_panel.h" (panel)'
plant tests/unit/registry/registry_layer_test.cpp '#include "../host/host_fixture.h"' \
  'tests/unit/registry may not include "../host/host_fixture.h" (tests/unit/host)'
plant tests/unit/platform/path_text_test.cpp '#include "core/host_core.h"' \
  'tests/unit/platform may not include "core/host_core.h" (standin)'
plant tests/unit/paths/posix/network_target_test.cpp '#include "../../commands/commands_fixture.h"' \
  'tests/unit/paths/posix may not include "../../commands/commands_fixture.h" (tests/unit/commands)'
plant tests/far2l/native_platform_test.cpp '#include "panel/catalog_panel.h"' \
  'tests/far2l may not include "panel/catalog_panel.h" (panel)'
# Fuzz targets, benchmarks and trials: a layer they do not drive.
plant fuzz/command_fuzz.cpp '#include "commands/executor.h"' \
  'fuzz may not include "commands/executor.h" (commands)'
plant bench/store_bench.cpp '#include "../src/commands/executor.h"' \
  'bench may not include "../src/commands/executor.h" (commands)'
plant trials/crash_trial.cpp '#include <ui/menu_columns.h>' \
  'trials may not include <ui/menu_columns.h> (ui)'
# System and test headers outside the rows that may have them.
plant src/store/catalog.cpp '#include <windows.h>' \
  'store may not include the system header <windows.h>'
plant src/platform/path_text.h '#include <unistd.h>' \
  'platform may not include the system header <unistd.h>'
plant standin/core/host_core.h '#include <dlfcn.h>' \
  'standin may not include the system header <dlfcn.h>'
plant exchange/reg_file_parse.cpp '#include <windows.h>' \
  'exchange may not include the system header <windows.h>'
plant tests/unit/store/search_test.cpp '#include <sys/stat.h>' \
  'tests/unit/store may not include the system header <sys/stat.h>'
plant src/store/search.cpp '#include <gtest/gtest.h>' \
  'store may not include the test header <gtest/gtest.h>'
# A quoted name of no file (a system header in quotes), an include the
# check cannot follow, and a file of the system reached through "..".
plant src/store/catalog.cpp '#include "windows.h"' \
  'store includes "windows.h", which names no file of the tree'
plant src/store/catalog.cpp '#include STORE_HEADER' \
  'store has an include the check cannot follow'
up=../..
depth=${copy//[^\/]/}
for ((step = 0; step < ${#depth}; step++)); do up+=/..; done
if [ -f /usr/include/stdio.h ]; then
  plant src/store/catalog.cpp "#include \"$up/usr/include/stdio.h\"" \
    "store may not include \"$up/usr/include/stdio.h\", which is outside the tree"
fi

# A source file that no row holds.
echo '#include <string>' >"$copy/src/stray.cpp"
expect_report src/stray.cpp 1 'is in no layer' 'a file beside the layers'
rm "$copy/src/stray.cpp"

# A quoted name that the including file's folder holds is that file, as
# the compiler takes it, even where an include directory of another program
# holds a file of the same name (exchange/unicode_text.h).
cp "$copy/src/platform/unicode_text.cpp" "$copy/unicode_text.orig"
sed -i '1s|.*|#include "unicode_text.h"|' "$copy/src/platform/unicode_text.cpp"
output=$("$BASH" "$checker" "$copy") ||
  fail "a name found beside its includer was judged by another file: $output"
mv "$copy/unicode_text.orig" "$copy/src/platform/unicode_text.cpp"

"$BASH" "$checker" "$copy" >/dev/null || fail "the restored tree does not pass"
echo "planted_includes: every planted include was reported"
