#!/usr/bin/env bash
# Installs what is missing, builds the fuzz target of the calculation pass with
# clang and libFuzzer (build-fuzz/) and runs it. Every argument goes to
# libFuzzer, e.g. -runs=10000000 or -max_total_time=600 (see fuzz/README.md).
# Inputs it finds go to build-fuzz/corpus, failing inputs to build-fuzz/artifacts;
# the seed corpus in fuzz/corpus is only read.
# FUZZ_TARGET=csv_fuzzer runs the target of the listing-file reader instead,
# with build-fuzz/csv_corpus and fuzz/csv_corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

# GoogleTest too: the fuzz target is configured with the tests.
bash scripts/deps.sh clang-14 libclang-rt-14-dev libgtest-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARIFOLUX_UI=OFF -DTARIFOLUX_WERROR=ON >/dev/null
target=${FUZZ_TARGET:-pass_fuzzer}
case "$target" in
    pass_fuzzer) corpus=corpus ;;
    csv_fuzzer) corpus=csv_corpus ;;
    *) echo "FUZZ_TARGET: pass_fuzzer or csv_fuzzer, not $target" >&2; exit 2 ;;
esac
cmake --build build-fuzz --target "$target"
mkdir -p "build-fuzz/$corpus" build-fuzz/artifacts
exec "build-fuzz/fuzz/$target" -timeout=10 -artifact_prefix=build-fuzz/artifacts/ "$@" \
    "build-fuzz/$corpus" "fuzz/$corpus"
