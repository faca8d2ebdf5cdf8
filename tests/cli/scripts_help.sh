#!/usr/bin/env bash
# The project's commands as a newcomer first meets them:
#
#   scripts_help.sh ROOT
#
# Every script of ROOT/scripts, and bench/run, fuzz/run and .ci/run, answers
# --help (and -h) with its leading comment, which names the script and tells
# its usage, on the standard output and with exit code 0, and does nothing
# else: it runs in an empty folder with a PATH whose sudo, apt-get, cmake and
# wine fail loudly, so a script that went on to work would be seen.
# scripts/scenario refuses --locale without a value and a locale the system
# lacks, with a message, before it looks for a build.
set -uo pipefail
root=${1:?usage: scripts_help.sh ROOT}

work=$(mktemp -d "${TMPDIR:-/tmp}/scripts-help.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/cwd"
for tool in sudo apt-get apt dpkg cmake ctest ninja wine wineserver; do
  printf '#!/bin/sh\necho "%s was run" >&2\nexit 99\n' "$tool" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

status=0
fail() {
  echo "FAIL $*"
  status=1
}

# The leading comment as the reader sees it: the lines after the first one
# up to the first that is not a comment, without "# ".
leading_comment() {
  awk 'NR == 1 { next }
       !/^#/ { exit }
       { sub(/^# ?/, ""); print }' "$1"
}

scripts=()
for file in "$root"/scripts/* "$root/bench/run" "$root/fuzz/run" "$root/.ci/run"; do
  [ -f "$file" ] && scripts+=("$file")
done
[ ${#scripts[@]} -gt 10 ] || fail "only ${#scripts[@]} scripts found below $root"

for script in "${scripts[@]}"; do
  shown=${script#"$root"/}
  name=${script##*/}
  [ "$name" = run ] && name=$shown
  expected=$(leading_comment "$script")
  grep -qE "(^|[ /])$name( |$)" <<<"$expected" ||
    fail "$shown: its leading comment gives no usage line naming $name"
  for option in --help -h; do
    out=$(cd "$work/cwd" && PATH=$work/bin:$PATH HOME=$work/cwd \
          "$BASH" "$script" "$option" 2>"$work/err")
    code=$?
    [ $code -eq 0 ] || fail "$shown $option: exit code $code"
    [ "$out" = "$expected" ] ||
      fail "$shown $option: printed something else than its usage:" \
           "$(diff <(echo "$expected") <(echo "$out") | head -n 5)"
    [ ! -s "$work/err" ] || fail "$shown $option: wrote to the error output:" \
      "$(head -n 3 "$work/err")"
    [ -z "$(ls -A "$work/cwd")" ] || fail "$shown $option: left files behind"
  done
done

# scripts/scenario: the locale option's value.
scenario=$root/scripts/scenario
check_refused() {
  local what=$1 says=$2
  shift 2
  out=$(cd "$work/cwd" && TAVRIN_BUILD_ROOT=$work/nothing-built \
        "$BASH" "$scenario" "$@" 2>&1)
  code=$?
  [ $code -eq 2 ] || fail "scenario $what: exit code $code ($out)"
  grep -q "$says" <<<"$out" || fail "scenario $what: says '$out'"
}
check_refused "--locale without a value" "needs a locale" --locale
check_refused "--locale '' PATH" "needs a locale" --locale "" "$root/tests"
check_refused "--locale xx_YY.UTF-8 PATH" "xx_YY.UTF-8 does not exist" \
  --locale xx_YY.UTF-8 "$root/tests"
# A locale that exists passes the check and goes on to look for the build.
out=$(TAVRIN_BUILD_ROOT=$work/nothing-built "$BASH" "$scenario" \
      --locale C.UTF-8 "$root/tests" 2>&1)
grep -q "no stand-in host and module" <<<"$out" ||
  fail "scenario --locale C.UTF-8: says '$out'"

[ $status -eq 0 ] && echo "scripts_help: ${#scripts[@]} scripts answer --help;" \
  "scenario refuses a missing or unknown locale"
exit $status
