#!/usr/bin/env bash
# Compares kelvaro-cli with the expected exploration results on real contest mazes, when the shared
# folder with them is there; skips (exit 77) otherwise.
set -u
cli=$1
shared=$2
checker="$shared/tools/check-conformance"
if [ ! -x "$checker" ] || [ ! -d "$shared/conformance" ]; then
  echo "skipped: no conformance data at $shared"
  exit 77
fi
# The rows hold a drawing's first four goals; see conformance-cli.sh.
KELVARO_CONFORMANCE_CLI=$cli exec python3 "$checker" --cli "$(dirname "$0")/conformance-cli.sh" --show 5
