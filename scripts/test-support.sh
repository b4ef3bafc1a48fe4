# Shared by scripts/test and scripts/soak: the machine's set-up, the two
# build configurations, the desktops the window tests run on and the ctest
# run itself. The caller sets root (the tree) and build (the optimised build
# folder), then calls, in turn:
#   prepare_test_machine   the packages and the printer
#   build_config           each configuration
#   start_test_run         Wine, the desktops and the run's logs
#   run_ctest              a configuration's tests, as often as it likes
# and traps EXIT with stop_test_run, TERM and INT with an exit: a signal then
# ends the ctest run under way, its programs, the Wine servers and displays.

. "$root/scripts/printer.sh"
. "$root/scripts/display.sh"

# The load average one window test may add (the test, the program it drives,
# their Wine server and display): about twice what one adds on a quiet
# machine, so that a run on a quiet machine is never held back.
desktop_load=2

# Installs what is missing (scripts/setup, with --i686 also the 32-bit tool
# chain) and starts the printer the print tests use. `printer` says what a
# printer that does not start does: "required" fails the call, naming it;
# "optional" leaves the print tests to be skipped, with a warning.
prepare_test_machine() { # log-prefix required|optional [--i686]
    "$root/scripts/setup" ${3:+"$3"} || return 1
    if start_printer; then
        export TEST_PRINTER_OUTPUT_DIR="$(printer_output_dir)"
    elif [ "$2" = required ]; then
        echo "$1: the print and preview tests need the printer \"$printer_queue\"; it did not start" >&2
        return 1
    else
        echo "$1: WARNING: no printer \"$printer_queue\": the print and preview tests will be skipped" >&2
    fi
}

folder_of() { # configuration
    if [ "$1" = debug ]; then echo "$build-debug"; else echo "$build"; fi
}

# Configures and builds one configuration: BUILD_TARGETS when set, else
# everything.
build_config() { # configuration
    local folder type benchmarks
    folder=$(folder_of "$1")
    # The benchmarks are built once, optimised; no test runs them.
    if [ "$1" = debug ]; then type=Debug; benchmarks=OFF; else type=RelWithDebInfo; benchmarks=ON; fi
    echo "test: building the $1 configuration in $folder"
    cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=$type -DBUILD_BENCHMARKS=$benchmarks \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64-w64-mingw32.cmake" >/dev/null || return 1
    if [ -n "${BUILD_TARGETS:-}" ]; then
        # shellcheck disable=SC2086
        cmake --build "$folder" --target $BUILD_TARGETS || return 1
    else
        cmake --build "$folder" || return 1
    fi
}

# How many test programs run side by side, from the processors free when the
# run starts and, while it runs, from how busy the machine is.
# - The desktops: a window test mostly waits on the program it drives, which
#   keeps about a third of a processor busy, so three run to each processor
#   this run may use (its affinity, as taskset sets it) that is idle at the
#   start (TEST_DESKTOPS when set).
# - While it runs, a launcher (scripts/test-program) starts its program only
#   while the machine's load average is under TEST_LOAD_LIMIT: the load that
#   other work gave the whole machine at the start (its tasks ready to run,
#   on average), and what the desktops may add. Both are the whole machine's,
#   as the load average is: work on processors this run may not use counts
#   on both sides. Work that comes later holds new programs back until the
#   load falls; TEST_MIN_RUNNING programs (half the processors this run may
#   use) always run, so that the run goes on however busy the machine stays.
# Exports them, sets `desktops` and `jobs` (ctest's), and prints what it chose
# and why.
choose_test_parallelism() { # log prefix
    local allowed free others load
    read -r allowed free others < <(measure_processors 3)
    read -r load _ </proc/loadavg
    if [ -n "${TEST_DESKTOPS:-}" ]; then
        desktops=$TEST_DESKTOPS
        echo "$1: $desktops desktops, as TEST_DESKTOPS asks ($free of $allowed processors idle)"
    else
        desktops=$(awk -v free="$free" 'BEGIN { d = int(3 * free + 0.5); print (d < 2 ? 2 : d) }')
        echo "$1: $free of the $allowed processors this run may use were idle over 3 s: $desktops desktops, three a free processor"
    fi
    TEST_LOAD_LIMIT=$(awk -v o="$others" -v d="$desktops" -v l="$desktop_load" 'BEGIN { printf "%.1f", o + d * l }')
    TEST_MIN_RUNNING=$(((allowed + 1) / 2))
    export TEST_LOAD_LIMIT TEST_MIN_RUNNING
    echo "$1: a test program starts while the machine's load average (now $load) is under $TEST_LOAD_LIMIT" \
        "(other work kept $others tasks ready to run at the start, $desktop_load a desktop), or while fewer than $TEST_MIN_RUNNING run"
    jobs=$(nproc)
    [ "$jobs" -gt "$desktops" ] || jobs=$((desktops + 1))
}

