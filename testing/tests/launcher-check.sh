#!/usr/bin/env bash
# Runs scripts/test-program on the probe program in each case below and
# checks its exit status and what it logs of ended and skipped programs.
# Usage: launcher-check.sh <scripts/test-program> <launcher_probe.exe>
set -u
launcher=$1
probe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TEST_SCRATCH_DIR=$work EXIT_GRACE_SECONDS=2 TEST_NO_PROGRESS_SECONDS=15
# The probe's runs are this check's own: the test run's start gate and logs,
# which this check inherits from scripts/test, are not theirs (a case that
# needs the gate sets its own).
unset TEST_RUNNING_DIR TEST_LOAD_LIMIT TEST_MIN_RUNNING TEST_HELD_LOG TEST_FAILED_LOG TEST_LOADAVG_FILE
# The prefix's Wine server stays up between the cases, as the test scripts
# keep it: a program's start then takes a fraction of a second.
/usr/lib/wine/wineserver -p 2>/dev/null
failures=0
# The run's own retry log: a probe that Wine itself ended before its code
# ran, and the launcher ran again, is counted there as this test's retry.
run_retry_log=${TEST_RETRY_LOG:-}

# Checks that `log` holds the line `want`, or is empty when `want` is "".
check_log() { # case log-name log want
    local name=$1 what=$2 log=$3 want=$4
    if [ -n "$want" ]; then
        grep -qx "$want" "$log" || { echo "$name: the $what log lacks \"$want\""; return 1; }
    else
        [ ! -s "$log" ] || { echo "$name: the $what log is not empty"; return 1; }
    fi
}

# case: tests, how the probe ends (exit, hang: --hang-on-exit, unstarted,
# unstarted-once, loader-error-once, wine-start-failure-once, silent-slow-once,
# loader-line-once, ended-after-start, leave-child: see LauncherProbe.cpp),
# seconds before
# `timeout` ends the launcher (as ctest's timeout would), expected exit
# status, expected lines in the ended, skipped and retry logs ("" for none).
check() {
    local name=$1 filter=$2 mode=$3 seconds=$4 want_status=$5 want_ended=$6 want_skipped=$7 want_retry=$8
    export TEST_ENDED_LOG=$work/$name-ended.log TEST_SKIPPED_LOG=$work/$name-skipped.log
    export TEST_RETRY_LOG=$work/$name-retries.log
    : >"$TEST_ENDED_LOG"
    : >"$TEST_SKIPPED_LOG"
    : >"$TEST_RETRY_LOG"
    local args=("$probe")
    case $mode in
        hang) args+=(--hang-on-exit) ;;
        unstarted|ended-after-start|leave-child) args+=("--$mode") ;;
        unstarted-once|loader-error-once|wine-start-failure-once|silent-slow-once|loader-line-once)
            args+=("--$mode" "Z:${work//\//\\}\\$name.first") ;;
    esac
    # As ctest runs it: its output through a pipe, which must end with it.
    timeout "$seconds" bash -c '"$@" 2>&1 | cat; exit "${PIPESTATUS[0]}"' launcher \
        "$launcher" "${args[@]}" --gtest_filter="$filter" >"$work/$name.out"
    local status=$?
    wine_failed_to_start_the_probe "$name" "$want_retry"
    local ok=1
    [ "$status" = "$want_status" ] || { echo "$name: exit status $status, expected $want_status"; ok=0; }
    check_log "$name" ended "$TEST_ENDED_LOG" "$want_ended" || ok=0
    check_log "$name" skipped "$TEST_SKIPPED_LOG" "$want_skipped" || ok=0
    check_log "$name" retry "$TEST_RETRY_LOG" "$want_retry" || ok=0
    if [ "$ok" = 1 ]; then echo "ok: $name"
    else failures=$((failures + 1)); sed 's/^/    /' "$work/$name.out" "$TEST_ENDED_LOG"; fi
}

probe_name=$(basename "$probe" .exe)

