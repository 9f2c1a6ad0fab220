#!/usr/bin/env bash
# Installs the Debian packages that building and running tarifolux need and
# that are missing, and nothing else: a machine that has them all is left as
# it is. The scripts that need more (tests, benchmarks, fuzzing) name their
# further packages as arguments.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config  # compiler and build
    qt6-base-dev                      # Qt 6 Widgets for the windows
    fonts-liberation2                 # Liberation Sans: metric twin of Arial
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
