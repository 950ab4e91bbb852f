#!/usr/bin/env bash
# Whether two builds' batch commands write the same bytes: standard output,
# standard error and exit status of batch (CSV, --json, --notes), gt batch and
# general batch over hostile inputs (bench/hostile_batch_input.py), each read
# from a file, from standard input and from a pipe; also with a standard
# whose tables are missing. The build directories are named BUILD in the
# messages that name a table file.
#   bench/batch_identical.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/hostile_batch_input.py" "$work"
head -n 2000 "$work/zone.csv" >"$work/zone-small.csv"
head -n 2000 "$work/gt.csv" >"$work/gt-small.csv"

outputs() {  # BUILD OUT
  local build out="$2"
  build="$(cd "$1" && pwd)"
  mkdir -p "$out"
  run() {  # NAME INPUT ARGUMENTS...
    local name="$1" input="$2"
    shift 2
    set +e
    "$build/bin/querytol" "$@" "$input" >"$out/$name.file.out" 2>"$out/$name.file.err"
    echo $? >"$out/$name.file.status"
    "$build/bin/querytol" "$@" <"$input" >"$out/$name.stdin.out" 2>"$out/$name.stdin.err"
    echo $? >"$out/$name.stdin.status"
    "$build/bin/querytol" "$@" - < <(cat "$input") >"$out/$name.pipe.out" 2>"$out/$name.pipe.err"
    echo $? >"$out/$name.pipe.status"
    set -e
    sed -i "s|$build|BUILD|g" "$out/$name".*
  }
  run batch "$work/zone.csv" batch
  run batch-json "$work/zone.csv" batch --json
  run batch-notes "$work/zone.csv" batch --notes
  run batch-notes-json "$work/zone.csv" batch --notes --json
  run gt-batch "$work/gt.csv" gt batch
  run gt-batch-json "$work/gt.csv" gt batch --json
  run general-batch "$work/general.csv" general batch
  run general-batch-json "$work/general.csv" general batch --json
  run batch-no-tables "$work/zone-small.csv" batch --standard NOPE
  run batch-no-tables-json "$work/zone-small.csv" batch --standard NOPE --json
  run gt-batch-no-tables "$work/gt-small.csv" gt batch --standard NOPE
  run gt-batch-no-tables-json "$work/gt-small.csv" gt batch --standard NOPE --json
}

outputs "$1" "$work/before"
outputs "$2" "$work/after"
if diff -rq "$work/before" "$work/after"; then
  echo "batch_identical.sh: $(find "$work/before" -type f | wc -l) outputs, byte for byte the same"
else
  echo "batch_identical.sh: the outputs differ" >&2
  exit 1
fi