# When Wine itself ended the probe before its code ran (it printed that it
# could not map the shared user data) in a case that expects no rerun, the
# launcher's rerun is that case's input, not its result: it is said, taken
# out of the case's retry log and counted in the run's.
wine_failed_to_start_the_probe() { # case expected-retry-line
    local name=$1 want=$2
    [ -z "$want" ] && grep -q 'failed to map the shared user data' "$work/$name.out" &&
        grep -qx "$probe_name: program-start 1" "$TEST_RETRY_LOG" || return 0
    echo "$name: Wine ended the probe before its code ran; the launcher ran it again (counted)"
    sed -i "/^$probe_name: program-start 1\$/d" "$TEST_RETRY_LOG"
    [ -z "$run_retry_log" ] || echo "test_program_launcher_tests: program-start 1" >>"$run_retry_log"
}
check passed-and-exited 'Probe.Passes'             exit 120 0 '' '' ''
check failed-and-exited 'Probe.Fails'              exit 120 1 '' '' ''
check passed-then-hung  'Probe.Passes'             hang 120 0 "$probe_name wrote all its results (every test passed) and was still running 2 s later: ended" '' ''
check failed-then-hung  'Probe.Passes:Probe.Fails' hang 120 1 "$probe_name wrote all its results (some tests failed) and was still running 2 s later: ended" '' ''
check skipped           'Probe.Passes:Probe.Skips' exit 120 0 '' "$probe_name: Probe.Skips" ''
# No progress for the limit inside a test: ended and failed, naming the test
# and its last note.
check hung-in-a-test    'Probe.Passes:Probe.NeverEnds' exit 120 1 "$probe_name made no progress for 15 s in the test Probe.NeverEnds (waiting for nothing): ended, failed" '' ''
# Slower than the limit, but printing or noting its steps: not ended.
check slow-printing     'Probe.PrintsSlowly'       exit 120 0 '' '' ''
check slow-noting       'Probe.NotesSlowly'        exit 120 0 '' '' ''
# A child left behind holding the output for a minute: the output ends with
# the program all the same.
check left-a-child      'Probe.Passes'             leave-child 30 0 '' '' ''
# Wine and what it starts run with address randomisation off
# (scripts/wine-exec): the child the probe left behind has it off too,
# unless this system refuses to turn it off.
if "$(dirname "$launcher")/wine-exec" --can-unrandomise; then
    randomised=1
    for pid in $(pgrep -f -- "$probe_name.exe.*--child"); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "TEST_SCRATCH_DIR=$work" || continue
        personality=$(cat "/proc/$pid/personality" 2>/dev/null) || continue
        (( 0x$personality & 0x0040000 )) && randomised=0
    done
    [ "$randomised" = 0 ] || { echo "left-a-child: the child runs with address randomisation on"; failures=$((failures + 1)); }
fi
# Ended before its own code ran: run once more, and counted.
check unstarted-once    'Probe.Passes'             unstarted-once 120 0 '' '' "$probe_name: program-start 1"
check never-started     'Probe.Passes'             unstarted 120 3 '' '' "$probe_name: program-start 1"
# Wine's own line that it could not start the process, at once: run once more.
check wine-start-failure 'Probe.Passes'            wine-start-failure-once 120 0 '' '' "$probe_name: program-start 1"
# A loader's error and three seconds: the program's own failure, not run again.
check loader-error      'Probe.Passes'             loader-error-once 120 3 '' '' ''
grep -q 'failed to initialize' "$work/loader-error.out" || { echo "loader-error: the loader's error is not shown"; failures=$((failures + 1)); }
# Each part of the rule alone: a loader's error at once is not silent, and
# three silent seconds are not at once on a quiet machine; on a machine whose
# load average is ten times its processors, they are.
check loader-line       'Probe.Passes'             loader-line-once 120 3 '' '' ''
quiet=$work/quiet-loadavg busy=$work/busy-loadavg
echo "0.00 0.00 0.00 1/100 1" >"$quiet"
echo "$(($(getconf _NPROCESSORS_ONLN) * 10)).00 0.00 0.00 1/100 1" >"$busy"
TEST_LOADAVG_FILE=$quiet check silent-slow 'Probe.Passes' silent-slow-once 120 3 '' '' ''
TEST_LOADAVG_FILE=$busy check silent-slow-busy 'Probe.Passes' silent-slow-once 120 0 '' '' "$probe_name: program-start 1"
# Its own code ran: its end is its result.
check ended-after-start 'Probe.Passes'             ended-after-start 120 3 '' '' ''

# The machine busier than the run may make it, and as many programs running
# as always may: the program waits until one of them ends, says so, and then
# runs as any other.
running=$work/running
mkdir -p "$running"
: >"$running/other.1"
(sleep 3 && rm -f "$running/other.1") &
export TEST_HELD_LOG=$work/held.log
: >"$TEST_HELD_LOG"
TEST_RUNNING_DIR=$running TEST_LOAD_LIMIT=0.00 TEST_MIN_RUNNING=1 \
    check held-by-the-load 'Probe.Passes' exit 120 0 '' '' ''
if ! grep -q "^$probe_name [1-9] *$" "$TEST_HELD_LOG" || ! grep -q "waited [1-9] s to start" "$work/held-by-the-load.out"; then
    echo "held-by-the-load: the wait is not said"
    sed 's/^/    /' "$work/held-by-the-load.out" "$TEST_HELD_LOG"
    failures=$((failures + 1))
fi
[ -z "$(ls -A "$running")" ] || { echo "held-by-the-load: the program's running note stayed"; failures=$((failures + 1)); }

exit $((failures > 0))
