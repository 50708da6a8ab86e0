#!/bin/sh
# Plays with the local cloud: starts it on 127.0.0.1, lets the player trust
# its certificate and use the client secret it keeps, runs the player and
# stops the cloud afterwards, whatever the player's end.
#
#   play-online.sh FAKE_CLOUD STATE_FOLDER INITIAL_STATES_FILE PLAYER [PLAYER ARGUMENTS...]
# LOCAL_CLOUD_OPTIONS adds options of the cloud's (e.g. --stall);
# LOCAL_CLOUD_CONTENT names a folder of bundles (a game's Raw folder) the
# cloud hosts and the player takes its bundles from; LOCAL_CLOUD_TEXT_PACK
# a text pack (a zip) the cloud serves the game (unset, the textpack.zip
# of the game folder whose Data/Raw is LOCAL_CLOUD_CONTENT, if it has one); with LOCAL_CLOUD_CUT
# the cloud goes away mid-run, stopped once the player's output shows that
# text (the player plays on without it; its output follows its end), by the
# signal LOCAL_CLOUD_CUT_SIGNAL names (TERM when unset) sent to its process, and
# with LOCAL_CLOUD_RESTART as well started again on its port once the output
# shows that text; with
# LOCAL_PLAYER_KILL the player itself is ended by SIGTERM (or the signal
# LOCAL_PLAYER_SIGNAL names) once its output shows that text, and the run
# ends well whatever the player's status then. A player that ends before its
# output shows the text of either fails the run. LOCAL_CLOUD_PORT=0 lets the
# cloud take a free port, kept in STATE_FOLDER/port so that the next run on
# that folder takes it again where it can (a fresh one where it cannot);
# unset, the cloud takes its built-in port. The player is told the address
# in ORVEX_CLOUD_SERVER_URL.
set -eu
cloud=$1 state=$2 states=$3
shift 3

mkdir -p "$state"
text_pack=${LOCAL_CLOUD_TEXT_PACK:-}
if [ -z "$text_pack" ] && [ -n "${LOCAL_CLOUD_CONTENT:-}" ] && [ -f "$LOCAL_CLOUD_CONTENT/../../textpack.zip" ]; then
  text_pack=$LOCAL_CLOUD_CONTENT/../../textpack.zip
fi
content="${LOCAL_CLOUD_CONTENT:+--content $LOCAL_CLOUD_CONTENT} ${text_pack:+--text-pack $text_pack}"
pid=""
# The cloud is signalled only while it is still this script's child: the
# number of one that ended may be another process's by now.
trap 'if [ -n "$pid" ] && [ "$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d " ")" = "$$" ]; then
  kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi' EXIT
trap 'exit 130' INT TERM

# start PORT: starts the cloud; the certificate is written and the address
# printed once the server listens. Fails when it did not start.
start() {
  rm -f "$state/cloud-ca.pem"
  port_option=${1:+--port $1}
  # shellcheck disable=SC2086
  "$cloud" --local "$state" $port_option --states "$states" --trace ${LOCAL_CLOUD_OPTIONS:-} $content >"$state/cloud.out" 2>&1 &
  pid=$!
  tries=0
  while [ ! -f "$state/cloud-ca.pem" ] || ! head -n 1 "$state/cloud.out" | grep -q '^https://'; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$tries" -ge 300 ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      pid=""
      return 1
    fi
    tries=$((tries + 1))
    sleep 0.05
  done
}

wanted=${LOCAL_CLOUD_PORT-}
if [ "$wanted" = 0 ] && [ -s "$state/port" ]; then
  wanted=$(cat "$state/port")
