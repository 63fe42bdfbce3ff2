#!/usr/bin/env bash
# Installs what is needed, builds Quorvana7 twice (a normal build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test in both, then
# runs each fuzzer for a few seconds when clang is there. Every half always runs; the
# script fails at the end when any failed, naming which.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh" || exit 1

# The window tests run without a display.
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1
# Most tests wait on a simulated logger or a child program rather than compute, so twice as
# many run as there are processors; those that measure the logger's real waits are marked
# to run alone (RUN_SERIAL) and those that share a resource hold a lock (RESOURCE_LOCK).
jobs=$(($(nproc) * 2))

normal=0
echo "== normal build"
if QV7_BUILD_TYPE=RelWithDebInfo "$root/scripts/build.sh" "$root/build"; then
    ctest --test-dir "$root/build" -j "$jobs" --timeout 300 || normal=1
else
    normal=1
fi

sanitized=0
echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if QV7_BUILD_TYPE=Debug "$root/scripts/build.sh" "$root/build-sanitize" -DQV7_SANITIZE=ON \
    -DQV7_BUILD_BENCH=OFF; then
    ctest --test-dir "$root/build-sanitize" -j "$jobs" --timeout 600 || sanitized=1
else
    sanitized=1
fi

fuzzed=0
fuzz_result="skipped (no clang)"
if command -v clang++ >/dev/null; then
    echo "== fuzzers, a few seconds each"
    if QV7_PROGRAMS="$root/build" "$root/scripts/fuzz.sh" 5; then
        fuzz_result=passed
    else
        fuzzed=1
        fuzz_result=FAILED
    fi
fi

echo "== results"
echo "normal build:    $([ $normal = 0 ] && echo passed || echo FAILED)"
echo "sanitizer build: $([ $sanitized = 0 ] && echo passed || echo FAILED)"
echo "fuzzers:         $fuzz_result"
[ $normal = 0 ] && [ $sanitized = 0 ] && [ $fuzzed = 0 ]
