#!/usr/bin/env bash
# SPDX-License-Identifier: MIT

# Builds the browser page into build/web/ with Debian's Emscripten and serves it on
# http://127.0.0.1:8631/ with a plain static server; --build-only only builds.
set -euo pipefail
cd "$(dirname "$0")/.."

# Emscripten's optimiser needs Debian's acorn, which a node from elsewhere that
# comes first on the PATH does not find by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if ! command -v emcmake >/dev/null; then bash scripts/setup.sh; fi

# Built for size: the page is loaded over the network, and its wasm at -Os is a
# quarter smaller than at -O3.
emcmake cmake -S . -B build/web-build -G Ninja -DNORBEX_WEB=ON -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DNORBEX_WERROR=ON >/dev/null
cmake --build build/web-build

[ "${1:-}" = --build-only ] && exit 0
port=${NORBEX_WEB_PORT:-8631}
echo "Norbex: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
