#!/usr/bin/env bash
# Sets up, builds and runs every test headless: widget tests on Qt's offscreen
# platform, window-walk tests on an Xvfb display. Ends by saying how many tests
# were skipped and why (ctest counts a skipped test as passed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
cd "$build"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" "$@" || status=$?

# A skipped test's reason is the line after GoogleTest's "file:line: Skipped".
log="$build/Testing/Temporary/LastTest.log"
reasons="$(awk '/: Skipped$/ { if ((getline reason) > 0) print reason; else print "(no reason given)" }' "$log" 2>/dev/null || true)"
if [ ! -f "$log" ]; then
  echo "No test log to count skipped tests in."
elif [ -z "$reasons" ]; then
  echo "No test skipped."
else
  echo "$(printf '%s\n' "$reasons" | wc -l) tests skipped, by reason:"
  printf '%s\n' "$reasons" | sort | uniq -c | sort -rn
fi
exit "$status"
