#!/usr/bin/env bash
# Builds Zelmo and runs every test. Optional argument: the preset
# (default, ci: warnings are errors, asan: AddressSanitizer + UBSan,
# web: the browser view in headless chromium and firefox-esr).
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
if [ "$preset" = web ]; then
  # The browser tests: the web build in headless chromium and firefox-esr,
  # against the desktop view's geometry; rsvg-convert draws the install icons,
  # fonttools and brotli cut and compress the web folder.
  tools=(emscripten chromium firefox-esr librsvg2-bin python3-fonttools python3-brotli)
  command -v node >/dev/null || tools+=(nodejs)
  command -v npm >/dev/null || tools+=(npm)
  scripts/deps.sh "${tools[@]}"
  # emscripten builds its libraries once, into its cache: a writable one.
  [ -w /usr/share/emscripten/cache ] || export EM_CACHE="$PWD/build/emscripten-cache"
  cmake --preset default
  cmake --build --preset default -j"$(nproc)" --target zelmo_desktop_geometry
  if [ ! -d tests/web/node_modules ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  fi
  cmake --preset web
  cmake --build --preset web -j"$(nproc)"
  exec ctest --preset web -j4
fi
scripts/deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j"$(nproc)"
# The quick tests first, then the two long runs, each said before it starts.
echo "Running the tests (under a minute)..."
ctest --preset "$preset" -j"$(nproc)" -LE "desktop|fuzz"
echo "The desktop runs: a screen reader's way through exercise 2a and story 3, the real Orca through every exercise (five to eight minutes)..."
ctest --preset "$preset" -L desktop
echo "Fuzzing the text path, the Qt side and lesson files (20 seconds each, after their own clang build)..."
ctest --preset "$preset" -L fuzz
