#!/usr/bin/env bash
# Builds tarifolux for Windows x86-64 on Debian, with Debian's mingw-w64 and a
# Qt for Windows built once from Debian's source (scripts/windows-qt.sh, kept
# in ${TARIFOLUX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarifolux}), and writes
#   dist/tarifolux-<version>-windows-x64.zip   both programs, every DLL and
#                                              plugin they need, LIESMICH.txt
#   dist/tarifolux-<version>-setup.exe         the installer (NSIS)
#
#   bash scripts/windows.sh [--tests] [--build DIR] [--dist DIR]
#     --tests      build the tests too (scripts/test-windows.sh runs them)
#     --build DIR  build in DIR instead of build-windows/
#     --dist DIR   put the zip and the installer into DIR instead of dist/
#     -- ARGS      further arguments for CMake's configuration of the build
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

tests=OFF
build=build-windows
dist=dist
cmake_args=()
while (($# > 0)); do
    case "$1" in
    --)
        shift
        cmake_args=("$@")
        break
        ;;
    --tests) tests=ON ;;
    --build | --dist)
        (($# >= 2)) || { echo "$1 needs a folder" >&2; exit 2; }
        [[ $1 == --build ]] && build=$2 || dist=$2
        shift
        ;;
    *)
        echo "usage: $0 [--tests] [--build DIR] [--dist DIR] [-- CMAKE-ARGS]" >&2
        exit 2
        ;;
    esac
    shift
done
mkdir -p "$build" "$dist"
build=$(cd "$build" && pwd)
dist=$(cd "$dist" && pwd)

packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis zip)
[[ $tests == OFF ]] || packages+=(googletest)
bash scripts/deps.sh "${packages[@]}" >&2
qt=$(bash scripts/windows-qt.sh)
prefixes=$qt

# GoogleTest for Windows, from Debian's sources, once per build folder.
if [[ $tests == ON ]]; then
    gtest=$build/googletest/install
    if [[ ! -f $gtest/lib/cmake/GTest/GTestConfig.cmake ]]; then
        nice cmake -S /usr/src/googletest -B "$build/googletest/build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=OFF >/dev/null
        nice cmake --build "$build/googletest/build" -j2 >/dev/null
        cmake --install "$build/googletest/build" >/dev/null
    fi
    prefixes="$qt;$gtest"
fi

nice cmake -S . -B "$build/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefixes" -DCMAKE_FIND_ROOT_PATH="$prefixes" \
    -DTARIFOLUX_UI=ON -DTARIFOLUX_TESTS=$tests "${cmake_args[@]}" >/dev/null
nice cmake --build "$build/build" -j2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/build/CMakeCache.txt")
name=tarifolux-$version

# The folder as it is shipped: the programs, Qt's libraries and the two
# plugins the window needs, the compiler's runtime, the icon, the texts.
stage=$build/stage/$name
rm -rf "$build/stage"
mkdir -p "$stage/platforms" "$stage/styles"
cp "$build/build/app/tarifolux.exe" "$build/build/app/tarifolux-rechner.exe" "$stage/"
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
compiler=x86_64-w64-mingw32-g++-posix
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$($compiler -print-file-name=$dll)" "$stage/"
done
cp ui/icons/tarifolux.ico "$stage/"
# Texts for Notepad: UTF-8 with a byte-order mark, CR LF.
windows_text() {
    printf '\xEF\xBB\xBF' >"$2"
    sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$1" >>"$2"
}
windows_text packaging/windows/LIESMICH.txt "$stage/LIESMICH.txt"
windows_text packaging/copyright "$stage/LIZENZ.txt"
find "$stage" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded

# Every DLL a shipped file needs is shipped or is part of Windows.
system_dlls='^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|imm32|winmm|ws2_32|uxtheme|dwmapi|version|netapi32|userenv|mpr|wtsapi32|setupapi|shlwapi|authz|msvcrt|d3d9|dxgi|d3d11|dwrite|winspool\.drv|api-ms-win-.*|bcrypt|crypt32|ntdll|comctl32|secur32|rpcrt4|uiautomationcore|shcore)\.dll$'
missing=0
while read -r needed; do
    lower=${needed,,}
    if [[ ! $lower =~ $system_dlls ]] && [[ ! -f $stage/$needed ]]; then
        echo "not shipped: $needed" >&2
        missing=1
    fi
done < <(find "$stage" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-objdump -p \
         | sed -n 's/^\s*DLL Name: //p' | sort -u)
((missing == 0)) || exit 1

rm -f "$dist/$name-windows-x64.zip"
(cd "$build/stage" && find "$name" | sort | zip -q -9 -X "$dist/$name-windows-x64.zip" -@)

# The installer: each file installed and removed by name.
files=$build/stage/files.nsh
{
    echo '!macro InstallFiles'
    (cd "$stage" && find . -type d | sort) | while read -r folder; do
        folder=${folder#.}
        echo "    SetOutPath \"\$INSTDIR${folder//\//\\}\""
        find "$stage$folder" -maxdepth 1 -type f | sort | while read -r file; do
            echo "    File \"$file\""
        done
    done
    echo '    SetOutPath "$INSTDIR"'
    echo '!macroend'
    echo '!macro RemoveFiles'
    (cd "$stage" && find . -type f | sort) | while read -r file; do
        file=${file#.}
        echo "    Delete \"\$INSTDIR${file//\//\\}\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r folder; do
        folder=${folder#.}
        echo "    RMDir \"\$INSTDIR${folder//\//\\}\""
    done
    echo '!macroend'
} >"$files"
size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" -DSIZE_KB="$size_kb" \
    -DOUTFILE="$dist/$name-setup.exe" packaging/windows/tarifolux.nsi >&2

ls -l "$dist/$name-windows-x64.zip" "$dist/$name-setup.exe"
