# Shared by scripts/test and scripts/soak: the two build configurations and
# the desktops the window tests run on. The caller sets root (the tree) and
# build (the optimised build folder) and sources scripts/display.sh first.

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

# How many desktops the window tests get by default: three a core. Such a
# test mostly waits on the program it drives, which keeps about a third of
# a core busy, so more of them run side by side than there are cores.
default_desktop_count() {
    echo $(($(nproc) * 3))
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
}
