#!/usr/bin/env bash
# Builds the Debian package from a build of the programs only (no tests), checks its AppStream
# metadata and runs lintian on it: any error or warning fails. Usage: package.sh [BUILD_DIR]
# (default build-package/). The .deb files are left in BUILD_DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-package}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$build" -DDS24B33_BUILD_TESTS=OFF
appstreamcli validate --no-net --explain "$build/packaging/"*.metainfo.xml
rm -f "$build"/*.deb "$build"/*.ddeb
(cd "$build" && cpack -G DEB >/dev/null)
status=0
for deb in "$build"/*.deb "$build"/*.ddeb; do
  [ -e "$deb" ] || continue
  echo "lintian $(basename "$deb")"
  report="$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)"
  [ -n "$report" ] && echo "$report"
  if grep -qE '^[EW]: ' <<<"$report"; then
    status=1
  fi
done
exit $status
