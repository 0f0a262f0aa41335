#!/usr/bin/env bash
# Sets the machine up, then builds and runs the whole test suite twice: optimised with
# every warning an error (build/release, the same build scripts/run.sh makes), and with
# AddressSanitizer + UndefinedBehaviorSanitizer (build/sanitize). Ends with one line
# that counts the passed tests of both; fails when any build or test fails. JOBS=n builds
# and tests with n jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=${JOBS:-$(nproc)}
# Builds and tests one configuration; leaves "passed/total" in $resultado and returns
# non-zero when the build or a test fails. Called behind "||", where `set -e` does not
# act, so every step checks its own status.
run_suite() {
  local nombre=$1 dir=build/$1
  resultado="not built"
  bash scripts/configure.sh "$nombre" || return 1
  cmake --build "$dir" -j "$jobs" || return 1
  local log estado=0
  log=$(mktemp)
  # Every test has its own time limit (tests/CMakeLists.txt); --timeout covers any test
  # added without one, so a modal dialog left open fails instead of hanging.
  ctest --test-dir "$dir" -j "$jobs" --timeout 600 --output-on-failure | tee "$log" || estado=$?
  # "100% tests passed, 0 tests failed out of 340"
  resultado=$(awk '/tests passed, .* tests failed out of/ {print $(NF) - $4 "/" $(NF)}' "$log")
  rm -f "$log"
  [ -n "$resultado" ] || resultado="no result"
  return $estado
}

fallo=0
echo "== optimised build (-O2, warnings are errors) =="
run_suite release || fallo=1
optimizado=$resultado
echo "== sanitizer build (ASan + UBSan) =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_suite sanitize || fallo=1
sanitizadores=$resultado

echo "Optimised: $optimizado tests passed; sanitizers: $sanitizadores"
exit $fallo
