#!/bin/sh
# Builds every wheel of the default table, one search at a time and at low
# priority (the machine is shared). Triples whose file already reaches the best
# known size are skipped, so the script can be stopped and run again at will.
#
#   tools/covering/run-all.sh SECONDS [SEED] [worst]
#
# With "worst" the triples are taken in order of their current ratio to the
# best known size, largest first; otherwise in table order (smaller v first,
# which lets the recursive start reuse the smaller wheels already built).
# EXTRA adds options to every search; "{v}", "{v-1}", "{v/2}", "{v/3}" and
# "{v/4}" in it stand for those numbers, rounded down (e.g. EXTRA="--group 3x{v/3}"). MINRATIO skips triples already closer to
# the best known size than that ratio. The run ends early once the file STOPFILE exists.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
seconds=${1:?seconds per triple}
seed=${2:-1}
order=${3:-table}
tool=${COVERING:-$repo/build-cov/covering}
records=${RECORDS:-$here/records.csv}
dir=$repo/resources/wheels
mkdir -p "$dir"

current() { # block count declared in a wheel file, 0 when absent
    head -n 1 "$1" 2>/dev/null | sed -n 's/^C([0-9]*,[0-9]*,[0-9]*)<=\([0-9]*\)$/\1/p' | grep . || echo 0
}

grep -v '^#' "$records" | grep '^[0-9]' | while IFS=, read -r v k t lower best schon; do
    n=$(current "$dir/C_${v}_${k}_${t}.txt")
    echo "$v $k $t $best $n"
done | if [ "$order" = worst ]; then
    awk '{ r = ($5 == 0) ? 99 : $5 / $4; print r, $0 }' | sort -k1,1gr | cut -d' ' -f2-
else
    cat
fi | while read -r v k t best n; do
    if [ "$n" -ne 0 ] && [ "$n" -le "$best" ]; then
        continue
    fi
    if [ "$n" -ne 0 ] && [ "$(awk "BEGIN { print ($n <= $best * ${MINRATIO:-0}) }")" = 1 ]; then
        continue
    fi
    if [ -n "${STOPFILE:-}" ] && [ -e "$STOPFILE" ]; then
        break
    fi
    extra=$(echo "${EXTRA:-}" | sed "s|{v}|$v|g; s|{v-1}|$((v - 1))|g; s|{v/2}|$((v / 2))|g; s|{v/3}|$((v / 3))|g; s|{v/4}|$((v / 4))|g")
    # shellcheck disable=SC2086 # EXTRA is a list of options
    nice -n 19 "$tool" generate "$v" "$k" "$t" --seconds "$seconds" --seed "$seed" --target "$best" $extra \
        --out "$dir/C_${v}_${k}_${t}.txt" 2>/dev/null | sed "s/\$/  (best $best)/"
done
