#!/usr/bin/env bash
# Sets the machine up, builds the program (and nothing else) and starts it from the
# repository folder, where it finds its images and data files. The build is the
# optimised one of scripts/test.sh, which later reuses it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/configure.sh release
if [ -f src/shell/main.cpp ]; then
  cmake --build build/release --target torremanta -j "$(nproc)"
  exec build/release/torremanta
fi
cmake --build build/release --target torremanta_core -j "$(nproc)"
echo "The window program is not part of this build yet: the board, engine and learning core are."
