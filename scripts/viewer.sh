#!/usr/bin/env bash
# Installs what is missing, builds the viewer and the bundled sample library, and
# opens the sample library in the viewer. Extra arguments go to the viewer in
# place of the sample library (a path to another .nomra file).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build/viewer -G Ninja -DCMAKE_BUILD_TYPE=Release -DNOMRA_TESTS=OFF
cmake --build build/viewer -j "${NOMRA_JOBS:-$(nproc)}" --target Nomralib sample_library
if [ $# -eq 0 ]; then
  set -- "$root/build/viewer/sample/geology.nomra"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: run this from a desktop session (or under xvfb-run)" >&2
  exit 1
fi
exec "$root/build/viewer/viewer/Nomralib" "$@"
