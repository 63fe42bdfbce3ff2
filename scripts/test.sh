#!/usr/bin/env bash
# Installs what is needed, builds Quorvana7 twice (a normal build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test in both.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-deps.sh"

# The window tests run without a display.
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1
# The end-to-end tests talk to simulated loggers in real time, with the logger's own
# time-outs; run one test at a time so that a busy machine cannot starve them.
jobs=1

echo "== normal build"
QV7_BUILD_TYPE=RelWithDebInfo "$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" -j "$jobs" --timeout 300

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QV7_BUILD_TYPE=Debug "$root/scripts/build.sh" "$root/build-sanitize" -DQV7_SANITIZE=ON -DQV7_BUILD_BENCH=OFF
ctest --test-dir "$root/build-sanitize" -j "$jobs" --timeout 600
