#!/usr/bin/env bash
# Configures one of the two builds with the options that build always has, so that
# scripts/run.sh and scripts/test.sh share build/release without compiling anything
# again under other options:
#   bash scripts/configure.sh release    optimised, warnings are errors   -> build/release
#   bash scripts/configure.sh sanitize   AddressSanitizer + UBSan, -O1 -g  -> build/sanitize
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  release)
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTORREMANTA_WERROR=ON
    ;;
  sanitize)
    cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
      -DTORREMANTA_SANITIZE=ON -DTORREMANTA_BENCH=OFF
    ;;
  *)
    echo "usage: bash scripts/configure.sh release|sanitize" >&2
    exit 2
    ;;
esac