# Window tests run side by side, each on a desktop of its own: a private
# display with its own Wine prefix (and so its own Wine server), since the
# pointer, the foreground window, focus and capture are shared by every
# process of one. ctest hands the desktops out ($desktops_spec, for its
# --resource-spec-file); the launcher, scripts/test-program, finds the
# display and prefix of the one it got in TEST_DESKTOP_DISPLAY_<n> and
# TEST_DESKTOP_PREFIX_<n>. The other test programs use the first prefix
# (WINEPREFIX) and a display apart from them all. Starts `count` desktops
# and the Wine servers; stop_wine_and_display ends them.
start_desktops() { # count
    local count=$1 i prefix pid starting=() ids=()
    start_display || return 1
    # A new prefix takes wineboot half a minute of a core or more; the
    # desktops' prefixes are copies of the first one, made once.
    prepare_wine_prefix "$WINEPREFIX" || { echo "test: the Wine prefix could not be made" >&2; return 1; }
    for ((i = 0; i < count; i++)); do
        prefix="$build/wineprefix-desktop$i"
        if [ ! -f "$prefix/system.reg" ]; then
            copy_wine_prefix "$WINEPREFIX" "$prefix" ||
                { echo "test: the Wine prefix $prefix could not be made" >&2; return 1; }
        fi
    done
    start_wine "$WINEPREFIX" "$DISPLAY" &
    starting=($!)
    for ((i = 0; i < count; i++)); do
        start_xvfb || return 1
        prefix="$build/wineprefix-desktop$i"
        export "TEST_DESKTOP_DISPLAY_$i=$started_display" "TEST_DESKTOP_PREFIX_$i=$prefix"
        other_wine_prefixes+=("$prefix")
        start_wine "$prefix" "$started_display" &
        starting+=($!)
        ids+=("{\"id\": \"$i\", \"slots\": 1}")
    done
    desktops_spec="$build/desktops.json"
    (IFS=,; echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"desktops\": [${ids[*]}]}]}") \
        >"$desktops_spec"
    for pid in "${starting[@]}"; do
        wait "$pid" || { echo "test: Wine could not be started" >&2; return 1; }
    done
}

# Wine, the desktops and the run's shared folders and logs, for the tests of
# every configuration: sets `desktops`, `jobs` and `desktops_spec`.
start_test_run() { # log-prefix
    use_test_wine_settings "$1"
    choose_test_parallelism "$1"
    start_desktops "$desktops" || return 1
    # Files tests share with the host commands they run (testing/HostCommand.h).
    export TEST_SCRATCH_DIR="$build/test-scratch"
    mkdir -p "$TEST_SCRATCH_DIR"
    # The launchers (scripts/test-program) note here the programs they run,
    # the time each waited to start, and the programs they ended.
    export TEST_RUNNING_DIR="$build/test-running"
    rm -rf "$TEST_RUNNING_DIR" && mkdir -p "$TEST_RUNNING_DIR"
    export TEST_HELD_LOG="$build/test-held.log" TEST_ENDED_LOG="$build/test-ended.log"
    : >"$TEST_HELD_LOG"
    : >"$TEST_ENDED_LOG"
}

