#!/usr/bin/env bash
# Fuzzes every reader of authored or saved text: builds the libFuzzer targets in build-fuzz/ (clang,
# address and undefined-behaviour sanitizers) and runs each for SECONDS (default 60), seeded with the
# shipped files of its kind, copied into build-fuzz/corpus/<target>/ (data/ is never written).
# Prints per target whether it found anything and exits non-zero on any finding; the input that
# crashed is left in build-fuzz/findings/<target>/.
#
#   scripts/fuzz.sh [SECONDS]          every target
#   FUZZ_TARGETS="skeleton_fuzz graph_fuzz" scripts/fuzz.sh 30
#   FUZZ_JOBS=4 scripts/fuzz.sh        build parallelism (default: the machine's cores)
set -u

QUIB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_EACH="${1:-60}"
BUILD="$QUIB_ROOT/build-fuzz"
JOBS="${FUZZ_JOBS:-$(nproc)}"

if ! [[ "$SECONDS_EACH" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]  (a whole number of seconds per target, at least 1)" >&2
  exit 2
fi

# What the fuzz build needs beyond the game's own packages.
FUZZ_PACKAGES=(clang libclang-rt-14-dev cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev
  libsdl2-ttf-dev libsdl2-image-dev libbox2d-dev nlohmann-json3-dev libssl-dev libfmt-dev
  libcurl4-openssl-dev)
missing=()
for p in "${FUZZ_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  apt-get update || exit 1
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" || exit 1
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Not the function-type check: with coverage on, clang 14 cannot assemble some files with it.
sanitize="-fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$QUIB_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DQUIB_FUZZ=ON -DQUIB_BUILD_TESTS=OFF -DQUIB_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null || exit 1
cmake --build "$BUILD" --target quib_fuzz --parallel "$JOBS" || exit 1

# Seeds: the shipped files each reader reads (globs relative to data/ or, for kinds the game does not
# ship, to the repository).
declare -A SEEDS=(
  [scene_file_fuzz]="data/scenes/*.json"
  [template_file_fuzz]="data/templates/*/*.json data/templates/*/*/*.json"
  [graph_fuzz]="data/graphs/*.json"
  [level_table_fuzz]="data/assets/levels.json"
  [villager_table_fuzz]="data/assets/villagers.json"
  [hero_table_fuzz]="data/resources/tables/quib_levels.json"
  [character_sheet_fuzz]="tests/core/fixtures/characters/*.json"
  [project_settings_fuzz]="data/project.json"
  [render_settings_fuzz]="data/settings/render.json"
  [preferences_fuzz]="data/dev/*.prefs.json"
  [scripted_input_fuzz]="tests/play/fixtures/*.json"
  [skeleton_fuzz]="data/resources/Skeletons/*.json"
  [localisation_fuzz]="data/resources/Localization/*.json"
  [input_map_fuzz]="data/settings/input_actions.json"
  [build_list_fuzz]="data/build.json"
)

targets=(${FUZZ_TARGETS:-$(printf '%s\n' "${!SEEDS[@]}" | sort)})
# A JSON dictionary steers the mutations towards well-formed text.
dict="$BUILD/json.dict"
printf '%s\n' '"{"' '"}"' '"["' '"]"' '":"' '","' '"\""' '"true"' '"false"' '"null"' '"-1"' '"1e400"' \
  '"0.5"' '"\\u0000"' > "$dict"

failed=0
summary=()
for target in "${targets[@]}"; do
  exe="$BUILD/fuzz/$target"
  if [ ! -x "$exe" ]; then
    echo "$target: no such target" >&2
    failed=1
    continue
  fi
  corpus="$BUILD/corpus/$target"
  findings="$BUILD/findings/$target"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  for pattern in ${SEEDS[$target]:-}; do
    for seed in "$QUIB_ROOT"/$pattern; do
      [ -f "$seed" ] && cp "$seed" "$corpus/seed-$(basename "$seed")"
    done
  done
  log="$BUILD/findings/$target.log"
  (cd "$findings" && UBSAN_OPTIONS=print_stacktrace=1 \
    "$exe" -max_total_time="$SECONDS_EACH" -jobs=1 -workers=1 -dict="$dict" -max_len=8192 \
    -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"$log" 2>&1)
  status=$?
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
  found=$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    summary+=("$target: FOUND (exit $status, $found input(s) in $findings, log $log)")
    failed=1
  else
    summary+=("$target: nothing found in ${SECONDS_EACH}s, ${execs:-?} runs")
  fi
  echo "${summary[-1]}"
done

echo
echo "fuzz summary (${SECONDS_EACH}s per target):"
printf '  %s\n' "${summary[@]}"
exit "$failed"
