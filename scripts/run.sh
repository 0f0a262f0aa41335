#!/usr/bin/env bash
# Sets the machine up, builds the program (and nothing else) and starts it from the
# repository folder, where it finds its images and data files. The build is the
# optimised one of scripts/test.sh, which later reuses it. JOBS=n builds with n jobs
# (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/configure.sh release
cmake --build build/release --target torremanta -j "${JOBS:-$(nproc)}"
exec build/release/torremanta
