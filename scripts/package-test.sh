#!/usr/bin/env bash
# Packs the release build as a Debian package, checks it with lintian and
# desktop-file-validate, installs it with apt, starts course 2 from its installed desktop
# entry under Xvfb (tests/e2e/installed_desktop.sh), and purges it again, putting back an
# /etc/vorlen/vorlen.conf that was there before. Needs root or sudo and `cmake --build
# --preset release` done. A machine that has vorlen installed already is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

if dpkg-query -W -f='${Status}' vorlen 2>/dev/null | grep -q "install ok installed"; then
  echo "package test: vorlen is installed on this machine; skipped so as not to replace it"
  exit 0
fi

(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls build/release/vorlen_*.deb)
echo "package test: $deb"
desktop-file-validate packaging/*.desktop
# lintian's exit code is not 0 on errors alone, so its errors are counted.
lintian_out=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -n "$lintian_out" ] && echo "$lintian_out"
if grep -q '^E:' <<<"$lintian_out"; then
  echo "package test: lintian found errors" >&2
  exit 1
fi

saved=""
if [ -e /etc/vorlen/vorlen.conf ]; then
  saved=$(mktemp)
  $sudo cp -p /etc/vorlen/vorlen.conf "$saved"
fi
cleanup() {
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vorlen >/dev/null || true
  if [ -n "$saved" ]; then
    $sudo mkdir -p /etc/vorlen
    $sudo mv "$saved" /etc/vorlen/vorlen.conf
  fi
}
trap cleanup EXIT
(cd build/release && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o Dpkg::Options::=--force-confnew "./$(basename "$deb")" >/dev/null)
$sudo bash -c "E2E_DISPLAY_NUMBER=${E2E_DISPLAY_NUMBER:-97} timeout 300 bash '$root/tests/e2e/installed_desktop.sh'"
