#!/usr/bin/env bash
# Compares kelvaro-cli mouse with the expected results of scripted mouse programs on real contest
# mazes, when the shared folder with them is there; skips (exit 77) otherwise.
set -u
cli=$1
shared=$2
checker="$shared/tools/check-mouse-conformance"
if [ ! -f "$checker" ] || [ ! -d "$shared/conformance/mouse" ]; then
  echo "skipped: no mouse conformance data at $shared"
  exit 77
fi
exec python3 "$checker" --cli "$cli"
