#!/usr/bin/env bash
# clang-tidy over the program's sources with the checks in .clang-tidy; needs a configured
# build/ (compile_commands.json). Prints nothing but findings.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || cmake -S . -B build -G Ninja >/dev/null
clang-tidy -p build --quiet $(git ls-files 'app/*.cpp' 'printer/*.cpp' 'files/*.cpp' 'ui/*.cpp' 'platform/*.cpp' 'render/*.cpp') 2>/dev/null
