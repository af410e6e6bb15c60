#!/usr/bin/env bash
# SPDX-License-Identifier: MIT

# Puts the licence's SPDX line at the top of source files that lack it:
# "// SPDX-License-Identifier: MIT" in C++ and JavaScript, "# ..." in CMake, shell
# and Python, after the "#!" line where there is one, followed by an empty line.
#
#   bash scripts/spdx.sh FILE...   the files named (other kinds are left alone)
#   bash scripts/spdx.sh           every source file of the repository
#   bash scripts/spdx.sh --check   changes nothing; lists each source file without
#                                  the line and exits 1 when there is one
#
# The repository's files are those git tracks, or, outside a git checkout, those
# under the top folder but outside build/.
set -euo pipefail
cd "$(dirname "$0")/.."

Identifier="SPDX-License-Identifier: MIT"

# The comment leader of a source file's kind; nothing for other files.
leader() {
  case "$1" in
    *.cpp | *.cc | *.h | *.hpp | *.h.in | *.cpp.in | *.js | *.mjs) echo "//" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.cmake.in | *.sh | *.py) echo "#" ;;
  esac
}

repository_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files
  else
    find . -path ./build -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||'
  fi
}

# True when the first line, or the second after a "#!" line, is the SPDX comment.
has_line() {
  local file=$1 line=$2 first
  IFS= read -r first <"$file" || true
  if [[ $first == '#!'* ]]; then
    [ "$(sed -n 2p "$file")" = "$line" ]
  else
    [ "$first" = "$line" ]
  fi
}

add_line() {
  local file=$1 line=$2 temporary
  temporary=$(mktemp)
  awk -v line="$line" '
    NR == 1 && /^#!/ { print; shebang = 1; next }
    !done {
      print line
      if ($0 != "") print ""
      done = 1
    }
    { print }
    END {
      if (!done) print line
    }' "$file" >"$temporary"
  # Written through the old file, so its mode stays.
  cat "$temporary" >"$file"
  rm -f "$temporary"
}

check=false
files=()
if [ "${1-}" = "--check" ]; then
  check=true
  shift
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(repository_files)
fi

missing=0
for file in "${files[@]}"; do
  comment=$(leader "$file")
  [ -n "$comment" ] && [ -f "$file" ] || continue
  line="$comment $Identifier"
  has_line "$file" "$line" && continue
  if $check; then
    echo "no SPDX line: $file"
    missing=1
  else
    add_line "$file" "$line"
    echo "added: $file"
  fi
done
exit $missing
