#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, makes their first inputs with the program
# itself and runs each fuzzer for a bounded time. Fails when any fuzzer finds a crash, a
# leak or a sanitizer report (its reproducer is left in the build folder).
#   scripts/fuzz.sh [SECONDS_PER_FUZZER] [BUILD_DIR]
# The data and history seeds are downloads against the simulator, made with the programs
# of an existing normal build (QV7_PROGRAMS, by default build/); without it those two
# fuzzers start from nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$root/build-fuzz}"
programs="${QV7_PROGRAMS:-$root/build}"
fuzzers=(setup_reply page_decoder data_file registry custom_settings port_settings)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQV7_FUZZ=ON -DQV7_BUILD_TESTS=OFF -DQV7_BUILD_BENCH=OFF >/dev/null
ninja -C "$build" qv7_fuzz_seeds "${fuzzers[@]/#/qv7_fuzz_}"

corpus="$build/corpus"
"$build/tests/fuzz/qv7_fuzz_seeds" "$corpus"

# A download from a simulated logger into a scratch workspace; its files become seeds.
download_seed() { # seed-name simulator-options... -- cli-commands (";"-separated)
    local name="$1" ws sim line
    shift
    ws="$(mktemp -d)"
    local sim_args=()
    while [ "$1" != "--" ]; do sim_args+=("$1"); shift; done
    shift
    "$programs/sim/quorvana7-sim" --no-pacing --com 1 --workspace "$ws" "${sim_args[@]}" \
        >"$ws/sim.out" 2>/dev/null &
    sim=$!
    for _ in $(seq 100); do [ -s "$ws/sim.out" ] && break; sleep 0.1; done
    local IFS=';'
    for line in $*; do
        IFS=' ' read -r -a cmd <<<"$line"
        "$programs/cli/quorvana7-cli" --test-pace --workspace "$ws" --port 1 --no "${cmd[@]}" \
            >/dev/null 2>&1 || true
    done
    kill "$sim" 2>/dev/null || true
    wait "$sim" 2>/dev/null || true
    mkdir -p "$corpus/data_file"
    find "$ws" -name '*.dlg*' ! -name '*.partial' ! -name '*.new~*' | while read -r f; do
        cp "$f" "$corpus/data_file/$name-$(basename "$f")"
    done
    rm -rf "$ws"
}
if [ -x "$programs/cli/quorvana7-cli" ] && [ -x "$programs/sim/quorvana7-sim" ]; then
    download_seed normal --model KX410-2 --serial 55667788 --reports 2 --samples 60 -- \
        "register Van7;download"
    download_seed ring --ring-memory --recording --serial 44556677 -- \
        "register ColdRoom5;download;download"
fi

# A page decoder input is a kind byte and pages; six pages hold every kind of page with its
# neighbours, and each page more only adds decoding time to every execution.
declare -A max_len=([page_decoder]=$((1 + 6 * 264)))

failed=()
for f in "${fuzzers[@]}"; do
    mkdir -p "$corpus/$f" "$build/findings/$f"
    echo "== $f for ${seconds} s"
    limit=()
    [ -n "${max_len[$f]:-}" ] && limit=(-max_len="${max_len[$f]}")
    if ! "$build/tests/fuzz/qv7_fuzz_$f" -max_total_time="$seconds" -print_final_stats=1 "${limit[@]}" \
        -artifact_prefix="$build/findings/$f/" "$corpus/$f" 2>"$build/findings/$f.log"; then
        failed+=("$f")
        tail -40 "$build/findings/$f.log"
    fi
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/findings/$f.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzers with findings: ${failed[*]}"
    exit 1
fi
