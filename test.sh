#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; the last line is "N passed, N failed".
#   ./test.sh              build/, RelWithDebInfo
#   ./test.sh --sanitize   build-sanitize/, Debug under AddressSanitizer (leaks included) and
#                          UndefinedBehaviorSanitizer; any report fails the test that made it
set -u
unset QUIB_BUILD_DIR QUIB_CMAKE_ARGS   # scripts/setup.sh's defaults: build/, RelWithDebInfo
if [ "${1-}" = "--sanitize" ]; then
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  sanitize_flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
  QUIB_BUILD_DIR="$root/build-sanitize"
  QUIB_CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-g1" "-DCMAKE_CXX_FLAGS_DEBUG=-g1"
    "-DCMAKE_C_FLAGS=$sanitize_flags" "-DCMAKE_CXX_FLAGS=$sanitize_flags"
    "-DCMAKE_EXE_LINKER_FLAGS=$sanitize_flags" "-DCMAKE_SHARED_LINKER_FLAGS=$sanitize_flags")
  source "$root/tests/sanitizer/options.sh"
elif [ $# -gt 0 ]; then
  echo "usage: ./test.sh [--sanitize]" >&2
  exit 2
fi
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
log="$(mktemp)"
ctest --test-dir "$QUIB_BUILD_DIR" --output-on-failure --parallel "$(nproc)" 2>&1 | tee "$log"
summary="$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
rm -f "$log"
total="$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")"
failed="$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")"
if [ -z "$summary" ]; then total=0; failed=0; fi
passed=$((total - failed))
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$total" -gt 0 ]
