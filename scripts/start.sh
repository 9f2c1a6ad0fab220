#!/usr/bin/env bash
# Installs what is missing, builds tarifolux and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARIFOLUX_TESTS=OFF
cmake --build build --target tarifolux
exec build/app/tarifolux
