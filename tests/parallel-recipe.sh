#!/bin/sh
# The README's GNU parallel recipe, run on this machine: the slices' parts concatenate byte for
# byte to one whole run, also when a slice fails once and --resume-failed runs it again (and only
# it). Skipped (exit 77) when GNU parallel is not installed.
set -eu
cli=$(realpath "$1")
if ! command -v parallel >/dev/null 2>&1; then
  echo "GNU parallel is not installed (scripts/install-deps installs it): skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
options="--generate 12 --seed-base 500 --size 10x10 --turn-costs 0,3 --format csv"
# shellcheck disable=SC2086
"$cli" batch $options > whole.csv 2>/dev/null

# kelvaro-cli as the recipe names it, failing once on slice 3 of 4.
mkdir bin
cat > bin/kelvaro-cli <<SHIM
#!/bin/sh
case " \$* " in *" --shard 3/4 "*) if [ -e "$work/fail-once" ]; then rm "$work/fail-once"; exit 1; fi ;; esac
exec "$cli" "\$@"
SHIM
chmod +x bin/kelvaro-cli
touch fail-once
PATH="$work/bin:$PATH"
export PATH

recipe() {
  parallel --will-cite --joblog shards.log --resume-failed \
    "kelvaro-cli batch $options --jobs 1 --shard {}/4 > part-{}.csv 2>/dev/null" ::: $(seq 4)
}
if recipe; then
  echo "the failing slice did not fail"
  exit 1
fi
recipe
# The header and four slices, then the one slice run again.
if [ "$(wc -l < shards.log)" -ne 6 ]; then
  echo "--resume-failed ran other slices again:"
  cat shards.log
  exit 1
fi
cat part-*.csv > all.csv
if ! cmp whole.csv all.csv; then
  diff whole.csv all.csv | head -20
  exit 1
fi
[ "$(wc -l < all.csv)" -eq 97 ] || { echo "expected a header and 96 rows"; exit 1; }
echo "parallel recipe: $(wc -l < all.csv) lines, identical to one whole run"
