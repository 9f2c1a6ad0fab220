#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks with Release flags in
# build-bench/ and runs the three measurements: the calculation core, a click
# through the main window, and the start-up to the first frame. Prints the
# machine, every figure, and at the end a table of medians, floors and goals.
# Method and figures: docs/performance.md.
#
#   bash scripts/bench.sh            # all three
#   STARTUP_RUNS=31 bash scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh libbenchmark-dev xvfb time libx11-dev libxdamage-dev
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARIFOLUX_BENCH=ON \
    -DTARIFOLUX_TESTS=OFF >/dev/null
cmake --build build-bench

out=build-bench/bench-results
mkdir -p "$out"

echo
echo "== machine"
lscpu | sed -n 's/^Model name: *//p'
echo "cores: $(nproc), memory: $(free -h | awk '/^Mem:/ {print $2}')"
echo "Debian $(cat /etc/debian_version), $(g++ --version | head -1)"
echo "Qt $(dpkg-query -W -f='${Version}' qt6-base-dev), Google Benchmark $(dpkg-query -W -f='${Version}' libbenchmark-dev)"
echo "source: $(git describe --always --dirty 2>/dev/null || echo 'not a git checkout')"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

repetitions=(--benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
    --benchmark_report_aggregates_only=true)

echo
echo "== 1. the calculation core: one rechnen + ausgabe over a full set of entries"
build-bench/bench/bench_core "${repetitions[@]}" 2>&1 | tee "$out/core.txt"

echo
echo "== 2. a click through the live window (offscreen)"
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_click "${repetitions[@]}" 2>&1 |
    tee "$out/click.txt"

echo
echo "== 3. start-up to the first frame (Xvfb), tarifolux against the bare window"
bash bench/startup.sh build-bench "${STARTUP_RUNS:-21}" | tee "$out/startup.txt"

echo
echo "== 4. tarifolux-rechner: a file of listings in memory, against the core pass over the same listings"
build-bench/bench/bench_rechner "${repetitions[@]}" 2>&1 | tee "$out/rechner.txt"
echo
echo "== 5. tarifolux-rechner over files of 10,000 and 1,000,000 listings: peak memory and time"
bash bench/rechner_files.sh build-bench | tee "$out/rechner_files.txt"

echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

# A benchmark whose results were not those expected reports an error instead of figures.
if grep -H 'ERROR OCCURRED' "$out/core.txt" "$out/click.txt" "$out/rechner.txt"; then
    exit 1
fi

# The median real time of a benchmark, in nanoseconds.
median() {
    awk -v name="$2_median" '$1 == name {
        f = ($3 == "us") ? 1e3 : ($3 == "ms") ? 1e6 : ($3 == "s") ? 1e9 : 1
        print $2 * f
    }' "$out/$1.txt"
}
# A summary line of the start-up: its tarifolux, bare and ratio columns.
startup() {
    awk -v name="$1" '$1 == name {print $2, $3, $4, $5}' "$out/startup.txt"
}

row() {  # measurement goal median floor ratio met
    printf '| %-33s | %-14s | %-10s | %-10s | %-13s | %-4s |\n' "$@"
}
verdict() {  # yes when every figure after the goal is at most the goal
    awk -v g="$1" 'BEGIN {for (i = 2; i < ARGC; ++i) if (ARGV[i] + 0 > g + 0) {print "no"; exit} print "yes"}' "${@:2}"
}

pass=$(median core calculationPass)
conversions=$(median core conversionsOnly)
click=$(median click clickThroughWindow)
captions=$(median click captionsOnly)
read -r frame bareFrame frameRatio frameRatios <<<"$(startup frame_ms)"
read -r peak barePeak peakRatio peakRatios <<<"$(startup peak_kB)"

echo
echo "Medians. Start-up ratios: ratio of the medians / median of the ratios within each pair."
row measurement goal median floor ratio met
row --------------------------------- -------------- ---------- ---------- ------------- ----
row "core: rechnen + ausgabe" "<= 500 ns" "$pass ns" "$conversions ns" \
    "$(awk -v a="$pass" -v b="$conversions" 'BEGIN {printf "%.2f", a / b}')" "$(verdict 500 "$pass")"
row "click through the window" "<= 30 us" \
    "$(awk -v a="$click" 'BEGIN {printf "%.2f us", a / 1e3}')" \
    "$(awk -v a="$captions" 'BEGIN {printf "%.2f us", a / 1e3}')" \
    "$(awk -v a="$click" -v b="$captions" 'BEGIN {printf "%.2f", a / b}')" "$(verdict 30000 "$click")"
row "start-up to the first frame" "<= 1.10 x bare" "$frame ms" "$bareFrame ms" \
    "$frameRatio / $frameRatios" "$(verdict 1.10 "$frameRatio" "$frameRatios")"
row "peak memory up to the first frame" "<= 1.10 x bare" "$peak kB" "$barePeak kB" \
    "$peakRatio / $peakRatios" "$(verdict 1.10 "$peakRatio" "$peakRatios")"
# Per listing: the whole run over the file of 10,000 listings, against the core pass over them.
run=$(awk -v a="$(median rechner wholeRun)" 'BEGIN {printf "%.0f", a / 10000}')
corePerListing=$(awk -v a="$(median rechner corePass)" 'BEGIN {printf "%.0f", a / 10000}')
row "rechner: one listing of a file" "<= 1000 ns, 3 x" "$run ns" "$corePerListing ns" \
    "$(awk -v a="$run" -v b="$corePerListing" 'BEGIN {printf "%.2f", a / b}')" \
    "$(awk -v a="$run" -v b="$corePerListing" 'BEGIN {print (a <= 1000 && a <= 3 * b) ? "yes" : "no"}')"
