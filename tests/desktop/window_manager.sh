# Sourced by the window tests, with $test_name, $work and $game (the
# game's process, while it runs) theirs: makes the work folder afresh and
# goes there, starts a window manager on the virtual display (openbox: it
# frames windows, reports their frames and places, minimises and closes
# them as a desktop's would) and stops it on exit.

fail() {
  echo "$test_name: $*" >&2
  [ -z "${game:-}" ] || kill -KILL "$game" 2>/dev/null || true
  exit 1
}

rm -rf "$work"
mkdir -p "$work/data"
cd "$work"
openbox --sm-disable > window_manager.log 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# The game's window, once it is shown: its id in $window.
find_window() {
  window=$(timeout 30 xdotool search --sync --onlyvisible --name Cloudbreaker | head -n 1)
  [ -n "$window" ] || fail "no window came up"
}

# The window's place and size without its frame: x y width height.
client_geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}'
}

# Waits until the window is width x height (a window manager takes a moment).
wait_for_size() {
  local width height
  for _ in $(seq 50); do
    read -r _ _ width height < <(client_geometry)
    [ "$width x $height" = "$1 x $2" ] && return 0
    sleep 0.1
  done
  return 1
}
