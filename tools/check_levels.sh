#!/usr/bin/env bash
# Checks that every level map (and tileset) opens in Tiled and that Tiled saves it back unchanged.
# Needs the `tiled` package; runs without a display.
#   tools/check_levels.sh [files...]     (default: assets/levels and tests/data/levels)
set -uo pipefail
cd "$(dirname "$0")/.."
command -v tiled >/dev/null || { echo "tiled is not installed (apt-get install tiled)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
files=("$@")
if [[ ${#files[@]} -eq 0 ]]; then
  mapfile -t files < <(find assets/levels tests/data/levels -name '*.tmj' -o -name '*.tsj' 2>/dev/null | sort)
fi
bad=0
for f in "${files[@]}"; do
  dir=$(dirname "$f")
  ext="${f##*.}"
  out="$(cd "$dir" && pwd)/.roundtrip.$$.$ext"  # next to the original, so relative paths stay the same
  if [[ "$ext" == "tsj" ]]; then what=--export-tileset; else what=--export-map; fi
  if ! msg=$(tiled "$what" json "$(cd "$dir" && pwd)/$(basename "$f")" "$out" 2>&1 | grep -v XDG_RUNTIME_DIR); then :; fi
  if [[ ! -f "$out" ]]; then
    echo "$f: does not open in Tiled: $msg"
    bad=1
  elif ! cmp -s "$f" "$out"; then
    echo "$f: Tiled saves it differently:"
    diff <(python3 -m json.tool --sort-keys "$f") <(python3 -m json.tool --sort-keys "$out") | head -20
    bad=1
  elif [[ -n "$msg" ]]; then
    echo "$f: Tiled says: $msg"
  fi
  rm -f "$out"
done
[[ $bad -eq 0 ]] && echo "${#files[@]} files open and save unchanged in $(tiled --version 2>/dev/null | tail -1)"
exit $bad
