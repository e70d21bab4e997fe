#!/usr/bin/env bash
# Builds the game for the browser with Debian's Emscripten (the web preset): build/web/site/, one folder any
# static host can serve as it is.
#
#   scripts/web.sh           build/web/site: the page, cimerpar.js, .wasm and .data with .br and .gz copies,
#                            the icons, the manifest and the service worker
#   scripts/web.sh --test    the same, then the unit tests under node and the game in headless Chromium
#   scripts/web.sh --serve   the same, then serves the site on http://127.0.0.1:8080/ until Ctrl+C
#   scripts/web.sh --build-only   builds what --test runs and runs none of it (the test command's early build;
#                                 the test build's desktop game is left out)
#
# The libraries come from the library cache into build/web-libraries (scripts/cross-libraries.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/web"
logs="$build/logs"
jobs="$(nproc)"
label="web"
. "$root/scripts/lib.sh"
serve=0
if [ "${1:-}" = --serve ]; then
  serve=1
  shift
fi
parse_build_option "$@"

"$root/scripts/install-deps.sh" web
((build_tests == 0)) || "$root/scripts/install-deps.sh" build test
cross_build web cimerpar_site
say "the site: $build/site"
cd "$root"

if ((serve)); then
  # Debian's python, whatever another python first on the path.
  exec /usr/bin/python3 "$root/web/serve.py" "$build/site" --port "${CIMERPAR_WEB_PORT:-8080}"
fi
((run_tests)) || exit 0

# The browser's main menu is compared with the desktop game's: the test build's, with its OpenGL checks. Not
# in --build-only, which runs beside the test command's own build of that folder.
t=$SECONDS
logged build-desktop-game test_build cimerpar
say "built the desktop game in $((SECONDS - t)) s"

t=$SECONDS
say "unit and headless game tests under node"
ctest --preset web -j"$jobs" --label-exclude browser
say "they took $((SECONDS - t)) s; now the game in headless Chromium"
t=$SECONDS
ctest --preset web -j"$jobs" --label-regex browser
say "the browser tests took $((SECONDS - t)) s"
