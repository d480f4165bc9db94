#!/usr/bin/env bash
# Builds Kestrune and starts the editor; with a file argument it opens that file.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target kestrune kestrune-manual
args=()
for a in "$@"; do
  case "$a" in /*) args+=("$a") ;; *) args+=("$OLDPWD/$a") ;; esac
done
exec ./build/gui/kestrune "${args[@]}"
