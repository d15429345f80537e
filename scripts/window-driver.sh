# Drives qvx7-sim on an X display as a user would: opens the window, clicks
# on it and looks at its LCD. Sourced by the end-to-end test and by the docs
# script, inside scripts/with-xvfb. Every wait is bounded.

# Where things lie in the window's client area.
LCD_LEFT=40 LCD_TOP=93 LCD_WIDTH=256 LCD_HEIGHT=128  # Image1 inside Panel1
ON_BUTTON="88 352"                                   # Button1
KNOB="168 277"                                       # Image5

# open_window SIM: starts the simulator and waits for its window to show;
# sets SIM_PID and WINDOW.
open_window() {
    "$1" &
    SIM_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvane QVX-7$' | head -n 1) || true
    if [ -z "$WINDOW" ]; then
        echo "the window did not show within 20 s" >&2
        return 1
    fi
}

# close_window: ends the simulator, whatever state it is in.
close_window() {
    if [ -n "${SIM_PID:-}" ]; then
        kill "$SIM_PID" 2>/dev/null || true
        wait "$SIM_PID" 2>/dev/null || true
        SIM_PID=
    fi
}

# click X Y: a left click at that point of the client area.
click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
}

# grab_window FILE.ppm: the client area as it shows now.
grab_window() {
    xwd -silent -id "$WINDOW" | xwdtopnm 2>/dev/null | ppmtoppm >"$1"
}

# grab_lcd FILE.ppm: the LCD image as it shows now; the whole client area
# of the same moment is left in window-now.ppm.
grab_lcd() {
    grab_window window-now.ppm
    pamcut -left "$LCD_LEFT" -top "$LCD_TOP" -width "$LCD_WIDTH" -height "$LCD_HEIGHT" window-now.ppm |
        ppmtoppm >"$1"
}

# png_to_ppm IN.png OUT.ppm: a picture in the form grab_lcd writes.
png_to_ppm() {
    pngtopnm "$1" | ppmtoppm >"$2"
}

# wait_for_lcd PICTURE.ppm SECONDS: grabs the LCD until it shows PICTURE;
# the last grab is left in lcd-now.ppm and window-now.ppm. Fails once
# SECONDS have passed.
wait_for_lcd() {
    local deadline=$((SECONDS + $2))
    while [ "$SECONDS" -lt "$deadline" ]; do
        grab_lcd lcd-now.ppm
        if cmp -s lcd-now.ppm "$1"; then
            return 0
        fi
    done
    return 1
}
