#!/usr/bin/env bash
# Sets the machine up, then builds and runs the whole test suite twice:
# optimised with every warning an error, and with AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure
}

echo "== optimised build (-O2, warnings are errors) =="
run_suite build/release -DCMAKE_BUILD_TYPE=Release -DTORREMANTA_WERROR=ON
echo "== sanitizer build (ASan + UBSan) =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DTORREMANTA_SANITIZE=ON -DTORREMANTA_BENCH=OFF
