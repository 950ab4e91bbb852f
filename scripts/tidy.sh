#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the project's own sources, from the
# compile commands of a clang configuration of the whole tree (tests, benches
# and fuzz targets included); any finding fails.
#   scripts/tidy.sh [BUILD_DIR]    (default: $QUERYTOL_TIDY_BUILD_DIR, else build-tidy)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${QUERYTOL_TIDY_BUILD_DIR:-$root/build-tidy}}"
jobs="$(nproc 2>/dev/null || echo 2)"

# Configuring is enough: the one generated header a source includes
# (cli/build_info.h) is written when configuring.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="${QUERYTOL_TIDY_CXX:-clang++-14}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUERYTOL_BUILD_TESTS=ON -DQUERYTOL_BUILD_BENCH=ON \
  -DQUERYTOL_FUZZ=ON >/dev/null
sources="^$root/(bench|cli|dialog|docs|fuzz|host|module|platform|python|resources|service|readers|domain|features|tables|tests|tools)/"
if ! run-clang-tidy-14 -p "$build" -j "$jobs" -quiet "$sources" >"$build/tidy.log" 2>&1; then
  grep -E -A3 '(warning|error):' "$build/tidy.log" >&2 || tail -n 40 "$build/tidy.log" >&2
  echo "tidy.sh: clang-tidy found problems (log: $build/tidy.log)" >&2
  exit 1
fi
echo "tidy.sh: clang-tidy clean"
