# Sourced by test.sh --sanitize, or by hand before running ctest in build-sanitize/: how the sanitizers
# report. Leak detection is on, known leaks inside the libraries below us are suppressed, and the
# first report of either sanitizer ends the process with a failure, so the test that made it fails.
# shellcheck shell=bash
quib_sanitizer_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# What is already set in the environment comes last, so it can add to these or override them.
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$quib_sanitizer_dir/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
unset quib_sanitizer_dir
