#!/usr/bin/env bash
# Fuzzes the program's readers with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer:
#
#     bash scripts/fuzz.sh SECONDS [target...]
#
# Targets (fuzz/<target>.cpp): posicion jugadas aprendizaje adaptacion partidas; all of
# them, one after the other, when none is named. Each runs for SECONDS on its committed
# corpus (fuzz/corpus/<target>, only read) and its work folder
# (build/fuzz/trabajo/<target>, which keeps the new inputs between runs). Findings are
# written to build/fuzz/hallazgos/<target>/; libFuzzer's log is build/fuzz/trabajo/<target>.log.
# Several targets can run at once from separate invocations once the build is done.
# Inputs worth keeping are copied into the committed corpus by hand, after `-merge=1`
# or `-minimize_crash=1` has made them small.
#
# Needs clang and its libFuzzer runtime; `bash scripts/fuzz.sh --install` installs them
# with apt-get (they are not part of the normal build).
set -euo pipefail
cd "$(dirname "$0")/.."

clang_packages=(clang-14 libclang-rt-14-dev)
if [ "${1:-}" = "--install" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${clang_packages[@]}"
  exit 0
fi

if [ $# -lt 1 ] || ! [[ $1 =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: bash scripts/fuzz.sh SECONDS [target...]   (or --install)" >&2
  exit 2
fi
seconds=$1
shift
all_targets=(posicion jugadas aprendizaje adaptacion partidas)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
  [[ " ${all_targets[*]} " == *" $t "* ]] || { echo "unknown target: $t (${all_targets[*]})" >&2; exit 2; }
done

cxx=${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++ || true)}
if [ -z "$cxx" ]; then
  echo "clang++ not found: run 'bash scripts/fuzz.sh --install' first" >&2
  exit 1
fi

build=build/fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DTORREMANTA_SANITIZE=ON -DTORREMANTA_FUZZ=ON -DTORREMANTA_TESTS=OFF -DTORREMANTA_BENCH=OFF \
  -DTORREMANTA_GUI=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target "${targets[@]/#/fuzz_}"

status=0
root=$(pwd)
for t in "${targets[@]}"; do
  work=$root/$build/trabajo/$t
  findings=$root/$build/hallazgos/$t
  logs=$root/$build/registros/$t
  mkdir -p "$work" "$findings" "$logs"
  echo "== $t: $seconds s"
  # -jobs=1 -workers=1 runs the fuzzer in one child process whose log is fuzz-0.log in
  # the current folder: each target runs in its own folder, so several can run at once.
  rm -f "$logs/fuzz-0.log"
  if ! (cd "$logs" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$root/$build/fuzz/fuzz_$t" -max_total_time="$seconds" -jobs=1 -workers=1 -rss_limit_mb=2048 \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$root/fuzz/corpus/$t" \
      >/dev/null 2>&1); then
    status=1
  fi
  log=$root/$build/trabajo/$t.log
  mv "$logs/fuzz-0.log" "$log"
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::slowest_unit_time_sec|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|FALLO|Test unit written)' \
    "$log" | sed "s/^/  /" || true
  if ls "$findings" | grep -q .; then
    echo "  findings in $findings: $(ls "$findings" | tr '\n' ' ')"
    status=1
  fi
done
exit $status
