#!/bin/sh
# Runs two headless players of one game against each other, each on an
# address of its own, and waits for both. With "kill" the second player is
# killed once its race has been released for a moment, with "hang" it stops
# there (and is killed once the first has ended); with "lobby-kill" it is
# killed once both players are in the lobby; with "namespaces"
# each player runs in a network namespace of its own, the two joined by a
# bridge (ends with 77 where the system allows no unprivileged user and
# network namespaces); with "intruder" a third process, once the
# race is under way, sends every socket of both players what a third device
# might: an announcement of a third peer, datagrams and a stream greeting of
# its own, and bytes that are no message.
# Usage: two-players.sh loopback|kill|hang|lobby-kill|namespaces|intruder <player> <game folder> <work folder>
#        <first player's input> <second player's input> <frames> [player options...]
# The first player's log is <work>/host.log, the second's <work>/guest.log;
# their pictures go where the options say, %s in them standing for host or guest.
# FIRST_PLAYER_OPTIONS, when set, are options of the first player alone,
# SECOND_PLAYER_OPTIONS of the second alone.

mode="$1"
if [ "$mode" = namespaces ] && [ "$NAMESPACE_INSIDE" != 1 ]; then
    if ! unshare -Urn true 2>/dev/null; then
        echo "no unprivileged network namespaces here: the race between them cannot run"
        exit 77
    fi
    NAMESPACE_INSIDE=1 exec unshare -Urn --fork sh "$0" "$@"
fi
player="$2"
game="$3"
work="$4"
host_input="$5"
guest_input="$6"
frames="$7"
shift 7
holders=""
trap 'kill $holders 2>/dev/null' EXIT

# The discovery port of this run, one no socket of this machine holds, so
# that runs side by side do not meet (inside a namespace of its own any port is);
# below the system's ephemeral ports (from 32768), which any socket bound to
# port 0 may take in the seconds before the players bind it.
port=$((20000 + $$ % 12000))
tries=0
while [ "$mode" != namespaces ] && [ -n "$(ss -Haun "sport = :$port" 2>/dev/null)" ] && [ $tries -lt 100 ]; do
    port=$((20000 + ($port - 20000 + 7919) % 12000))
    tries=$((tries + 1))
done
case "$mode" in
namespaces)
    ip link set lo up
    ip link add twobridge type bridge
    ip link set twobridge up
    own=$(readlink /proc/self/ns/net)
    for n in 2 3; do
        unshare -n sleep 600 &
        pid=$!
        holders="$holders $pid"
        while [ "$(readlink /proc/$pid/ns/net)" = "$own" ]; do sleep 0.01; done
        eval "device$n=$pid"
        ip link add veth$n type veth peer name eth$n
        ip link set eth$n netns $pid
        ip link set veth$n master twobridge
        ip link set veth$n up
        nsenter -t $pid -n sh -c "ip link set lo up && ip addr add 10.78.0.$n/24 dev eth$n && ip link set eth$n up && ip route add default dev eth$n" || exit 1
    done
    host_address=10.78.0.2
    guest_address=10.78.0.3
    ;;
*)
    host_address=127.0.0.2
    guest_address=127.0.0.3
    ;;
esac

# run <role> <address> <peer id> <input> [namespace holder]
run() {
    role=$1
    mkdir -p "$work/$role-home/Preferences"
    # A save that has finished the tutorial: the race is a regular one.
    [ -e "$work/$role-home/Preferences/UserDefaults.txt" ] ||
        printf 'orvex-user-defaults 1\ns\tPlayerPrefs\ttutorialStageNames\t["10000"]\n' > "$work/$role-home/Preferences/UserDefaults.txt"
    options=$(printf '%s\n' "$extra" | sed "s/%s/$role/g")
    [ "$role" = host ] && options="$options ${FIRST_PLAYER_OPTIONS:-}"
    [ "$role" = guest ] && options="$options ${SECOND_PLAYER_OPTIONS:-}"
    enter=""
    [ -n "$5" ] && enter="nsenter -t $5 -n"
    ORVEX_DATA_HOME="$work/$role-home" ORVEX_NEARBY_INTERFACE=$2 ORVEX_NEARBY_PORT=$port \
        ORVEX_PEER_ID=$3 ORVEX_PEER_NAME=$role \
        $enter "$player" --headless --offline --paced --frames "$frames" --fixed-step 0.0166666667 --size 320x240 \
        --input "$4" $options "$game" > "$work/$role.log" 2>&1
    echo $? > "$work/$role.status"
}

