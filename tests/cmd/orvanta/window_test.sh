#!/bin/sh
# Opens the app in a real window on a virtual X display, quits it through the window's event
# queue after 5 frames, and checks the log: the window opened and the run ended on the quit.
# Skipped (exit 77) where no virtual display can be started. Arguments after the first three
# are NAME=value variables the app runs with (a sanitizer build's test environment); the
# virtual display's own programs run without them.
set -u
orvanta="$1"; content="$2"; work="$3"; shift 3
command -v xvfb-run >/dev/null 2>&1 || { echo "SKIP: xvfb-run is not installed"; exit 77; }
rm -rf "$work" && mkdir -p "$work"
printf '{ "events": [ { "frame": 5, "type": "quit" } ] }\n' > "$work/quit.json"
XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  timeout 120 xvfb-run -a env "$@" "$orvanta" --content "$content" --scene Fixture --camera synthetic \
  --script "$work/quit.json" --frames 600 --log "$work/run.log" >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || { echo "orvanta exited with $status"; cat "$work/run.log"; exit 1; }
grep -q "^window: open on the 'x11' video driver" "$work/run.log" || { echo "no window opened"; cat "$work/run.log"; exit 1; }
grep -q "^frames 5," "$work/run.log" || { echo "the quit did not end the run at frame 5"; cat "$work/run.log"; exit 1; }
echo "window opened and quit at frame 5"
