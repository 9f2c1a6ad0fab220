#!/usr/bin/env bash
# Installs the Debian packages that tarifolux needs and that are missing, and
# nothing else: a machine that has them all is left as it is.
# Further package names may be given as arguments.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config  # compiler and build
    qt6-base-dev                      # Qt 6 Widgets for the windows
    fonts-liberation2                 # Liberation Sans: metric twin of Arial
    libgtest-dev                      # GoogleTest
    strace                            # the footprint test watches the program with it
    desktop-file-utils appstream      # checks of the installed menu entry and description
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
