#!/usr/bin/env bash
# Sets up and builds the bundled sample library, its fonts, description pages and
# the contact sheet of every symbol.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build/sample -G Ninja -DCMAKE_BUILD_TYPE=Release -DNOMRA_TESTS=OFF
cmake --build build/sample -j "$(nproc)" --target sample_library
echo "sample library: $root/build/sample/sample/geology.nomra"
echo "contact sheets: $root/build/sample/sample/geology-symbols.png and geology-symbols-x4.png"
