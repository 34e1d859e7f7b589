#!/bin/sh
# SPDX-License-Identifier: MIT
# Each shared library shows hosts its public classes and nothing else:
# libballrun the Runwatch class, libballruncore RunwatchSession and
# RunwatchResultsModel.
set -eu
widget_library=$1
core_library=$2

# check <library> <version node> <a symbol that must be there> <class>...
check() {
    library=$1 node=$2 expected=$3
    shift 3
    symbols=$(nm -D --defined-only -C "$library" | cut -d' ' -f3- | sed "s/@@$node\$//")
    echo "$symbols" | grep -qxF "$expected" || { echo "$library does not export $expected"; exit 1; }
    allowed="^($node"
    for class in "$@"; do
        allowed="$allowed|$class::|typeinfo for $class|typeinfo name for $class|vtable for $class"
    done
    allowed="$allowed)"
    others=$(echo "$symbols" | grep -v -E "$allowed" || true)
    if [ -n "$others" ]; then
        echo "$library exports beyond its classes:"
        echo "$others"
        exit 1
    fi
    echo "$symbols"
}

check "$widget_library" BALLRUN_1 'Runwatch::Runwatch(QWidget*)' Runwatch RunwatchChart
check "$core_library" BALLRUNCORE_1 'RunwatchSession::RunwatchSession(QObject*)' RunwatchSession RunwatchResultsModel RunwatchCheckpoint
