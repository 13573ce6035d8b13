#!/usr/bin/env bash
# Start-up benchmark under Xvfb: Zelmo against a minimal Qt Widgets program,
# in the same run. For each program: exec to its first window mapped, exec to
# the main menu mapped (Zelmo only) and peak RSS; medians over the runs.
#   bench/startup.sh [build-dir] [runs]     (defaults: build/default, 10)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
runs="${2:-10}"
zelmo="$build/src/app/zelmo"
minimal="$build/bench/zelmo_minimal_qt"
for f in "$zelmo" "$minimal"; do
  [ -x "$f" ] || { echo "startup.sh: $f is not built (cmake --build --preset default)" >&2; exit 1; }
done

# The tools: Xvfb, xdotool (mapped-window search), GNU time (peak RSS).
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
[ -x /usr/bin/time ] || need+=(time)
if [ "${#need[@]}" -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# A display of our own.
display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "startup.sh: no free X display number" >&2; exit 1; }
work="$(mktemp -d)"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
cleanup() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
export DISPLAY="$display"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

now_us() { local t="${EPOCHREALTIME/./}"; echo "$t"; }

# Waits until a mapped window's title matches the regex; prints the time in
# microseconds, or nothing after 10 s.
wait_mapped() {
  local regex="$1" deadline=$(( $(now_us) + 10000000 ))
  while [ "$(now_us)" -lt "$deadline" ]; do
    if xdotool search --onlyvisible --name "$regex" >/dev/null 2>&1; then now_us; return; fi
    sleep 0.002
  done
}

# One run of a program: "first_ms menu_ms rss_kib" ("-" for no menu).
run_once() {
  local program="$1" first_regex="$2" menu_regex="$3"
  local rss_file="$work/rss" t0 t_first t_menu="" child timer
  rm -f "$rss_file"
  t0="$(now_us)"
  /usr/bin/time -f '%M' -o "$rss_file" "$program" >/dev/null 2>&1 &
  timer=$!
  t_first="$(wait_mapped "$first_regex")"
  [ -n "$menu_regex" ] && t_menu="$(wait_mapped "$menu_regex")"
  sleep 0.5  # let it settle before its peak is read
  child="$(ps -o pid= --ppid "$timer" | tr -d ' ' || true)"
  [ -n "$child" ] && kill "$child" 2>/dev/null || true
  wait "$timer" 2>/dev/null || true
  [ -n "$t_first" ] || { echo "startup.sh: $program showed no window '$first_regex'" >&2; exit 1; }
  if [ -n "$menu_regex" ] && [ -z "$t_menu" ]; then
    echo "startup.sh: $program showed no window '$menu_regex'" >&2; exit 1
  fi
  local menu_ms="-"
  [ -n "$t_menu" ] && menu_ms=$(( (t_menu - t0) / 1000 ))
  echo "$(( (t_first - t0) / 1000 )) $menu_ms $(tail -n 1 "$rss_file")"
}

median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }

zelmo_first='^  About Zelmo!'
zelmo_menu='^  Zelmo!   ---   8\. lecke'
minimal_title='^zelmo minimal qt'

# One warm-up run each (disk cache, font cache), then the measured runs,
# the two programs taking turns.
run_once "$minimal" "$minimal_title" "" >/dev/null
run_once "$zelmo" "$zelmo_first" "$zelmo_menu" >/dev/null
: >"$work/minimal.txt"; : >"$work/zelmo.txt"
for i in $(seq "$runs"); do
  run_once "$minimal" "$minimal_title" "" >>"$work/minimal.txt"
  run_once "$zelmo" "$zelmo_first" "$zelmo_menu" >>"$work/zelmo.txt"
  printf '.' >&2
done
echo >&2

m_first=$(cut -d' ' -f1 "$work/minimal.txt" | median)
m_rss=$(cut -d' ' -f3 "$work/minimal.txt" | median)
z_first=$(cut -d' ' -f1 "$work/zelmo.txt" | median)
z_menu=$(cut -d' ' -f2 "$work/zelmo.txt" | median)
z_rss=$(cut -d' ' -f3 "$work/zelmo.txt" | median)
range() { cut -d' ' -f"$2" "$1" | sort -n | awk 'NR==1{lo=$1} {hi=$1} END{printf "%s..%s", lo, hi}'; }

echo "Start-up under Xvfb, $runs runs each, medians (range)"
printf '%-22s %18s %18s %18s\n' "" "first window (ms)" "main menu (ms)" "peak RSS (MiB)"
printf '%-22s %8s %9s %8s %9s %8.1f %9s\n' "minimal Qt program" "$m_first" "($(range "$work/minimal.txt" 1))" "-" "" \
  "$(echo "$m_rss" | awk '{print $1/1024}')" ""
printf '%-22s %8s %9s %8s %9s %8.1f %9s\n' "zelmo" "$z_first" "($(range "$work/zelmo.txt" 1))" "$z_menu" \
  "($(range "$work/zelmo.txt" 2))" "$(echo "$z_rss" | awk '{print $1/1024}')" ""
awk -v zf="$z_first" -v mf="$m_first" -v zm="$z_menu" -v zr="$z_rss" -v mr="$m_rss" 'BEGIN {
  fr = zf / mf; rr = zr / mr
  printf "first window: %.2fx the minimal program (aim <= 1.5x): %s\n", fr, fr <= 1.5 ? "met" : "MISSED"
  printf "main menu:    %d ms after exec (aim <= 900 ms): %s\n", zm, zm <= 900 ? "met" : "MISSED"
  printf "peak RSS:     %.2fx the minimal program (aim <= 1.5x): %s\n", rr, rr <= 1.5 ? "met" : "MISSED"
}'
