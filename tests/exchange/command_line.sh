#!/usr/bin/env bash
# tavrin-reg as a user meets it, on a store of its own:
#
#   command_line.sh TAVRIN_REG LISTS_FOLDER
#
# usage and its exit codes, a list brought in and imported, a damaged file
# refused with its line and the store left byte for byte as it was, and
# standard input and output as files.
set -uo pipefail
reg=$1 lists=$2
work=$(mktemp -d /tmp/tavrin-reg-cli.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
export TAVRIN_REGISTRY=$work/store.db LANG=C.UTF-8 LC_ALL=C.UTF-8
failed=0
fail() { echo "command_line: $*" >&2; failed=1; }
expect() {  # expect CODE WHAT COMMAND...
  local code=$1 what=$2; shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$code" ] || { fail "$what: exit $got, not $code"; cat "$work/err" >&2; }
}
contains() {  # contains FILE TEXT WHAT
  grep -qF -- "$2" "$1" || { fail "$3: no \"$2\" in:"; cat "$1" >&2; }
}

expect 0 "--help" "$reg" --help
contains "$work/out" "tavrin-reg convert --from KIND" "--help"
contains "$work/out" "zoxide" "--help names the kinds"
expect 2 "no command" "$reg"
expect 2 "an unknown command" "$reg" frobnicate
expect 2 "import without a file" "$reg" import
expect 2 "an unknown kind" "$reg" convert --from netscape "$lists/zoxide.txt"
contains "$work/err" "the kinds are far-folders" "an unknown kind names the known ones"

# A list brought in: converted, imported, and there in the store.
expect 0 "convert zoxide" "$reg" convert --from zoxide -o "$work/z.reg" "$lists/zoxide.txt" tools/z
contains "$work/err" "zoxide.txt:4: skipped" "a skipped line is named"
expect 0 "import the conversion" "$reg" import "$work/z.reg"
expect 0 "export" "$reg" export --regedit4 "$work/after.reg"
contains "$work/after.reg" '[HKEY_CURRENT_USER\Software\Far\Plugins\Tavrin\Catalogs\tools\Catalogs\z\keys]' "the catalog"
contains "$work/after.reg" '"tavrin2"="Z:\\home\\me\\src\\tavrin"' "a numbered name"

# A damaged file changes nothing and says where it broke.
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Far\\Plugins\\Tavrin\\keys]\r\n"new"="x"\r\n"bad"=hex:zz\r\n' >"$work/bad.reg"
cp "$work/store.db" "$work/store-before.db"
expect 1 "a damaged file" "$reg" import "$work/bad.reg"
contains "$work/err" "bad.reg:5:" "the damaged line"
contains "$work/err" "nothing was imported" "the damaged file's outcome"
expect 0 "export after the refusal" "$reg" export --regedit4 "$work/after-bad.reg"
cmp -s "$work/after.reg" "$work/after-bad.reg" || fail "the refused file changed the store"
expect 1 "a file that is not there" "$reg" import "$work/missing.reg"
contains "$work/err" "No such file or directory" "the system's reason"
expect 1 "a key that is not there" "$reg" export "$work/none.reg" 'HKCU\Software\Nothing'
[ -e "$work/none.reg" ] && fail "a failed export left a file"

# Standard input and output.
"$reg" export - | "$reg" import - || fail "export to standard output and import from standard input"

[ $failed = 0 ] && echo "command_line: every case passed"
exit $failed
