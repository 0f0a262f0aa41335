#!/usr/bin/env bash
# Sets the machine up, builds the program and starts it from the repository folder,
# where it finds its images and data files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)"
if [ -x build/release/torremanta ]; then
  exec build/release/torremanta
fi
echo "The window program is not part of this build yet: the board, engine and learning core and their tests are."
