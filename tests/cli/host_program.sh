#!/usr/bin/env bash
# The stand-in host's program as a newcomer meets it, natively or under
# Wine:
#
#   host_program.sh (native|wine) ROOT HOST MODULE
#
# - `HOST --help` prints the usage and every environment variable that the
#   host and the platform stand-ins read (found in their sources) on the
#   standard output, exit code 0;
# - a scenario file that does not exist and a folder given as one are
#   failed with the system's reason;
# - a module that cannot be loaded is named once on the error output, and
#   no scenario is played;
# - a run leaves nothing in the temporary folder: TMPDIR (and under Wine
#   TEMP and TMP, through cmd) point at fresh folders that are compared
#   before and after a run that makes fixture folders, records starts and
#   shows where its fixtures were (which proves the folder was used).
set -uo pipefail
mode=$1 root=$2 host=$3 module=$4
scripts=$root/scripts
if [ "$mode" = wine ] && ! command -v wine >/dev/null 2>&1; then
  echo "host_program: wine is not installed: skipped"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/host-program.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

status=0
fail() {
  echo "FAIL $*"
  status=1
}

# A path as the host opens it.
target_path() {
  if [ "$mode" = wine ]; then
    printf 'Z:%s' "${1//\//\\}"
  else
    printf '%s' "$1"
  fi
}
# A Windows program's output ends its lines with CRLF.
lines_of() {
  tr -d '\r' <"$1" >"$1.lines" && mv "$1.lines" "$1"
}
# Runs the host in a world of its own: its output in $work/out and
# $work/err (without Wine's own notes), its exit code in $code.
run_host() {
  if [ "$mode" = wine ]; then
    "$BASH" "$scripts/run-wine" -- "$host" "$@" >"$work/out" 2>"$work/err.all"
  else
    "$BASH" "$scripts/run-native" -- "$host" "$@" >"$work/out" 2>"$work/err.all"
  fi
  code=$?
  lines_of "$work/out"
  grep -v '^wine: ' "$work/err.all" | tr -d '\r' >"$work/err"
}

# --help, and every variable the sources read.
run_host --help
[ $code -eq 0 ] || fail "--help: exit code $code"
[ ! -s "$work/err" ] || fail "--help wrote to the error output: $(head -n 3 "$work/err")"
head -n 1 "$work/out" | grep -q '^usage: tavrin-host run --module' ||
  fail "--help: no usage line first: $(head -n 1 "$work/out")"
variables=$(cd "$root" && grep -rhoE \
  '(getenv|GetEnvironmentValue|Variable|GetEnvironmentVariableW?)\(L?"[A-Z][A-Z0-9_]*"|\{"LC_[A-Z_]+"(, "[A-Z_]+")*\}' \
  standin src/platform/posix src/platform/win32 |
  grep -oE '"[A-Z][A-Z0-9_]*"' | tr -d '"' | sort -u)
[ "$(wc -w <<<"$variables")" -ge 8 ] || fail "only these variables found: $variables"
for variable in $variables; do
  grep -qw "$variable" "$work/out" || fail "--help does not name $variable"
done

# Scenario files that cannot be read.
mkdir -p "$work/a folder.scn"
run_host run --module "$(target_path "$module")" \
  "$(target_path "$work/missing.scn")" "$(target_path "$work/a folder.scn")"
[ $code -eq 1 ] || fail "unreadable scenario files: exit code $code"
grep -q '^FAIL .*missing\.scn: cannot be read: No such file or directory$' "$work/out" ||
  fail "a missing scenario file: $(cat "$work/out")"
grep -q '^FAIL .*a folder\.scn: cannot be read: Is a directory$' "$work/out" ||
  fail "a folder as a scenario file: $(cat "$work/out")"

# A module that cannot be loaded, with two scenario files.
scenarios=$root/tests/scenarios
run_host run --module "$(target_path "$work/no-such-module")" \
  "$(target_path "$scenarios/host/command_line.scn")" \
  "$(target_path "$scenarios/panel/keys_open.scn")"
[ $code -eq 1 ] || fail "a module that cannot be loaded: exit code $code"
[ "$(grep -c 'no-such-module' "$work/err")" -eq 1 ] &&
  grep -q '^tavrin-host: the module cannot be loaded: .*no-such-module' "$work/err" ||
  fail "a module that cannot be loaded is not named once: $(head -n 5 "$work/err")"
! grep -q '^\(PASS\|FAIL\) ' "$work/out" ||
  fail "scenarios were played without a module: $(head -n 3 "$work/out")"

# Nothing is left in the temporary folders. The module starts programs in
# keys_open.scn; the run makes a fixture folder for each scenario.
mkdir -p "$work/tmp" "$work/wintemp"
cat >"$work/where.scn" <<'EOF'
scenario where the fixtures are
check panel left nowhere
EOF
files=("$(target_path "$scenarios/panel/keys_open.scn")" "$(target_path "$work/where.scn")")
if [ "$mode" = wine ]; then
  # Windows takes TEMP and TMP from the prefix; a batch file sets them for
  # the host, and removes the fixture folder that run-wine gives.
  temp=$(target_path "$work/wintemp")
  {
    printf '@set "TMP=%s"\r\n@set "TEMP=%s"\r\n' "$temp" "$temp"
    printf '@set "TAVRIN_FIXTURE_ROOT="\r\n'
    printf '@"%s" run --module "%s"' "$(target_path "$host")" "$(target_path "$module")"
    printf ' "%s"' "${files[@]}"
    printf '\r\n'
  } >"$work/run.bat"
  # The folders keys_open.scn opens reach the recording launcher, as in the
  # scenario suite, instead of Wine's own folder browser.
  TMPDIR=$work/tmp "$BASH" "$scripts/run-wine" \
    --browser "$(dirname "$host")/tavrin-recorder.exe" -- cmd /c "$(target_path "$work/run.bat")" \
    >"$work/out" 2>"$work/err"
  lines_of "$work/out"
  shown=$temp
else
  TMPDIR=$work/tmp "$BASH" "$scripts/run-native" -- \
    env -u TAVRIN_FIXTURE_ROOT "$host" run --module "$module" "${files[@]}" \
    >"$work/out" 2>"$work/err"
  # The host shows its folders in Windows form, / as drive Z:.
  shown=$work/tmp
  shown="Z:${shown//\//\\}"
fi
grep -q 'passed, 1 failed$' "$work/out" || fail "the run: $(cat "$work/out")"
grep -qiF "shows \"$shown\\tavrin-fixtures-" "$work/out" ||
  fail "the fixtures were not in the temporary folder $shown: $(grep -A1 '^FAIL' "$work/out")"
for folder in "$work/tmp" "$work/wintemp"; do
  left=$(ls -A "$folder")
  [ -z "$left" ] || fail "the run left in ${folder##*/}:" $left
done

[ $status -eq 0 ] && echo "host_program ($mode): --help, unreadable files," \
  "a module that cannot be loaded, and nothing left in the temporary folder"
exit $status
