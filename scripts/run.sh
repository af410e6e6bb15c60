#!/usr/bin/env bash
# SPDX-License-Identifier: MIT

# Builds Norbex (optimised) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/norbex "$@"
