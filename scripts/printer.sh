# Shared by scripts/test and scripts/run: a real default printer, the CUPS
# queue "PDF" that prints into PDF files, so print paths run end to end.
# Wine lists the CUPS queues as its printers.

printer_queue=PDF

# Starts the print server when it is not running, adds the queue when missing
# and starts it when it is stopped. On failure prints why, naming the
# printer, and returns 1.
start_printer() {
    local i
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        pgrep -x cupsd >/dev/null 2>&1 || cupsd >/dev/null 2>&1
        for i in $(seq 1 50); do
            lpstat -r 2>/dev/null | grep -q "is running" && break
            sleep 0.1
        done
        if ! lpstat -r 2>/dev/null | grep -q "is running"; then
            echo "printer: the printer \"$printer_queue\" is missing: its print server (cupsd) does not run and could not be started" >&2
            return 1
        fi
    fi
    if ! lpstat -p "$printer_queue" >/dev/null 2>&1; then
        lpadmin -p "$printer_queue" -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 ||
            { echo "printer: the printer \"$printer_queue\" could not be added to the print server" >&2; return 1; }
    fi
    # A stopped queue keeps its jobs waiting: print tests would time out.
    if printer_stopped; then
        cupsenable "$printer_queue" >/dev/null 2>&1
        cupsaccept "$printer_queue" >/dev/null 2>&1
        if printer_stopped; then
            echo "printer: the printer \"$printer_queue\" is stopped (disabled or not accepting jobs) and could not be started" >&2
            return 1
        fi
    fi
    lpoptions -d "$printer_queue" >/dev/null 2>&1
    return 0
}

printer_stopped() {
    lpstat -p "$printer_queue" 2>/dev/null | grep -q "disabled" ||
        lpstat -a "$printer_queue" 2>/dev/null | grep -q "not accepting"
}

# The folder cups-pdf writes the current user's jobs to.
printer_output_dir() {
    echo "${HOME:-/root}/PDF"
}
