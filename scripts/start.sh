#!/usr/bin/env bash
# Installs what is missing, builds tarifolux for use in build-start/ (a folder
# of its own: the developer's build/ keeps its tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build-start -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARIFOLUX_TESTS=OFF
cmake --build build-start --target tarifolux
exec build-start/app/tarifolux
