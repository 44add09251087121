#!/bin/sh
# The window benchmarks (bench/window.cpp) under a virtual X display, each case in a process
# of its own so that its resident size is its own. Bounded: about 13 s a case.
#   bench/window.sh [BUILD_DIR]            (default build/)
# SDL_RENDER_DRIVER=opengl or =software in the environment picks SDL's renderer by hand.
set -eu
BUILD=${1:-build}
BIN="$BUILD/bench_window"
[ -x "$BIN" ] || { echo "no $BIN: build the benchmarks first" >&2; exit 1; }
for f in 'BM_BareWindow/0' 'BM_BareWindow/1' 'BM_WindowScreen/0' 'BM_WindowScreen/1' 'BM_WindowScreen/2'; do
  timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' \
    "$BIN" --benchmark_filter="^$f/" --benchmark_format=console 2>&1 | grep -E '^BM_|error' || true
done
