#!/usr/bin/env bash
# Builds Norbex (optimised) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/app/norbex ]; then
  exec build/release/app/norbex "$@"
fi
echo "norbex: the window is not built yet; the calendar library and its tests are."
