#!/usr/bin/env bash
# A short run of each fuzzer: the maze readers on a copy of the project's fixtures, the run record
# readers on records of both kinds that the built kelvaro-cli writes from a fixture.
#   fuzz/run-short.sh BUILD_DIR      (BUILD_DIR configured with -DKELVARO_FUZZ=ON)
# About 20 seconds per target. Exits non-zero on any crash, leak or hang; the input that did it is
# kept in BUILD_DIR/fuzz-artifacts.
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
fixtures=$(cd "$(dirname "$0")/../tests/fixtures" && pwd) || exit 2
seconds=${KELVARO_FUZZ_SECONDS:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
# Records of a short exploration and of a scripted mouse program with marks, a reset and a log line.
record_seeds() {
  local cli="$build/src/cli/kelvaro-cli" maze="$fixtures/tiny-5x3-crlf.txt"
  "$cli" explore "$maze" --record "$1/explore.jsonl" >/dev/null &&
    "$cli" mouse "$maze" --record "$1/mouse.jsonl" --timeout 5 -- sh -c '
      echo mazeWidth; read a; echo "setText 0 0 hi"; echo "setColor 1 0 r"; echo moveForward
      read b; echo turnRight; read c; echo moveForwardHalf; read d; echo "setWall 0 0 e"
      echo ackReset; read e; echo moveForward; read f; echo done >&2' >/dev/null 2>&1
}

# target:max_len (a 32x32 drawing is 65 lines of 130 bytes; the seed records are about 4 KB)
for entry in binary:1100 text:4096 art:9000 record:16384; do
  target=${entry%%:*}
  max_len=${entry##*:}
  exe="$build/fuzz/fuzz_$target"
  if [ ! -x "$exe" ]; then
    echo "fuzz_$target: not built in $build" >&2
    failed=1
    continue
  fi
  corpus="$work/$target/corpus"
  mkdir -p "$corpus"
  cp "$fixtures"/* "$corpus"/
  if [ "$target" = record ] && ! record_seeds "$corpus"; then
    echo "fuzz_record: cannot write the seed records with $build/src/cli/kelvaro-cli" >&2
    failed=1
    continue
  fi
  log="$work/$target/log"
  "$exe" "$corpus" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len="$max_len" \
    -artifact_prefix="$work/$target/" >"$log" 2>&1
  status=$?
  runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -1)
  if [ $status -ne 0 ]; then
    echo "fuzz_$target: FAILED (exit $status)" >&2
    tail -n 40 "$log" >&2
    mkdir -p "$build/fuzz-artifacts"
    find "$work/$target" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
      -o -name 'oom-*' \) -exec cp {} "$build/fuzz-artifacts/" \;
    failed=1
  else
    echo "fuzz_$target: ok (${runs:-no run count})"
  fi
done
exit $failed
