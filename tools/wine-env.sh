#!/usr/bin/env bash
# Makes a Wine prefix and an Xvfb display ready for the tests of one build tree.
#   wine-env.sh PREFIX DISPLAY_NUMBER
# The prefix is made once; the Wine server is kept running (-p) so that process
# starts stay cheap, and a first throw-away Wine process starts the background
# services with /dev/null as their standard handles: services that inherited
# CTest's output pipe would keep a test from ever finishing.
set -euo pipefail
prefix=$1
display=$2
loader=/usr/lib/wine/wine64
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=:$display

# Room for the largest window the tests open at 144 dpi (property sheets, the
# batch converter, the configuration dialog): a window that sticks out of the
# screen is captured black.
size=1920x1440
depth=24
# The size a display answers with, waiting up to 10 s for it to answer (a
# display another run is just starting may not answer yet); empty if it never does.
answered_size() {
  local size_seen
  for _ in $(seq 100); do
    size_seen=$(xdpyinfo -display ":$display" 2>/dev/null | awk '/dimensions:/ {print $2; exit}' || true)
    if [ -n "$size_seen" ]; then echo "$size_seen"; return; fi
    [ -e "/tmp/.X11-unix/X$display" ] || return 0
    sleep 0.1
  done
}
# A display of this number left by an older run at another size is restarted;
# one that never answers is a leftover socket and is started anew.
if [ -e "/tmp/.X11-unix/X$display" ]; then
  running=$(answered_size)
  if [ "$running" != "$size" ]; then
    pid=$(tr -d ' ' <"/tmp/.X$display-lock" 2>/dev/null || true)
    if [ -n "$pid" ] && [ "$(ps -o comm= -p "$pid" 2>/dev/null)" = Xvfb ]; then
      kill "$pid"
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -f "/tmp/.X11-unix/X$display" "/tmp/.X$display-lock"
  fi
fi
if ! [ -e "/tmp/.X11-unix/X$display" ]; then
  setsid nohup Xvfb ":$display" -screen 0 "${size}x$depth" -nolisten tcp </dev/null >/dev/null 2>&1 &
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
fi
# Every window test would fail on a display that does not answer: say so here.
if [ "$(answered_size)" != "$size" ]; then
  echo "Xvfb display :$display does not answer at $size" >&2
  exit 1
fi

if ! [ -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  setsid "$loader" wineboot -i </dev/null >/dev/null 2>&1 || true
  setsid wineserver -w </dev/null >/dev/null 2>&1 || true
fi
setsid wineserver -p </dev/null >/dev/null 2>&1 || true
# That throw-away process also tells Wine's debugger to print a crashed test's
# backtrace and end it, instead of showing its crash dialog on the display and
# waiting there until the test's time limit.
setsid "$loader" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
  </dev/null >/dev/null 2>&1 || true
echo "Wine prefix $prefix ready, display :$display ($size)"
