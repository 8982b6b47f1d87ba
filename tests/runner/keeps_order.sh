#!/bin/sh
# Piped commands come back in their order: a few hundred sets and gets across windows, each
# get printing a value that says where it stands.
#   keeps_order.sh RUNNER
set -eu
runner=$1
commands=$(mktemp) expected=$(mktemp) got=$(mktemp)
trap 'rm -f "$commands" "$expected" "$got"' EXIT
i=0
while [ $i -lt 100 ]; do
    for target in tt.d sxgxjs.r1 ttsjg.jgd; do
        window=${target%%.*}
        printf '{"open": "%s"}\n{"set": "%s", "text": "%s"}\n{"get": "%s"}\n' \
            "$window" "$target" "$i" "$target" >>"$commands"
        printf '{"get": "%s", "text": "%s"}\n' "$target" "$i" >>"$expected"
    done
    i=$((i + 1))
done
"$runner" <"$commands" >"$got"
cmp -s "$expected" "$got" || { diff "$expected" "$got" | head -n 20; exit 1; }
