#!/usr/bin/env bash
# The far2l module loads with what every Linux desktop has: it names only
# the C and C++ runtimes, GLib (with GIO) and SQLite as the libraries it
# needs, so Boost.Regex and Loki are inside it.
#   module_imports.sh READELF MODULE
set -uo pipefail
readelf=${1:?usage: module_imports.sh READELF MODULE} module=${2:?}
needed=$("$readelf" -d "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p') || exit 1
[ -n "$needed" ] || { echo "module_imports: $module names no library"; exit 1; }
status=0
while IFS= read -r library; do
  case $library in
    libc.so.*|libm.so.*|libstdc++.so.*|libgcc_s.so.*) ;;
    libglib-2.0.so.*|libgobject-2.0.so.*|libgio-2.0.so.*|libsqlite3.so.*) ;;
    *) echo "module_imports: $module needs $library"; status=1 ;;
  esac
done <<<"$needed"
[ $status -eq 0 ] && echo "module_imports: $module needs only: $(echo $needed)"
exit $status