# Runs ctest in the build folder `folder` on the run's desktops, with
# `arguments`, in a process group of its own that stop_test_run ends. Its
# output goes to `log`, and with --show to standard output too. Waits for it
# (so that a signal is taken at once: bash takes none while a foreground
# child runs) and sets `ctest_status`.
ctest_group=""
run_ctest() { # [--show] folder log arguments...
    local show=0
    [ "$1" = --show ] && { show=1; shift; }
    local folder=$1 log=$2
    shift 2
    (cd "$folder" && exec setsid ctest -j "$jobs" --resource-spec-file "$desktops_spec" --output-on-failure "$@") \
        >"$log" 2>&1 &
    ctest_group=$!
    local shown=""
    if [ "$show" = 1 ]; then
        tail -n +1 -f --pid="$ctest_group" "$log" &
        shown=$!
    fi
    wait "$ctest_group"
    ctest_status=$?
    ctest_group=""
    [ -z "$shown" ] || wait "$shown"
}

# Ends a ctest run under way with its programs, then the Wine servers and the
# displays.
stop_test_run() {
    [ -n "$ctest_group" ] && kill -TERM -- "-$ctest_group" 2>/dev/null
    stop_wine_and_display
}

# Wine as the tests run it, in the build's prefix. Its error messages stay
# on: a passing test seldom prints one, and where a program failed they say
# what Wine saw.
use_test_wine_settings() { # log-prefix
    export WINEDEBUG=-all,err+all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEPREFIX="$build/wineprefix"
    if "$wine_exec" --can-unrandomise; then
        export WINE_UNRANDOMISED=1
    else
        export WINE_UNRANDOMISED=0
        echo "$1: this system refuses to turn address randomisation off, so Wine runs with it on (scripts/wine-exec): now and then Wine may end a program before its code runs (scripts/test-program says what it does then)"
    fi
}

# Over the next `seconds`: the processors this run may use (its affinity, as
# taskset sets it), how many of them were idle (their idle and I/O-wait
# time), and how many tasks the whole machine had ready to run on average,
# this measurement aside. Prints "<allowed> <free> <ready>", the last two with
# one decimal.
measure_processors() { # seconds
    local allowed part from to i cpus=() samples=$(($1 * 4)) ready=0 stat=() first line
    allowed=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
    IFS=, read -ra parts <<<"$allowed"
    for part in "${parts[@]}"; do
        from=${part%-*}
        to=${part#*-}
        for ((i = from; i <= to; i++)); do cpus+=("cpu$i"); done
    done
    local pattern="^($(IFS='|'; echo "${cpus[*]}")) "
    for ((i = 0; i <= samples; i++)); do
        [ "$i" -eq 0 ] || read -r -t 0.25 <> <(:) || true
        mapfile -t stat </proc/stat
        for line in "${stat[@]}"; do
            # The reading shell itself is one of them.
            [[ $line == procs_running\ * ]] && ready=$((ready + ${line#procs_running } - 1))
        done
        [ "$i" -eq 0 ] && first=$(printf '%s\n' "${stat[@]}" | grep -E "$pattern")
    done
    awk -v count="${#cpus[@]}" -v ready="$ready" -v samples="$((samples + 1))" '
        { total = 0; for (f = 2; f <= 9; f++) total += $f; idle = $5 + $6 }
        NR <= count { was_total[$1] = total; was_idle[$1] = idle; next }
        { d = total - was_total[$1]; if (d > 0) free += (idle - was_idle[$1]) / d }
        END { printf "%d %.1f %.1f\n", count, free, ready / samples }' \
        <(echo "$first") <(printf '%s\n' "${stat[@]}" | grep -E "$pattern")
}