fi
if ! start "$wanted"; then
  if [ -n "$wanted" ] && [ "$wanted" != 0 ] && [ "${LOCAL_CLOUD_PORT-}" = 0 ] && grep -q "cannot bind" "$state/cloud.out"; then
    # The port of the folder's last run is taken now: a fresh one.
    start 0 || true
  fi
  if [ -z "$pid" ]; then
    busy=$(sed -n 's/.*cannot bind 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$state/cloud.out" | head -n 1)
    if [ -n "$busy" ]; then
      echo "the local cloud cannot listen on 127.0.0.1 port $busy: another process holds it (another make play?)." >&2
      echo "the local cloud: play on a free port with LOCAL_CLOUD_PORT=0, or without the cloud with PLAY_OFFLINE=1." >&2
    else
      echo "the local cloud did not start:" >&2
      sed 's/^/the local cloud: /' "$state/cloud.out" >&2
    fi
    exit 1
  fi
fi

base=$(head -n 1 "$state/cloud.out")
if [ "${LOCAL_CLOUD_PORT-}" = 0 ]; then
  echo "$base" | sed -n 's|^https://[^/]*:\([0-9]*\)/.*|\1|p' >"$state/port"
fi
ORVEX_CLOUD_SERVER_URL=$base
export ORVEX_CLOUD_SERVER_URL

secret=$(sed -n 's/.*"clientSecret": *"\([0-9a-f]*\)".*/\1/p' "$state/client.json")
echo "the local cloud serves $base"
if [ -n "${LOCAL_CLOUD_CONTENT:-}" ]; then
  # Where the cloud says its content host is (a fault may move it).
  ORVEX_CONTENT_HOST=$(sed -n '2s/^content //p' "$state/cloud.out")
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
# shown TEXT: a line of the player's output holds TEXT, the player's note on
# an input line it waited for in vain (which quotes that line) aside: a run
# whose line never came is not cut, restarted or ended at it.
shown() {
  grep -v '^orvex-player: --input: the run ended before the log printed "' "$out" | grep -q -e "$1"
}
ORVEX_CLOUD_CA_FILE="$state/cloud-ca.pem" ORVEX_CLOUD_CLIENT_SECRET="$secret" "$@" >"$out" 2>&1 &
player=$!
while [ -n "${LOCAL_PLAYER_KILL:-}" ] && kill -0 "$player" 2>/dev/null; do
  if shown "$LOCAL_PLAYER_KILL"; then
    kill -s "${LOCAL_PLAYER_SIGNAL:-TERM}" "$player" 2>/dev/null || true
    wait "$player" 2>/dev/null || true
    echo "the player was ended by SIG${LOCAL_PLAYER_SIGNAL:-TERM}"
    cat "$out"
    exit 0
  fi
  sleep 0.05
done
while [ -n "${LOCAL_CLOUD_CUT:-}" ] && kill -0 "$player" 2>/dev/null; do
  if shown "$LOCAL_CLOUD_CUT"; then
    kill -s "${LOCAL_CLOUD_CUT_SIGNAL:-TERM}" "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # Its number is free now, and another process may take it before the
    # end's clean-up would signal it.
    pid=""
    echo "the local cloud was stopped"
    break
  fi
  sleep 0.05
done
# Back on its port once the output shows LOCAL_CLOUD_RESTART (after the cut).
port=$(echo "$base" | sed -n 's|^https://[^/]*:\([0-9]*\)/.*|\1|p')
while [ -n "${LOCAL_CLOUD_CUT:-}" ] && [ -n "${LOCAL_CLOUD_RESTART:-}" ] && kill -0 "$player" 2>/dev/null; do
  if shown "$LOCAL_CLOUD_RESTART"; then
    if ! start "$port"; then
      echo "the local cloud did not start again on port $port" >&2
      kill "$player" 2>/dev/null || true
      exit 1
    fi
    echo "the local cloud was started again"
    break
  fi
  sleep 0.05
done
status=0
wait "$player" || status=$?
cat "$out"
# A run that ended before the text it was to be cut or ended at never met
# the cut it is there for.
for awaited in "${LOCAL_PLAYER_KILL:-}" "${LOCAL_CLOUD_CUT:-}" "${LOCAL_CLOUD_RESTART:-}"; do
  if [ -n "$awaited" ] && ! shown "$awaited"; then
    echo "the player ended (status $status) before its output showed \"$awaited\"" >&2
    exit 1
  fi
done
exit "$status"
