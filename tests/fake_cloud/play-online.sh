#!/bin/sh
# Plays with the local cloud: starts it on 127.0.0.1, lets the player trust
# its certificate and use the client secret it keeps, runs the player and
# stops the cloud afterwards, whatever the player's end.
#
#   play-online.sh FAKE_CLOUD STATE_FOLDER INITIAL_STATES_FILE PLAYER [PLAYER ARGUMENTS...]
# LOCAL_CLOUD_OPTIONS adds options of the cloud's (e.g. --stall);
# LOCAL_CLOUD_CONTENT names a folder of bundles (a game's Raw folder) the
# cloud hosts and the player takes its bundles from; with LOCAL_CLOUD_CUT
# the cloud goes away mid-run, stopped once the player's output shows that
# text (the player plays on without it; its output follows its end); with
# LOCAL_PLAYER_KILL the player itself is ended by SIGTERM (or the signal
# LOCAL_PLAYER_SIGNAL names) once its output shows that text, and the run
# ends well whatever the player's status then.
set -eu
cloud=$1 state=$2 states=$3
shift 3

mkdir -p "$state"
rm -f "$state/cloud-ca.pem"
content=${LOCAL_CLOUD_CONTENT:+--content $LOCAL_CLOUD_CONTENT}
# shellcheck disable=SC2086
"$cloud" --local "$state" --states "$states" --trace ${LOCAL_CLOUD_OPTIONS:-} $content >"$state/cloud.out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM

# The certificate is written once the server listens.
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
echo "the local cloud serves $(head -n 1 "$state/cloud.out")"
if [ -n "${LOCAL_CLOUD_CONTENT:-}" ]; then
  ORVEX_CONTENT_HOST="$(head -n 1 "$state/cloud.out")/bundles/"
  export ORVEX_CONTENT_HOST
fi
# The device's social networks answer from the cloud's sandbox.
ORVEX_SOCIAL_SANDBOX_FILE="$state/social-sandbox.json"
export ORVEX_SOCIAL_SANDBOX_FILE
if [ -z "${LOCAL_CLOUD_CUT:-}" ] && [ -z "${LOCAL_PLAYER_KILL:-}" ]; then
  ORVEX_CLOUD_CA_FILE="$state/cloud-ca.pem" ORVEX_CLOUD_CLIENT_SECRET="$secret" "$@"
  exit
fi
out="$state/player.out"
ORVEX_CLOUD_CA_FILE="$state/cloud-ca.pem" ORVEX_CLOUD_CLIENT_SECRET="$secret" "$@" >"$out" 2>&1 &
player=$!
while [ -n "${LOCAL_PLAYER_KILL:-}" ] && kill -0 "$player" 2>/dev/null; do
  if grep -q "$LOCAL_PLAYER_KILL" "$out"; then
    kill -s "${LOCAL_PLAYER_SIGNAL:-TERM}" "$player" 2>/dev/null || true
    wait "$player" 2>/dev/null || true
    echo "the player was ended by SIG${LOCAL_PLAYER_SIGNAL:-TERM}"
    cat "$out"
    exit 0
  fi
  sleep 0.05
done
while [ -n "${LOCAL_CLOUD_CUT:-}" ] && kill -0 "$player" 2>/dev/null; do
  if grep -q "$LOCAL_CLOUD_CUT" "$out"; then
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
