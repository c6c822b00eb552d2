#!/usr/bin/env bash
# stop_on_signal.sh QUIB SIGNAL DATA_DIR: an endless headless run stopped by SIGNAL must end its
# frame loop and exit 0, not die of the signal.
set -u
quib="$1" signal="$2" data="$3"
rm -rf "$data"
"$quib" --headless --data-dir "$data" &
pid=$!
# Wait until the run is in its frame loop (the data directory exists once it has started).
for _ in $(seq 1 100); do
  [ -d "$data" ] && break
  sleep 0.05
done
sleep 0.2
kill "-$signal" "$pid"
wait "$pid"
code=$?
if [ "$code" -ne 0 ]; then
  echo "quib stopped by SIG$signal exited with $code, expected 0"
  exit 1
fi
echo "stopped cleanly by SIG$signal"
