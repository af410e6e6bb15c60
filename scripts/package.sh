#!/usr/bin/env bash
# SPDX-License-Identifier: MIT

# Builds the package preset (optimised, with Debian's build flags) and makes the
# Debian package build/package/norbex_<version>-<revision>_<architecture>.deb from
# what it installs, the architecture being this machine's (dpkg --print-architecture).
# Then lintian checks it, when it is installed: an error or a warning fails the
# script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset package >/dev/null
cmake --build --preset package
architecture=$(dpkg --print-architecture)
# One package in the folder, so that ./build/package/norbex_*.deb names it alone.
rm -f build/package/norbex_*.deb
(cd build/package && cpack -G DEB >/dev/null)
package=$(ls build/package/norbex_*_"$architecture".deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$package"
fi
echo "$package"
