#!/usr/bin/env bash
# Runs a command as a client of its own headless Wayland compositor (Debian's weston), with
# Qt's Wayland plugin and no X display, and fails if the command fails or writes anything to
# standard error. Exits 77, which CTest counts as skipped, where weston cannot start.
#   under_weston.sh COMMAND [ARGUMENT...]
set -uo pipefail
runtime=$(mktemp -d)  # mode 0700, as Wayland wants its runtime folder
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime
socket=wayland-equipgeom
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
    >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    echo "under_weston.sh: skipped, headless weston does not start here:" >&2
    sed 's/^/    /' "$runtime/weston.log" >&2
    exit 77
fi

env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" 2>"$runtime/stderr"
status=$?
if [ -s "$runtime/stderr" ]; then
    echo "under_weston.sh: the command wrote to standard error:" >&2
    cat "$runtime/stderr" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
