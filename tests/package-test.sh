#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch root and runs the installed
# kelvaro-cli from there: the package holds working programs, the desktop entry and the icon.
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
  usr/bin/kelvaro usr/libexec/kelvaro/kelvaro-firmware-runner usr/include/kelvaro/robot_hal.h; do
  [ -f "$scratch/root/$f" ] || { echo "missing from the package: /$f" >&2; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/kelvaro.desktop"
fi
echo "package $(basename "$deb") installs and runs"
