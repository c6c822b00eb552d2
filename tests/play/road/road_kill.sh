#!/usr/bin/env bash
# road_kill.sh QUIB INPUT WORK POINT: a scripted headless run killed with SIGKILL must leave save0.txt
# either absent (killed before its first save finished) or byte for byte one of the versions the run had
# saved before the kill, and a later start must load it without an error.
#   POINT is a frame (the kill lands while quib writes that frame's screenshot) or save:N (the kill lands
#   as soon as the N-th "Saving to" line is in the log, while that save may still be on its way to disk).
# The versions are made again by runs of the same script stopped cleanly with --frames at the frame of
# each save the killed run logged: headless runs repeat exactly, and a save's "{T} Saving to" line gives
# its frame, T seconds at 60 frames a second.
set -u
quib="$1" input="$2" work="$3" point="$4"
seed=7
frames=3000          # longer than the script: the kill always comes first
give_up=240          # seconds before the kill point counts as never reached (sanitizer builds are slow)

fail() {
  echo "kill at $point: $*"
  [ -f "$work/quib.log" ] && grep -E 'Saving to|AppController: loading|error: ' "$work/quib.log"
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
args=(--headless --seed "$seed" --input "$input" --frames "$frames" --data-dir "$work/data"
      --log-file "$work/quib.log")
case "$point" in
  save:*) saves="${point#save:}" ;;
  *) saves=""; args+=(--screenshot-at "$point" --screenshot-dir "$work/shots") ;;
esac

"$quib" "${args[@]}" >/dev/null 2>&1 &
pid=$!
reached=""
SECONDS=0
while [ "$SECONDS" -lt "$give_up" ]; do
  if [ -n "$saves" ]; then
    logged=$(grep -c ' Saving to ' "$work/quib.log" 2>/dev/null)
    [ "${logged:-0}" -ge "$saves" ] && reached=yes
  else
    [ -e "$work/shots/frame-$(printf '%06d' "$point").png" ] && reached=yes
  fi
  [ -n "$reached" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.005
done
kill -KILL "$pid" 2>/dev/null
{ wait "$pid"; } 2>/dev/null
code=$?
[ -n "$reached" ] || fail "the run never reached the kill point (exit code $code)"
[ "$code" -eq 137 ] || fail "quib ended with $code before the kill, expected death by SIGKILL (137)"

# The frames of the saves the killed run logged, latest first: the file is most likely the last one.
mapfile -t save_frames < <(grep -E ' Saving to .*save0\.txt$' "$work/quib.log" |
  sed -E 's/^\{([0-9.]+)\}.*/\1/' | awk '{ printf "%.0f\n", $1 * 60 }' | sort -nru)
slot="$work/data/save0.txt"
if [ ! -e "$slot" ]; then
  logged=$(grep -c ' Saving to .*save0\.txt$' "$work/quib.log")
  [ "$logged" -le 1 ] || fail "save0.txt is gone after $logged saves"
  echo "killed at $point before the first save was on disk: no save0.txt"
else
  matched=""
  for f in "${save_frames[@]}"; do
    ref="$work/ref-$f"
    "$quib" --headless --seed "$seed" --input "$input" --frames "$f" --data-dir "$ref" >/dev/null 2>&1 ||
      fail "the clean run to frame $f failed"
    if cmp -s "$slot" "$ref/save0.txt"; then matched="$f"; break; fi
  done
  [ -n "$matched" ] || { echo "save0.txt:"; cat "$slot"; echo; fail "save0.txt is none of the versions saved at frames ${save_frames[*]:-(none)}"; }
  echo "killed at $point: save0.txt is the version saved at frame $matched"
fi

# The next start reads what the kill left, as a player restarting the game would.
"$quib" --headless --frames 300 --data-dir "$work/data" --log-file "$work/after.log" >/dev/null 2>&1 ||
  fail "the start after the kill failed"
grep -q '^Title screen ready$' "$work/after.log" || fail "the start after the kill did not reach the title"
if grep -q 'error: ' "$work/after.log"; then
  grep 'error: ' "$work/after.log"
  fail "the start after the kill logged an error"
fi
if [ -e "$slot" ] && ! grep -q "^Load existing json save file from: .*save0\.txt$" "$work/after.log"; then
  fail "the start after the kill did not load save0.txt"
fi
