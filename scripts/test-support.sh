# Shared by scripts/test and scripts/soak: the two build configurations and
# the desktops the window tests run on. The caller sets root (the tree) and
# build (the optimised build folder) and sources scripts/display.sh first.

# The load average one window test may add (the test, the program it drives,
# their Wine server and display): about twice what one adds on a quiet
# machine, so that a run on a quiet machine is never held back.
desktop_load=2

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
#   keeps about a third of a processor busy, so three run to each free
#   processor (TEST_DESKTOPS when set).
# - While it runs, a launcher (scripts/test-program) starts its program only
#   while the machine's load average is under TEST_LOAD_LIMIT: the load of
#   the processors busy at the start with other work, and what the desktops
#   may add. Work that comes later holds new programs back until the load
#   falls; TEST_MIN_RUNNING programs (half the processors) always run, so
#   that the run goes on however busy the machine stays.
# Exports them, sets `desktops`, and prints what it chose and why.
choose_test_parallelism() { # log prefix
    local allowed free load busy
    read -r allowed free < <(measure_free_processors 3)
    read -r load _ </proc/loadavg
    busy=$(awk -v a="$allowed" -v f="$free" 'BEGIN { printf "%.1f", a - f }')
    if [ -n "${TEST_DESKTOPS:-}" ]; then
        desktops=$TEST_DESKTOPS
        echo "$1: $desktops desktops, as TEST_DESKTOPS asks ($free of $allowed processors idle)"
    else
        desktops=$(awk -v free="$free" 'BEGIN { d = int(3 * free + 0.5); print (d < 2 ? 2 : d) }')
        echo "$1: $free of $allowed processors were idle over 3 s: $desktops desktops, three a free processor"
    fi
    TEST_LOAD_LIMIT=$(awk -v b="$busy" -v d="$desktops" -v l="$desktop_load" 'BEGIN { printf "%.1f", b + d * l }')
    TEST_MIN_RUNNING=$(((allowed + 1) / 2))
    export TEST_LOAD_LIMIT TEST_MIN_RUNNING
    echo "$1: a test program starts while the load average (now $load) is under $TEST_LOAD_LIMIT" \
        "($busy processors busy at the start, $desktop_load a desktop), or while fewer than $TEST_MIN_RUNNING run"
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

# Wine as the tests run it, in the build's prefix. Its error messages stay
# on: a passing test seldom prints one, and where a program failed they say
# what Wine saw.
use_test_wine_settings() {
    export WINEDEBUG=-all,err+all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEPREFIX="$build/wineprefix"
    if "$wine_exec" --can-unrandomise; then
        export WINE_UNRANDOMISED=1
    else
        export WINE_UNRANDOMISED=0
        echo "test: this system refuses to turn address randomisation off, so Wine runs with it on (scripts/wine-exec): now and then Wine may end a program before its code runs; such a start is run again and counted"
    fi
}

# The processors this run may use (its affinity, as taskset sets it) and how
# many of them are idle over the next `seconds`: prints "<allowed> <free>",
# free with one decimal. Idle is the processors' idle and I/O-wait time.
measure_free_processors() { # seconds
    local allowed cpus=() part from to i before after
    allowed=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
    IFS=, read -ra parts <<<"$allowed"
    for part in "${parts[@]}"; do
        from=${part%-*}
        to=${part#*-}
        for ((i = from; i <= to; i++)); do cpus+=("cpu$i"); done
    done
    before=$(grep -E "^($(IFS='|'; echo "${cpus[*]}")) " /proc/stat)
    read -r -t "$1" <> <(:) || true
    after=$(grep -E "^($(IFS='|'; echo "${cpus[*]}")) " /proc/stat)
    awk -v count="${#cpus[@]}" '
        { total = 0; for (f = 2; f <= 9; f++) total += $f; idle = $5 + $6 }
        NR <= count { was_total[$1] = total; was_idle[$1] = idle; next }
        { d = total - was_total[$1]; if (d > 0) free += (idle - was_idle[$1]) / d }
        END { printf "%d %.1f\n", count, free }' <(echo "$before") <(echo "$after")
}
