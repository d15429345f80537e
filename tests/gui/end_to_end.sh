#!/bin/bash
# end_to_end.sh QVX7_SIM QVX7_RUN WORK_DIR, inside scripts/with-xvfb: the
# window clicked as a user would, its LCD compared with qvx7-run's pictures
# of the same journey. Switch on, wait for the run-mode screen, press the knob
# twice (the first press acknowledges the alarms a fresh instrument raises,
# the second opens the main menu): the window's LCD must then show exactly
# what qvx7-run snapshots.
set -euo pipefail
sim=$1 run=$2 work=$3
source "$(dirname "$0")/../../scripts/window-driver.sh"
unset QVX7_SERVICE_CODE  # qvx7-run runs without one

rm -rf "$work"
mkdir -p "$work"
cd "$work"
trap close_window EXIT

fail() {
    echo "end-to-end: $1" >&2
    pnmtopng lcd-now.ppm >lcd-now.png 2>/dev/null && echo "the window's LCD last showed $work/lcd-now.png" >&2
    exit 1
}

cat >journey.scn <<'SCENARIO'
on
pass 79
snapshot splash-end.png
wait 2s
snapshot run-mode.png
press select
wait 500ms
press select
wait 500ms
snapshot end.png
SCENARIO
"$run" journey.scn
for picture in splash-end run-mode end; do
    png_to_ppm "$picture.png" "$picture.ppm"
done

QVX7_SERVICE_CODE=12345 open_window "$sim" 2>sim-errors.txt
# The malformed code is told in a box of its own, titled with the program's
# name, which leaves the window running; it is closed before the clicks (the
# box may still be settling on the display, so Return goes to it until it has).
timeout 10 xdotool search --sync --onlyvisible --name '^qvx7-sim$' >/dev/null ||
    fail "the window did not tell of its malformed service code"
deadline=$((SECONDS + 10))
while notice=$(xdotool search --onlyvisible --name '^qvx7-sim$' 2>/dev/null | head -n 1) && [ -n "$notice" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the message about the service code did not close"
    xdotool key --window "$notice" Return 2>/dev/null || true
    sleep 0.2
done
click $ON_BUTTON
# The splash's last picture stands for 25 frames, long enough to be seen.
wait_for_lcd splash-end.ppm 20 || fail "the splash never reached its last picture"
wait_for_lcd run-mode.ppm 20 || fail "the run-mode screen never showed as qvx7-run shows it"
click $KNOB
sleep 0.2
click $KNOB
wait_for_lcd end.ppm 10 || fail "after two presses of the knob the LCD does not show what qvx7-run shows ($work/end.png)"
if grep -q 12345 sim-errors.txt; then
    fail "the window printed its service code"
fi
echo "end-to-end: the window's LCD shows qvx7-run's picture"
