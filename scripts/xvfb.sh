# An X display of the caller's own, for the scripts that show windows
# (scripts/screenshots.sh, bench/startup.sh). Source it, then
#
#   start_xvfb FOLDER SCREEN    # e.g. start_xvfb "$scratch" 2400x1600x24
#
# starts Xvfb on a display number it finds free itself, waits until it takes
# clients, exports DISPLAY and sets xvfb_pid; the caller ends it by that id.
# FOLDER, the caller's temporary folder, receives Xvfb's log.

start_xvfb() {
    local folder=$1 screen=$2 number
    mkfifo "$folder/xvfb-display"
    # Xvfb writes the number of the display it chose once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/xvfb-display" \
        2>"$folder/xvfb.log" &
    xvfb_pid=$!
    if ! read -r number <"$folder/xvfb-display"; then
        cat "$folder/xvfb.log" >&2
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$number"
}
