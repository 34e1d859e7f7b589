#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs atspi_client.py against the demo host the way a screen reader meets it:
# an X server of its own (Xvfb, on a free display), a private D-Bus session,
# the AT-SPI bus, and the demo on the xcb platform with Qt's AT-SPI bridge on.
#
# Usage: run_atspi_test.sh /path/to/ballrun-demo
#
# Fails, never skips, when any of these cannot start. Every process it starts
# is ended on exit. Waits are bounded polls, not fixed sleeps.
set -euo pipefail

readonly startup_timeout=30 # seconds, for each of Xvfb, the bus and the demo
readonly client_timeout=120 # seconds, for the whole client run

fail() {
    echo "accessibility_atspi: FAIL: $*" >&2
    exit 1
}

# Polls a command every 0.1 s until it succeeds; gives up after $1 seconds,
# or at once when the command returns 2 (what it waits for can no longer come).
poll() {
    local seconds=$1
    shift
    local tries=$((seconds * 10)) status
    while ((tries-- > 0)); do
        "$@" && return 0
        status=$?
        [ "$status" -ne 2 ] || return 2
        sleep 0.1
    done
    return 1
}

# Ends the processes whose ids are given, each with its process group: TERM,
# then KILL for any still there after 5 s.
end_processes() {
    local pid
    for pid in "$@"; do
        kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "$@"; do
        poll 5 eval "! kill -0 $pid 2>/dev/null" || true
        kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
    done
    wait "$@" 2>/dev/null || true
}

if [ "${1:-}" != --inside-session ]; then
    # Outside: check the tools, start Xvfb, then run the rest of this script
    # inside a private D-Bus session.
    demo=${1:-}
    [ -n "$demo" ] || fail "usage: run_atspi_test.sh /path/to/ballrun-demo"
    [ -x "$demo" ] || fail "the demo host '$demo' is not an executable file"
    for tool in Xvfb dbus-run-session dbus-send setsid /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs what this test needs)"
    done
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null \
        || fail "the system Python has no pyatspi (Debian package python3-pyatspi)"

    work=$(mktemp -d "${TMPDIR:-/tmp}/ballrun-atspi.XXXXXX")
    xvfb_pid=
    cleanup_outside() {
        [ -z "$xvfb_pid" ] || end_processes "$xvfb_pid"
        rm -rf "$work"
    }
    trap cleanup_outside EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    # Xvfb picks a free display and writes its number to fd 3 once it
    # accepts clients.
    setsid Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    xvfb_ready() {
        [ -s "$work/display" ] && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || return 2
        return 1
    }
    if ! poll "$startup_timeout" xvfb_ready; then
        cat "$work/xvfb.log" >&2
        fail "Xvfb did not start (it exited, or gave no display within ${startup_timeout} s)"
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"

    # A private runtime folder keeps the buses' sockets out of shared places;
    # the in-memory settings backend keeps dconf from being started.
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime" GSETTINGS_BACKEND=memory

    status=0
    dbus-run-session -- bash "$(realpath "$0")" --inside-session "$demo" "$work" || status=$?
    [ -e "$work/session-started" ] || fail "the private D-Bus session did not start (dbus-run-session exited with $status)"
    exit "$status"
fi

# Inside the private D-Bus session.
demo=$2
work=$3
: >"$work/session-started"

pids=()
cleanup_inside() {
    # The demo first, then the bus launcher with its bus and registry.
    local reversed=() i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do reversed+=("${pids[i]}"); done
    [ ${#reversed[@]} -eq 0 ] || end_processes "${reversed[@]}"
}
trap cleanup_inside EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The launcher starts the accessibility bus (a dbus-daemon of its own); the
# registry is started on that bus when the first client asks for it. Both run
# in the launcher's process group, so ending the group ends all three.
setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
launcher_pid=$!
pids+=("$launcher_pid")
# Asks whether the launcher owns its name yet, without activating another one.
bus_ready() {
    kill -0 "$launcher_pid" 2>/dev/null || return 2
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
if ! poll "$startup_timeout" bus_ready; then
    cat "$work/bus.log" >&2
    fail "the AT-SPI bus launcher did not start (it exited, or took no bus name within ${startup_timeout} s)"
fi
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null \
    | grep -q 'string "unix:' || fail "the AT-SPI bus launcher gives no bus address"

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 setsid "$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!
pids+=("$demo_pid")

client_status=0
timeout "$client_timeout" /usr/bin/python3 -u "$(dirname "$(realpath "$0")")/atspi_client.py" \
    --pid "$demo_pid" --timeout "$startup_timeout" || client_status=$?

if ! kill -0 "$demo_pid" 2>/dev/null; then
    echo "--- demo output ---" >&2
    cat "$work/demo.log" >&2
    fail "the demo host exited while it was being checked"
fi
case $client_status in
0) echo "accessibility_atspi: all checks passed" ;;
124) fail "the AT-SPI client did not finish within ${client_timeout} s" ;;
*)
    echo "--- demo output ---" >&2
    cat "$work/demo.log" >&2
    fail "the AT-SPI client reported failures (exit status $client_status)"
    ;;
esac
