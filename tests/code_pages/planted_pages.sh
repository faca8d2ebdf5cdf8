#!/usr/bin/env bash
# Texts carry their code page in their type, so a text handed over in the
# wrong page does not compile. In a copy of the sources, faults of the kind
# the project once had are planted one at a time and the file must fail to
# compile with an error that names both pages; each file compiles untouched,
# so the failure is the planted one.
#   planted_pages.sh COMPILER ROOT
set -uo pipefail
compiler=$1 root=$2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$root/src" "$copy/"

fail() { echo "planted_pages: $*" >&2; exit 1; }

compile() {  # compile FILE: the compiler's messages; fails as it does
  "$compiler" -std=c++17 -fsyntax-only -I"$copy/src" "$copy/$1" 2>&1
}

plant() {  # plant FILE OLD NEW FROM TO: NEW instead of OLD must not compile
  local file=$1 old=$2 new=$3 from=$4 to=$5 text output
  output=$(compile "$file") || fail "$file does not compile untouched: $output"
  text=$(<"$copy/$file")
  [[ $text == *"$old"* ]] || fail "$file: no '$old' to plant into"
  cp "$copy/$file" "$copy/$file.orig"
  printf '%s\n' "${text/"$old"/"$new"}" >"$copy/$file"
  output=$(compile "$file") && fail "$file: '$new' compiled"
  grep -E "^$copy/$file:[0-9]+:[0-9]+: error: .*$from.*$to|^$copy/$file:[0-9]+:[0-9]+: error: .*$to.*$from" \
    <<<"$output" >/dev/null ||
    fail "$file: '$new' refused without naming $from and $to; got: $output"
  mv "$copy/$file.orig" "$copy/$file"
}

# A sub-path searched with the mask and the directory still in ANSI: the
# file functions run in OEM, so Cyrillic names were never found.
plant src/paths/mask_search.cpp \
  'MaskSearch(files, host::ToOem(subPath), host::ToOem(candidate), matcher,' \
  'MaskSearch(files, subPath, candidate, matcher,' AnsiText OemText
# The directories of an environment variable tested for existence in ANSI,
# the environment's page, while the file functions take OEM.
plant src/paths/environment_target.cpp \
  'return !files.Exists(host::ToOem(' \
  'return !files.Exists((' AnsiText OemText
# A plugin path typed into the host's command line in ANSI.
plant src/paths/plugin_path.cpp \
  'PluginPathKeys(host::ToOem(path), placement, prefix);' \
  'PluginPathKeys(path, placement, prefix);' AnsiText OemText
# A menu column's ANSI text written into the host's row as it is: the host
# draws its menus in OEM, so Cyrillic names showed as other letters.
plant src/ui/menu_columns.cpp \
  'PutRow(rows[i], line);' \
  'PutRow(rows[i], shown_[0](i));' AnsiPage OemPage
echo "planted_pages: every planted text in the wrong page was refused"
