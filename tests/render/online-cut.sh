#!/bin/sh
# Plays with a local cloud that goes away mid-run: starts it on 127.0.0.1
# as play-online.sh does, runs the player and stops the cloud once the
# player's output shows the cut text; the player plays on without it.
#
#   online-cut.sh FAKE_CLOUD STATE_FOLDER INITIAL_STATES_FILE CUT_TEXT PLAYER [PLAYER ARGUMENTS...]
set -eu
cloud=$1 state=$2 states=$3 cut=$4
shift 4

mkdir -p "$state"
rm -f "$state/cloud-ca.pem"
"$cloud" --local "$state" --states "$states" --trace >"$state/cloud.out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM

tries=0
while [ ! -f "$state/cloud-ca.pem" ]; do
  if ! kill -0 "$pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
    if grep -q "cannot bind" "$state/cloud.out"; then
      echo "the local cloud's port is in use by another process" >&2
      exit 75
    fi
    echo "the local cloud did not start:" >&2
    cat "$state/cloud.out" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done

secret=$(sed -n 's/.*"clientSecret": *"\([0-9a-f]*\)".*/\1/p' "$state/client.json")
out="$state/player.out"
ORVEX_CLOUD_CA_FILE="$state/cloud-ca.pem" ORVEX_CLOUD_CLIENT_SECRET="$secret" "$@" >"$out" 2>&1 &
player=$!
while kill -0 "$player" 2>/dev/null; do
  if grep -q "$cut" "$out"; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "the local cloud was stopped"
    break
  fi
  sleep 0.05
done
status=0
wait "$player" || status=$?
cat "$out"
exit "$status"
