#!/usr/bin/env bash
# The plugin's tree travels between Windows and Linux through the registry
# editor's files, and comes out the same byte for byte:
#
#   regedit_roundtrip.sh --locale LOCALE WINDOWS_BUILD NATIVE_BUILD SCENARIO
#
# 1. Under Wine the Windows plugin writes a tree through the stand-in host
#    (SCENARIO, kept afterwards); Wine's regedit exports it; the Linux
#    tavrin-reg imports that file into a fresh store and exports it again:
#    the two files must be equal.
# 2. Natively the Linux plugin writes the same tree; tavrin-reg exports it in
#    both formats; Wine's regedit imports each into an emptied key and
#    exports it: equal to the Linux export again.
# 3. tavrin-reg.exe on Wine's own registry exports what regedit exports, and
#    imports a REGEDIT4 file as regedit does.
# The locale decides both platforms' code pages, so the Russian run carries
# Cyrillic names (in the OEM page, as the plugin stores them) both ways.
set -uo pipefail

locale=C.UTF-8
if [ "${1:-}" = --locale ]; then locale=$2; shift 2; fi
if [ $# -ne 3 ]; then
  echo "usage: regedit_roundtrip.sh [--locale LOCALE] WINDOWS_BUILD NATIVE_BUILD SCENARIO" >&2
  exit 2
fi
windows=$1 native=$2 scenario=$3
for program in "$windows/bin/tavrin-host.exe" "$windows/bin/tavrin-reg.exe" \
               "$windows/plugin/Tavrin.dll" "$native/bin/tavrin-host" \
               "$native/bin/tavrin-reg" "$native/plugin/libTavrin.so"; do
  if [ ! -f "$program" ]; then
    # The two builds are made side by side by scripts/test.
    echo "regedit_roundtrip: $program is not built: skipping" \
         "(build both the native and the windows preset)" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done
if ! command -v wine >/dev/null 2>&1; then
  echo "regedit_roundtrip: wine is not installed: skipping" >&2
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

work=$(mktemp -d /tmp/tavrin-roundtrip.XXXXXX) || exit 1
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1
  WINEPREFIX=$work/prefix wineserver -w >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "${KEEP:-}" ] && trap - EXIT && echo "$work"
unset TAVRIN_REGISTRY TAVRIN_CODEPAGES TAVRIN_DRIVES TAVRIN_STARTMENU DISPLAY WAYLAND_DISPLAY
export LANG=$locale LC_ALL=$locale
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
key='HKEY_CURRENT_USER\Software\Far\Plugins\Tavrin'
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }
failed=0
fail() {
  echo "regedit_roundtrip ($locale): $*" >&2
  failed=1
}
same() {  # same FILE_A FILE_B WHAT
  if ! cmp -s "$1" "$2"; then
    fail "$3: the files differ"
    diff <(iconv -f UTF-16LE -t UTF-8 "$1" 2>/dev/null || cat "$1") \
         <(iconv -f UTF-16LE -t UTF-8 "$2" 2>/dev/null || cat "$2") | head -40 >&2
  fi
}
regedit_export() { wine regedit /E "$(winpath "$1")" "$key" </dev/null; }
regedit_import() {
  wine reg delete "$key" /f >/dev/null 2>&1
  wine regedit /S "$(winpath "$1")" </dev/null
}

mkdir -p "$work/fixtures-windows" "$work/fixtures-native"
wineboot -i >/dev/null 2>&1

# 1. Windows to Linux.
TAVRIN_FIXTURE_ROOT=$work/fixtures-windows wine "$windows/bin/tavrin-host.exe" run \
  --module "$(winpath "$windows/plugin/Tavrin.dll")" --keep-plugin-tree \
  "$(winpath "$scenario")" </dev/null >"$work/windows-run.txt" ||
  { cat "$work/windows-run.txt" >&2; fail "the Windows plugin did not write its tree"; }
regedit_export "$work/windows.reg" || fail "regedit could not export the Windows tree"
TAVRIN_REGISTRY=$work/from-windows.db "$native/bin/tavrin-reg" import "$work/windows.reg" ||
  fail "tavrin-reg could not import regedit's file"
TAVRIN_REGISTRY=$work/from-windows.db "$native/bin/tavrin-reg" export "$work/linux.reg" ||
  fail "tavrin-reg could not export the imported tree"
same "$work/windows.reg" "$work/linux.reg" "Windows tree, through regedit, into Linux and out"

# 2. Linux to Windows, in both formats.
TAVRIN_REGISTRY=$work/native.db TAVRIN_FIXTURE_ROOT=$work/fixtures-native \
  "$native/bin/tavrin-host" run --module "$native/plugin/libTavrin.so" --keep-plugin-tree \
  "$scenario" </dev/null >"$work/native-run.txt" ||
  { cat "$work/native-run.txt" >&2; fail "the Linux plugin did not write its tree"; }
for format in version5 regedit4; do
  option=()
  [ $format = regedit4 ] && option=(--regedit4)
  TAVRIN_REGISTRY=$work/native.db "$native/bin/tavrin-reg" export "${option[@]}" \
    "$work/native-$format.reg" || fail "tavrin-reg could not export the Linux tree ($format)"
  regedit_import "$work/native-$format.reg" || fail "regedit could not import the $format file"
  regedit_export "$work/back-$format.reg" || fail "regedit could not export the imported tree"
  same "$work/native-version5.reg" "$work/back-$format.reg" \
    "Linux tree as $format, through regedit, and out"
done

# 3. The Windows tool on Wine's registry.
wine "$windows/bin/tavrin-reg.exe" export "$(winpath "$work/tool.reg")" </dev/null ||
  fail "tavrin-reg.exe could not export"
same "$work/back-regedit4.reg" "$work/tool.reg" "tavrin-reg.exe's export beside regedit's"
wine reg delete "$key" /f >/dev/null 2>&1
wine "$windows/bin/tavrin-reg.exe" import "$(winpath "$work/native-regedit4.reg")" </dev/null ||
  fail "tavrin-reg.exe could not import a REGEDIT4 file"
regedit_export "$work/tool-imported.reg"
same "$work/native-version5.reg" "$work/tool-imported.reg" "tavrin-reg.exe's import beside regedit's"

[ $failed = 0 ] && echo "regedit_roundtrip ($locale): every tree came back byte for byte"
exit $failed