extra="$*"
mkdir -p "$work"
rm -f "$work/host.log" "$work/guest.log" "$work/host.status" "$work/guest.status"
run host $host_address 2 "$host_input" "$device2" &
host_pid=$!
run guest $guest_address 1 "$guest_input" "$device3" &
guest_pid=$!

# intrude <player's pid> <its address>: what a third device sends to the
# sockets the player holds.
intrude() {
    for udp in $(ss -Haunp 2>/dev/null | grep "pid=$1," | awk '{print $4}' | sed 's/.*://' | sort -u); do
        bash -c 'printf "nearby-game/1 announce\nservice=bt_game_session\nname=intruder\nid=3\ntcp=9\nudp=9\n" > /dev/udp/$0/$1
                 printf "\1\2\3\4\5\6\7\10\1\0\0\0\351\3\0\0" > /dev/udp/$0/$1
                 head -c 300 /dev/urandom > /dev/udp/$0/$1' "$2" "$udp" 2>/dev/null
    done
    for tcp in $(ss -Htlnp 2>/dev/null | grep "pid=$1," | awk '{print $4}' | sed 's/.*://' | sort -u); do
        bash -c 'printf "nearby-game/1 hello\nservice=bt_game_session\nname=intruder\nid=3\ntoken=1\n" > /dev/tcp/$0/$1
                 head -c 300 /dev/urandom > /dev/tcp/$0/$1' "$2" "$tcp" 2>/dev/null
    done
    echo "intruded on $2"
}

# The frame of the first line of the role's log that tells of its release;
# the last frame its log has told of.
released_frame() { grep -m 1 -o "two players released frame [0-9]*" "$work/$1.log" 2>/dev/null | sed 's/.* //'; }
last_frame() { grep -o "frame [0-9]*" "$work/$1.log" 2>/dev/null | tail -n 1 | sed 's/.* //'; }

# Until both players' races are under way: each has played half a second
# of its own clock (30 frames) since its release. A player that ends first
# (its frames run out) ends the wait, however slowly the players run.
both_released() {
    for role in guest host; do
        while :; do
            released=$(released_frame $role)
            if [ -n "$released" ]; then
                last=$(last_frame $role)
                [ "${last:-0}" -ge $((released + 30)) ] && break
            fi
            [ -e "$work/host.status" ] || [ -e "$work/guest.status" ] && return
            sleep 0.05
        done
    done
}

# Until both players are in the lobby (or one has ended).
both_in_lobby() {
    for role in guest host; do
        until grep -q "^TwoDeviceRaceMenu: lobby as player" "$work/$role.log" 2>/dev/null; do
            [ -e "$work/host.status" ] || [ -e "$work/guest.status" ] && return
            sleep 0.05
        done
    done
}

if [ "$mode" = lobby-kill ]; then
    both_in_lobby
    for pid in $(pgrep -P $guest_pid); do kill -9 $pid 2>/dev/null; done
    echo "killed the second player in the lobby"
fi

if [ "$mode" = intruder ]; then
    both_released
    intrude "$(pgrep -P $host_pid)" $host_address
    intrude "$(pgrep -P $guest_pid)" $guest_address
fi

if [ "$mode" = kill ] || [ "$mode" = hang ]; then
    # Once both players' races are under way, the second player is gone
    # without a word, or hangs.
    both_released
    guest_player=$(pgrep -P $guest_pid)
    if [ "$mode" = kill ]; then
        for pid in $guest_player; do kill -9 $pid 2>/dev/null; done
        echo "killed the second player"
    else
        for pid in $guest_player; do kill -STOP $pid 2>/dev/null; done
        echo "stopped the second player"
        wait $host_pid
        for pid in $guest_player; do kill -9 $pid 2>/dev/null; done
    fi
fi
wait $host_pid
wait $guest_pid
echo "first player ended with $(cat "$work/host.status"), second with $(cat "$work/guest.status")"
