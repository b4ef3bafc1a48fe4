# Shared by scripts/test, scripts/run, scripts/fuzz and scripts/walk: private Xvfb displays
# and the build's Wine prefixes.

# Every Wine program starts through scripts/wine-exec.
wine_exec=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-exec
xvfb_pids=()
# Prefixes besides WINEPREFIX whose Wine servers stop_wine_and_display ends.
other_wine_prefixes=()

# Starts an Xvfb on a free display number, which Xvfb picks itself (so that
# several runs at once never share one), and puts its name (":N") in
# started_display.
start_xvfb() {
    local number_file pid i
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    pid=$!
    xvfb_pids+=("$pid")
    for i in $(seq 1 100); do
        if [ -s "$number_file" ]; then
            started_display=":$(tr -d '[:space:]' <"$number_file")"
            rm -f "$number_file"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$number_file"
    echo "no X display could be started" >&2
    return 1
}

# Starts a private display and exports DISPLAY.
start_display() {
    start_xvfb || return 1
    export DISPLAY=$started_display
}

# Makes a Wine prefix once (WINEPREFIX by default); no crash dialog may ever
# wait for a person. Then gives it Wine's own fonts (Debian's fonts-wine):
# this Wine does not look for them where the package puts them, only in the
# prefix's Fonts folder, and without them the caption buttons show the
# letters of their symbol font and dialog text takes another face.
prepare_wine_prefix() {
    local prefix=${1:-$WINEPREFIX}
    if [ ! -f "$prefix/system.reg" ]; then
        echo "making the Wine prefix $prefix (once)"
        mkdir -p "$prefix"
        (
            export WINEPREFIX=$prefix
            "$wine_exec" wineboot -i >/dev/null 2>&1 || exit 1
            "$wine_exec" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
                /t REG_DWORD /d 0 /f >/dev/null 2>&1
            # Without a window manager, managed windows wait 2 s for one at every hide.
            "$wine_exec" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
                /t REG_SZ /d N /f >/dev/null 2>&1
            /usr/lib/wine/wineserver -w
        ) || return 1
    fi
    mkdir -p "$prefix/drive_c/windows/Fonts"
    [ -d /usr/share/wine/fonts ] && ln -sf /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
    return 0
}

# Makes `to` a copy of the prefix `from` (made by prepare_wine_prefix) for a
# desktop of its own. The system folders, nearly all of a prefix's 700 MB,
# hold Wine's own files, which no program writes: the copy shares them by
# hard links; everything else (the registry, the users' folders) is copied.
copy_wine_prefix() { # from to
    local from=$1 to=$2 shared=(drive_c/windows/system32 drive_c/windows/winsxs)
    rm -rf "$to" && mkdir -p "$to" || return 1
    (cd "$from" && tar -cf - --exclude="./${shared[0]}" --exclude="./${shared[1]}" .) | (cd "$to" && tar -xf -) ||
        return 1
    local folder
    for folder in "${shared[@]}"; do
        [ -d "$from/$folder" ] || continue
        cp -al "$from/$folder" "$to/$(dirname "$folder")/" || return 1
    done
}

# Makes the prefix once and starts its Wine server, which stays up with its
# services between programs instead of starting again for each. The
# services are started here, apart from any test: a process a test started
# would hold ctest's output pipe, and so the test, while the server runs.
start_wine() { # prefix display
    prepare_wine_prefix "$1" || return 1
    WINEPREFIX=$1 /usr/lib/wine/wineserver -p 2>/dev/null
    WINEPREFIX=$1 DISPLAY=$2 "$wine_exec" wineboot </dev/null >/dev/null 2>&1
}

# Ends the Wine servers, then the displays.
stop_wine_and_display() {
    local prefix pid
    for prefix in "$WINEPREFIX" "${other_wine_prefixes[@]}"; do
        WINEPREFIX=$prefix /usr/lib/wine/wineserver -k >/dev/null 2>&1
    done
    for prefix in "$WINEPREFIX" "${other_wine_prefixes[@]}"; do
        WINEPREFIX=$prefix /usr/lib/wine/wineserver -w >/dev/null 2>&1
    done
    for pid in "${xvfb_pids[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
