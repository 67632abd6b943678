#!/usr/bin/env bash
# Checks the Debian package as a player's machine meets it: builds it, has
# lintian check it (errors fail the run; the warnings are printed), unpacks it
# into a throw-away root and plays level 1 from there, from the first start
# through the menus to the win, with the installed program and content and
# HOME and XDG_DATA_HOME in a temporary folder, far from this repository.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
scripts/install_packages.sh lintian
deb="$(scripts/package.sh "$@" | tail -1)"
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends

# --fail-on error: warnings and notes are printed but leave the run green.
lintian --fail-on error --display-info "$deb"
# Every dependency is one the package archive can install (nothing is installed here).
apt-get install --simulate "./$deb" >/dev/null

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root/unpacked"
mkdir -p "$root/home" "$root/data"
game="$root/unpacked/usr/games/strikeline"
content="$root/unpacked/usr/share/games/strikeline"
for f in "$game" "$content/build.json" "$root/unpacked/usr/share/applications/strikeline.desktop" \
  "$root/unpacked/usr/share/icons/hicolor/48x48/apps/strikeline.png" \
  "$root/unpacked/usr/share/man/man6/strikeline.6.gz"; do
  [ -e "$f" ] || { echo "package_check: $deb lacks ${f#"$root/unpacked"}"; exit 1; }
done

# The run starts in the temporary folder with no content named: the program
# must find the content beside itself, and the profile in XDG_DATA_HOME.
log="$root/run.log"
if ! (cd "$root" && env -u STRIKELINE_CONTENT HOME="$root/home" XDG_DATA_HOME="$root/data" \
  "$game" --headless --seed 1 --script "$repo/tests/scenarios/campaign_level01_outpost.script") >"$log" 2>&1; then
  tail -40 "$log"
  echo "package_check: the installed game did not win level 1"
  exit 1
fi
grep -F "content folder: $content" "$log" >/dev/null ||
  { echo "package_check: the installed game did not read its installed content"; grep -F "content folder" "$log"; exit 1; }
[ -f "$root/data/strikeline/profile.db" ] ||
  { echo "package_check: no profile in XDG_DATA_HOME"; exit 1; }
grep -F "steps passed" "$log"
echo "package_check: the unpacked package won level 1 from its own content"
