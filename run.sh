#!/usr/bin/env bash
# Builds Zelmo and starts it; `./run.sh web` serves it to a browser instead
# (on ZELMO_WEB_PORT, 8080 by default).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = web ]; then
  # Zelmo in the browser: builds the web folder and serves it.
  scripts/deps.sh emscripten python3 python3-fonttools python3-brotli librsvg2-bin
  # emscripten builds its libraries once, into its cache: a writable one.
  [ -w /usr/share/emscripten/cache ] || export EM_CACHE="$PWD/build/emscripten-cache"
  log=build/run-web-build.log
  mkdir -p build
  echo "Building Zelmo for the browser..."
  if ! { cmake --preset web && cmake --build --preset web -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log"
    echo "The build failed; the messages above say why." >&2
    exit 1
  fi
  port="${ZELMO_WEB_PORT:-8080}"
  echo "Zelmo is at http://127.0.0.1:${port}/ (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi
scripts/deps.sh
log=build/run-build.log
mkdir -p build
echo "Building Zelmo..."
if ! { cmake --preset default && cmake --build --preset default -j"$(nproc)" --target zelmo; } >"$log" 2>&1; then
  cat "$log"
  echo "The build failed; the messages above say why." >&2
  exit 1
fi
exec build/default/src/app/zelmo
