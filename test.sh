#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; the last line is "N passed, N failed".
set -u
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
log="$(mktemp)"
ctest --test-dir "$QUIB_ROOT/build" --output-on-failure --parallel "$(nproc)" 2>&1 | tee "$log"
summary="$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
rm -f "$log"
total="$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")"
failed="$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")"
if [ -z "$summary" ]; then total=0; failed=0; fi
passed=$((total - failed))
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$total" -gt 0 ]
