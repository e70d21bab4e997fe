#!/usr/bin/env bash
# Tests the layering on a small project of its own: the rules cmake/layering.cmake writes for a layer, a part
# of a program, a single file and a folder of its own CMakeLists.txt, and the includes
# scripts/check-includes.sh refuses by them.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  if [ "$2" != "$3" ]; then
    printf 'FAILED: %s: got\n%s\nexpected\n%s\n' "$1" "$2" "$3" >&2
    failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}

# A layer below everything; a program with a part, and one file of it that may use png; a probe declared in
# its own folder; the fuzzer's folder, which no build here configures.
cd "$work"
mkdir -p scripts src/low/include/low src/prog/part tests/probe bench fuzz tools
cp "$root/scripts/check-includes.sh" "$root/scripts/lib.sh" scripts/
cat >CMakeLists.txt <<EOF
cmake_minimum_required(VERSION 3.25)
project(layering_test LANGUAGES CXX)
add_library(PkgConfig::PNG INTERFACE IMPORTED)
include($root/cmake/layering.cmake)
add_library(cimerpar_low INTERFACE)
cimerpar_layer(cimerpar_low FOLDER src/low)
add_executable(prog src/prog/main.cpp src/prog/special.cpp src/prog/part/part.cpp)
cimerpar_layer_part(prog FOLDER src/prog/part PRIVATE low)
cimerpar_layer(prog FOLDER src/prog PRIVATE part low)
cimerpar_layer(prog FILE src/prog/special.cpp PRIVATE low png)
add_subdirectory(tests/probe)
get_target_property(links prog LINK_LIBRARIES)
file(WRITE \${CMAKE_BINARY_DIR}/links.txt "\${links}")
EOF
cat >tests/probe/CMakeLists.txt <<'EOF'
add_library(cimerpar_probe MODULE probe.cpp)
cimerpar_layer(cimerpar_probe FOLDER .)
EOF
echo '#pragma once' >src/low/include/low/low.h
echo '#pragma once' >src/prog/part/part.h
printf '#include "low/low.h"\n#include "part/part.h"\n' >src/prog/main.cpp
printf '#include <png.h>\n#include "low/low.h"\n' >src/prog/special.cpp
printf '#include "part/part.h"\n#include "low/low.h"\n' >src/prog/part/part.cpp
printf '#include <dlfcn.h>\n' >tests/probe/probe.cpp
printf '#include <zlib.h>\n' >fuzz/fuzzer.cpp

if ! cmake -S . -B build >configure.log 2>&1; then
  cat configure.log >&2
  exit 1
fi
check "each call writes its rule, with its own include root" "$(cat build/layering.txt)" \
  "src/low | low |  | src/low/include
src/prog/part | part low |  | src/prog
src/prog | part low |  | 
src/prog/special.cpp | low | png | 
tests/probe |  |  | "
check "what a rule names is linked, and a part is not" "$(cat build/links.txt)" \
  "cimerpar_low;cimerpar_low;cimerpar_low;PkgConfig::PNG"

check "includes that keep to their rules pass" "$(scripts/check-includes.sh build 2>&1)" \
  "check-includes: every include keeps to its layer"

# The png that only one file may use, a part's header below it, a layer where no rule names it, and a
# folder no rule covers.
printf '#include <png.h>\n' >>src/prog/main.cpp
printf '#include "part/part.h"\n' >>src/low/include/low/low.h
printf '#include "low/low.h"\n' >>tests/probe/probe.cpp
echo '#pragma once' >bench/loose.h
check "includes that break the rules are named" "$(scripts/check-includes.sh build 2>&1 | sort)" \
  'bench/loose.h: no include rule covers this folder; declare it with cimerpar_layer (cmake/layering.cmake)
check-includes: 4 include(s) break the layering
src/low/include/low/low.h:2: "part/part.h" belongs to part, which this folder may not use
src/prog/main.cpp:3: <png.h> is png, which this folder may not use
tests/probe/probe.cpp:2: "low/low.h" belongs to low, which this folder may not use'

if [ "$failures" -gt 0 ]; then
  echo "layering_test: $failures failed" >&2
  exit 1
fi
echo "layering_test: passed"
