#!/usr/bin/env bash
# Runs scripts/test-program on the probe program in each case below and
# checks its exit status and what it logs of ended and skipped programs.
# Usage: launcher-check.sh <scripts/test-program> <launcher_probe.exe>
set -u
launcher=$1
probe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TEST_SCRATCH_DIR=$work EXIT_GRACE_SECONDS=2
failures=0

# case: tests, --hang-on-exit or not, seconds before `timeout` ends the
# launcher (as ctest's timeout would), expected exit status, expected line in
# the ended log, expected line in the skipped log ("" for none).
check() {
    local name=$1 filter=$2 hang=$3 seconds=$4 want_status=$5 want_ended=$6 want_skipped=$7
    export TEST_ENDED_LOG=$work/$name-ended.log TEST_SKIPPED_LOG=$work/$name-skipped.log
    : >"$TEST_ENDED_LOG"
    : >"$TEST_SKIPPED_LOG"
    local args=("$probe")
    [ "$hang" = hang ] && args+=(--hang-on-exit)
    timeout "$seconds" "$launcher" "${args[@]}" --gtest_filter="$filter" >"$work/$name.out" 2>&1
    local status=$?
    local ok=1
    [ "$status" = "$want_status" ] || { echo "$name: exit status $status, expected $want_status"; ok=0; }
    if [ -n "$want_ended" ]; then
        grep -q "$want_ended" "$TEST_ENDED_LOG" || { echo "$name: the ended log lacks \"$want_ended\""; ok=0; }
    else
        [ ! -s "$TEST_ENDED_LOG" ] || { echo "$name: the ended log is not empty"; ok=0; }
    fi
    if [ -n "$want_skipped" ]; then
        grep -qx "$want_skipped" "$TEST_SKIPPED_LOG" || { echo "$name: the skipped log lacks \"$want_skipped\""; ok=0; }
    else
        [ ! -s "$TEST_SKIPPED_LOG" ] || { echo "$name: the skipped log is not empty"; ok=0; }
    fi
    if [ "$ok" = 1 ]; then echo "ok: $name"
    else failures=$((failures + 1)); sed 's/^/    /' "$work/$name.out" "$TEST_ENDED_LOG"; fi
}

probe_name=$(basename "$probe" .exe)
check passed-and-exited 'Probe.Passes'             exit 120 0 '' ''
check failed-and-exited 'Probe.Fails'              exit 120 1 '' ''
check passed-then-hung  'Probe.Passes'             hang 120 0 "$probe_name wrote all its results (every test passed)" ''
check failed-then-hung  'Probe.Passes:Probe.Fails' hang 120 1 "$probe_name wrote all its results (some tests failed)" ''
check skipped           'Probe.Passes:Probe.Skips' exit 120 0 '' "$probe_name: Probe.Skips"
# Still inside a test, its results not written: the launcher leaves it to
# the timeout.
check hung-in-a-test    'Probe.NeverEnds'          exit 15 124 '' ''
exit $((failures > 0))
