#!/bin/sh
# SPDX-License-Identifier: MIT
# The shared library shows hosts the Runwatch class and nothing else.
set -eu
library=$1
symbols=$(nm -D --defined-only -C "$library" | cut -d' ' -f3- | sed 's/@@BALLRUN_1$//')
echo "$symbols" | grep -q '^Runwatch::Runwatch(QWidget\*)$' || { echo "Runwatch's constructor is not exported"; exit 1; }
others=$(echo "$symbols" | grep -v -E '^(Runwatch::|typeinfo for Runwatch$|typeinfo name for Runwatch$|vtable for Runwatch$|BALLRUN_1$)' || true)
if [ -n "$others" ]; then
    echo "Exported beyond Runwatch:"
    echo "$others"
    exit 1
fi
echo "$symbols"
