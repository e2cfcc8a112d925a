#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch root and runs the installed
# kelvaro-cli from there: the package holds working programs, their manual pages, the desktop entry,
# the icon, the copyright and the changelog, and lintian finds nothing to say about it.
set -euo pipefail
build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >/dev/null
deb=$(ls "$scratch"/out/kelvaro_"$version"_*.deb)
[ "$(dpkg-deb --field "$deb" Package)" = kelvaro ]
dpkg -x "$deb" "$scratch/root"
got=$("$scratch/root/usr/bin/kelvaro-cli" --version)
if [ "$got" != "kelvaro-cli $version" ]; then
  echo "installed kelvaro-cli --version printed '$got'" >&2
  exit 1
fi
for f in usr/share/doc/kelvaro/README.md usr/share/applications/kelvaro.desktop \
  usr/share/mime/packages/kelvaro-maze.xml usr/share/icons/hicolor/scalable/apps/kelvaro.svg \
  usr/bin/kelvaro usr/libexec/kelvaro/kelvaro-firmware-runner usr/include/kelvaro/robot_hal.h \
  usr/share/doc/kelvaro/copyright usr/share/doc/kelvaro/changelog.gz \
  usr/share/man/man1/kelvaro.1.gz usr/share/man/man1/kelvaro-cli.1.gz; do
  [ -f "$scratch/root/$f" ] || { echo "missing from the package: /$f" >&2; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/kelvaro.desktop"
fi
# Each manual page is its program's help: an option and, for kelvaro-cli, a command it lists.
for page in "kelvaro LANG" "kelvaro-cli explore"; do
  set -- $page
  text=$(zcat "$scratch/root/usr/share/man/man1/$1.1.gz")
  if ! grep -q "^$1 \\\\- " <<<"$text" || ! grep -q -e "$2" <<<"$text"; then
    echo "the manual page of $1 is not named so or does not mention '$2' from its --help" >&2
    exit 1
  fi
done
# scripts/install-deps installs lintian; any tag it prints, error, warning or info, fails the test.
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed (scripts/install-deps)" >&2
  exit 1
fi
# Its one remark when run as root (as CI is) is about itself, not the package.
said=$(lintian --info "$deb" 2>&1 | grep -v -x 'running with root privileges is not recommended!' || true)
if [ -n "$said" ]; then
  echo "lintian on $(basename "$deb"):" >&2
  echo "$said" >&2
  exit 1
fi
echo "package $(basename "$deb") installs and runs"
