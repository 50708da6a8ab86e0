#!/bin/sh
# Runs the three-process LAN test with each process in a network namespace
# of its own, the namespaces joined by a bridge, so discovery goes out as a
# real broadcast. Fails where the system allows no unprivileged user and
# network namespaces: the test cannot run there.
# Usage: lan-namespaces.sh <script host> <test assembly>

if [ "$1" != inside ]; then
    if ! unshare -Urn true 2>/dev/null; then
        echo "no unprivileged network namespaces here (unshare -Urn refused): this test cannot run" >&2
        exit 1
    fi
    exec unshare -Urn --fork sh "$0" inside "$@"
fi

host="$2"
assembly="$3"
work=$(mktemp -d)
holders=""
trap 'kill $holders 2>/dev/null; rm -rf "$work"' EXIT

ip link set lo up
ip link add lanbridge type bridge
ip link set lanbridge up
own=$(readlink /proc/self/ns/net)
for n in 2 3 4; do
    # A sleeping process holds each device's namespace.
    unshare -n sleep 600 &
    pid=$!
    holders="$holders $pid"
    while [ "$(readlink /proc/$pid/ns/net)" = "$own" ]; do sleep 0.01; done
    echo $pid > "$work/device$n"
    ip link add veth$n type veth peer name eth$n
    ip link set eth$n netns $pid
    ip link set veth$n master lanbridge
    ip link set veth$n up
    nsenter -t $pid -n sh -c "ip link set lo up && ip addr add 10.77.0.$n/24 broadcast 10.77.0.255 dev eth$n && ip link set eth$n up && ip route add default dev eth$n" || exit 1
done

# The test starts its clients through this, each in its device's namespace.
cat > "$work/host" <<WRAPPER
#!/bin/sh
exec nsenter -t \$(cat "$work/device\$GAME_LAN_DEVICE") -n "$host" "\$@"
WRAPPER
chmod +x "$work/host"

GAME_NEARBY_HOST="$work/host" GAME_LAN_BASE=10.77.0 GAME_LAN_BROADCAST=1 \
    nsenter -t "$(cat "$work/device2")" -n "$host" "$assembly" \
    -run=Game.Tests.LanAcrossProcessesTests.AHostAndTwoClientsInThreeProcessesRace
