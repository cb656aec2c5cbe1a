#!/usr/bin/env bash
# Sets up, builds, lays out the demo archive where there is none yet and starts
# a program on it. An archive already there (a conversion made, say) is kept.
#   scripts/demo.sh                    starts Conversione
#   scripts/demo.sh utilita            starts Utilita
#   scripts/demo.sh --fresh [utilita]  lays the demo databases out again first
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
fresh=no
if [ "${1:-}" = "--fresh" ]; then
  fresh=yes
  shift
fi
program="${1:-conversione}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
bin="${BUILD_DIR:-$root/build}/bin"
export VANTORIMA_DRIVES="${VANTORIMA_DRIVES:-$root/demo/drives}"
if [ "$fresh" = yes ] || [ ! -e "$VANTORIMA_DRIVES/c/VanRete7.dat" ]; then
  "$bin/mkdemo" "$VANTORIMA_DRIVES"
  echo "demo archive laid out in $VANTORIMA_DRIVES"
else
  echo "demo archive kept as it is in $VANTORIMA_DRIVES (scripts/demo.sh --fresh lays it out again)"
fi
if [ ! -x "$bin/$program" ]; then
  echo "$program is not built yet; the demo archive is ready." >&2
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$bin/$program"
fi
exec "$bin/$program"
