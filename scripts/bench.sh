#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks optimised and runs them
# (the window benchmarks under Xvfb). Extra arguments go to each benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF -DVANTREL_BENCHMARKS=ON
cmake --build build/bench
for b in build/bench/bin/bench_*; do
    echo "== $(basename "$b")"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$b" "$@"
done
