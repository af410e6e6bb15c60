#!/usr/bin/env bash
# Builds the optimised build and makes the Debian package
# build/release/norbex_<version>_amd64.deb from what it installs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
# One package in the folder, so that ./build/release/norbex_*_amd64.deb names it alone.
rm -f build/release/norbex_*_amd64.deb
(cd build/release && cpack -G DEB)
ls build/release/norbex_*_amd64.deb
