#!/usr/bin/env bash
# Plays the start of the game in a real window: the built game under a virtual X server, driven only
# by synthetic key presses, with a screenshot read back from the window after every step.
#
#   bash scripts/window-check.sh [path/to/ruvi]
#
# Screenshots go to build/test-output/window/ (or $RUVI_WINDOW_OUTPUT). Exits 77 with a "SKIP:" line
# when the tools are missing or no X server can be started, 1 with a "FAIL:" line when a step fails.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
ruvi="${1:-${RUVI_EXECUTABLE:-$root/build/ruvi}}"
out="${RUVI_WINDOW_OUTPUT:-$root/build/test-output/window}"
width=1600
height=900
title="Ruvi's Stream Days"

skip() { echo "SKIP: $*"; exit 77; }
fail() {
  echo "FAIL: $*"
  if [ -s "$out/ruvi.log" ]; then
    echo "--- last lines of the game's log ($out/ruvi.log):"
    tail -n 20 "$out/ruvi.log"
  fi
  exit 1
}

for tool in Xvfb xdotool import compare convert identify; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
[ -x "$ruvi" ] || fail "no game to run at $ruvi (build it first)"

work="$(mktemp -d "${TMPDIR:-/tmp}/ruvi-window.XXXXXX")"
xvfb_pid=""
ruvi_pid=""
cleanup() {
  for pid in $ruvi_pid $xvfb_pid; do
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$out"
rm -f "$out"/*.png "$out/ruvi.log"

# ---- the X server: the first free display, told to us by the server itself ----
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || skip "the virtual X server could not start: $(tail -n 1 "$work/xvfb.log" 2>/dev/null)"
export DISPLAY=":$(head -n 1 "$work/display")"
xdotool getmouselocation >/dev/null 2>&1 || skip "the virtual X server on $DISPLAY does not answer"
echo "X server on $DISPLAY"

# ---- the game, with its own data folder (empty at first) and no sound device ----
mkdir -p "$work/data"
launch() {
  SDL_AUDIODRIVER=dummy "$ruvi" --data-dir "$work/data" >>"$out/ruvi.log" 2>&1 &
  ruvi_pid=$!
  # SDL may map a short-lived helper window first: wait for the game's own visible window.
  # A helper window (or the last run's, going away) can carry the same name for a moment: the
  # game's own one is still there a second later.
  window=""
  for _ in $(seq 30); do
    kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended before its window opened"
    window="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | tail -n 1)"
    if [ -n "$window" ]; then
      sleep 1
      xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | grep -qx "$window" && break
      window=""
    else
      sleep 1
    fi
  done
  [ -n "$window" ] || fail "no window named \"$title\" that stays open within 30 s"
  echo "window $window"
}
# The game's peak memory so far, as the kernel counts it.
peak_memory() {
  local kb
  kb="$(awk '/^VmHWM:/ {print $2}' "/proc/$ruvi_pid/status" 2>/dev/null)"
  if [ -n "$kb" ]; then echo "$((kb / 1024)) MB (VmHWM $kb kB)"; else echo "unknown"; fi
}
launch

# ---- screenshots ----
shot_index=0
last_shot=""
# Reads the window back into FILE.
# The game's window fills the virtual screen, so the whole screen is read: the root window always
# exists, and a bounded wait keeps a stuck read from holding the X server (and the game) for ever.
grab() {
  timeout 20 import -window root "$1" 2>/dev/null || fail "the screen could not be read back"
}
# Pixels that differ between two shots, inside REGION (WxH+X+Y) or the whole window.
difference() {
  local a="$1" b="$2" region="${3:-}"
  if [ -n "$region" ]; then
    convert "$a" -crop "$region" +repage "$work/a.png" && convert "$b" -crop "$region" +repage "$work/b.png"
    a="$work/a.png"
    b="$work/b.png"
  fi
  # compare writes its count to stderr and exits 1 when the images differ.
  compare -fuzz 3% -metric AE "$a" "$b" null: 2>&1 | awk '{printf "%d", $1}'
}
# A shot that is all one colour (or nearly) is a blank window.
colours_of() { identify -format '%k' "$1"; }

# Waits until the screen settles: three shots in a row, half a second apart, that differ in fewer
# than 2% of their pixels (the title's logo keeps moving a little; the splash moves more), for at
# most SECONDS, and then a second more for whatever holds input back until its intro ends.
wait_settled() {
  local seconds="$1" limit=$((width * height * 2 / 100)) calm=0 prev="$work/settle-prev.png" cur="$work/settle.png"
  local deadline=$((SECONDS + seconds))
  grab "$prev"
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended while waiting for the screen to settle"
    sleep 0.5
    grab "$cur"
    if [ "$(difference "$prev" "$cur")" -lt "$limit" ]; then
      calm=$((calm + 1))
      if [ "$calm" -ge 3 ]; then
        sleep 1
        return 0
      fi
    else
      calm=0
    fi
    mv "$cur" "$prev"
  done
  fail "the screen did not settle within $seconds s"
}

# Waits until the screen moves on: a shot that differs from LAST in more than a tenth of its pixels
# (a new screen, not an animation), for at most SECONDS; then two seconds more to let it come in.
wait_moved() {
  local seconds="$1" last="$2" limit=$((width * height / 10)) cur="$work/moved.png"
  local deadline=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended while waiting for the next screen"
    sleep 0.5
    grab "$cur"
    if [ "$(difference "$last" "$cur")" -gt "$limit" ]; then
      sleep 2
      return 0
    fi
  done
  fail "the screen did not move on within $seconds s"
}

# Presses one key as a player would: down, a short hold, up. "tap:KEY" lets go at once, so that
# the press and its release usually reach the game between two of its frames.
press() {
  local key="$1" hold=0.15
  if [ "$key" = "mash" ]; then
    # A player mashing: Escape fifteen times, a click in the middle of the window between two.
    xdotool windowfocus "$window" 2>/dev/null
    for _ in $(seq 15); do
      xdotool key Escape
      sleep 0.05
      xdotool mousemove --window "$window" $((width / 2)) $((height / 2)) click 1
      sleep 0.05
      kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended while Escape was mashed"
    done
    return
  fi
  if [ "${key#menu:}" != "$key" ]; then
    # Holds Shift (the main menu) while the keys ("menu:Down+f": one after the other) go down and up.
    xdotool windowfocus "$window" 2>/dev/null
    xdotool keydown shift
    sleep 0.4
    local k menu_keys
    IFS='+' read -r -a menu_keys <<<"${key#menu:}"
    for k in "${menu_keys[@]}"; do
      xdotool keydown "$k"
      sleep "$hold"
      xdotool keyup "$k"
      sleep 0.2
    done
    xdotool keyup shift
    return
  fi
  if [ "${key#tap:}" != "$key" ]; then
    key="${key#tap:}"
    hold=0
  fi
  xdotool windowfocus "$window" 2>/dev/null
  xdotool keydown "$key"
  sleep "$hold"
  xdotool keyup "$key"
}

# ---- the steps ----
# One line per step: name | keys (space separated, "-" for none, "tap:KEY" for a quick tap) | wait |
# check | region
#   wait:   seconds after the keys, "settled" (until the screen settles, at most 120 s: a crowded machine slows the frames) or "moved"
#           (until a new screen comes in, at most 60 s)
#   check:  "changed" (differs from the previous shot inside the region) or "shown" (not blank)
#   region: WxH+X+Y of the window the change must show in ("" for the whole window); the title's
#           button column is 400x330+600+500
# From the title into a new game, its first episode and movie, to the main screen; the stream
# follows below.
column="400x330+600+500"
steps=(
  "title | - | settled | shown |"
  "title-settings-selected | Down | 1 | changed | $column"
  "title-new-game-selected | Up | 1 | changed | $column"
  "title-settings-tapped | tap:Down | 1 | changed | $column"
  "title-new-game-tapped | tap:Up | 1 | changed | $column"
  "new-game | f | moved | changed |"
  "new-game-later | - | 10 | shown |"
  "story-skipped | e | moved | changed |"
  "opening-movie | - | 3 | shown |"
  "movie-skipped | e | moved | changed |"
  "main-screen | - | 8 | shown |"
)

run_steps() {
  for line in "${steps[@]}"; do
    IFS='|' read -r name keys wait check region <<<"$line"
    name="$(echo "$name" | xargs)"
    keys="$(echo "$keys" | xargs)"
    wait="$(echo "$wait" | xargs)"
    check="$(echo "$check" | xargs)"
    region="$(echo "$region" | xargs)"
    kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended before step \"$name\""
    if [ "$keys" != "-" ]; then
      for key in $keys; do press "$key"; sleep 0.2; done
    fi
    case "$wait" in
      settled) wait_settled 120 ;;
      moved) wait_moved 60 "${last_shot:-$work/none.png}" ;;
      *) sleep "$wait" ;;
    esac
    shot_index=$((shot_index + 1))
    shot="$(printf '%s/%02d-%s.png' "$out" "$shot_index" "$name")"
    grab "$shot"
    colours="$(colours_of "$shot")"
    [ "$colours" -ge 16 ] || fail "step \"$name\": the window is blank ($colours colours) - see $shot"
    if [ "$check" = "changed" ]; then
      [ -n "$last_shot" ] || fail "step \"$name\": nothing to compare with"
      changed="$(difference "$last_shot" "$shot" "$region")"
      [ "$changed" -gt 200 ] || fail "step \"$name\": the keys \"$keys\" changed nothing on screen (${changed} pixels) - see $shot"
      echo "ok   $name: $changed pixels changed${region:+ in $region}"
    else
      echo "ok   $name: shown ($colours colours)"
    fi
    last_shot="$shot"
  done
}
step_count=0
# Plays the steps above and counts them.
play_steps() {
  run_steps
  step_count=$((step_count + ${#steps[@]}))
}
# Ends the game and waits for it to go.
stop_game() {
  kill "$ruvi_pid" 2>/dev/null
  wait "$ruvi_pid" 2>/dev/null
}
# Starts the game again and continues the saved game by keys, from the title to its main screen;
# TAG tells this continue's screenshots from the others'.
continue_saved_game() {
  local tag="$1"
  launch
  last_shot=""
  steps=(
    "title-$tag | - | settled | shown |"
    "continue-selected-$tag | Down | 1 | changed | $column"
    "load-screen-$tag | f | 3 | changed |"
    "load-confirm-$tag | f | 2 | changed |"
    "loaded-main-screen-$tag | Left f | moved | changed |"
    "main-screen-$tag | - | 5 | shown |"
  )
  play_steps
}
play_steps

kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended during the run"
echo "Peak memory of the game, a new game to the main screen: $(peak_memory)"

# ---- into a stream ----
# A new game's first tutorial keeps the main menu for its own tasks (a commission, a piece of
# equipment, a stream), which the headless playthrough plays. Here the game is saved by keys at the
# tutorial's first task, the save is marked as past the tutorial, and the game is started again and
# continued from it by keys, so the window goes from the title into a stream.
for _ in $(seq 50); do press f; sleep 0.5; done
sleep 1
steps=(
  "system-menu | Escape | 2 | changed |"
  "save-screen | f | 2 | changed |"
  "save-confirm | f | 2 | changed |"
  "saved | Left f | 3 | changed |"
)
play_steps
slot="$work/data/SaveData/GameStorageData/GameStorageData01.sav"
[ -s "$slot" ] || fail "the save screen wrote no slot file ($slot)"
stop_game
python3 - "$slot" <<'PY' || fail "the saved slot could not be marked as past the first tutorial"
import base64, gzip, json, sys
path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    stored = json.load(f)
text = stored["GameStorageData"]
assert text.startswith("GZIP:")
game = json.loads(gzip.decompress(base64.b64decode(text[5:])).decode("utf-8"))
system = game["_systemStorage"]
system["_completedTutorialList"] = ["Tutorial01"]
system["_tutorialProgressKeys"] = []
system["_tutorialProgressValues"] = []
packed = gzip.compress(json.dumps(game, ensure_ascii=False, separators=(",", ":")).encode("utf-8"))
stored["GameStorageData"] = "GZIP:" + base64.b64encode(packed).decode("ascii")
with open(path, "w", encoding="utf-8") as f:
    json.dump(stored, f, ensure_ascii=False)
PY
continue_saved_game again
# The set-up by keys: hold Shift for the menu and Submit on Stream; each list opened and its first
# choice submitted, down to the next; down to the equipment, right to Start.
steps=(
  "stream-setup | menu:f | 3 | changed |"
  "setup-style | f f | 1 | shown |"
  "setup-category | Down f f | 1 | shown |"
  "setup-policy | Down f f | 1 | shown |"
  "stream-start | Down Right f mash | moved | changed |"
  "stream | - | 10 | shown |"
)
play_steps

kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended during the stream"
echo "Peak memory of the game, a loaded game into a stream: $(peak_memory)"

# ---- Escape mashed on the achievement panel ----
# The same save continued once more; on the main screen the achievements are opened by keys
# (Shift held: Down three times along the bar from Stream) and Escape is mashed with clicks between.
stop_game
continue_saved_game third
steps=(
  "achievements | menu:Down+Down+Down+f | 3 | changed |"
  "achievements-mashed | mash | 3 | shown |"
)
play_steps
kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended after Escape was mashed on the achievements"

# ---- keys only: an episode from the story list, and the main menu's Auto ----
# The same save continued once more. The story list is opened from the menu (Shift held: Down twice
# from Stream); Submit on the first episode moves the focus to Play and Submit there starts it; its
# lines and movie are skipped back to the main screen. Then Up from Stream reaches Auto at the bar's
# left end, and Submit on it asks whether to start auto mode.
keys_reach_story_and_auto() {
  stop_game
  continue_saved_game fourth
  steps=(
    "story-list | menu:Down+Down+f | 3 | changed |"
    "story-play-focused | f | 1 | changed |"
    "story-episode | f | moved | changed |"
    "story-episode-skipped | e | moved | changed |"
    "story-movie | - | 3 | shown |"
    "story-movie-skipped | e | moved | changed |"
    "story-back-to-main | - | 5 | shown |"
    "auto-question | menu:Up+f | 2 | changed |"
    "auto-answered | f | 2 | changed |"
  )
  play_steps
  kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended after the story list and Auto were reached by keys"
}
keys_reach_story_and_auto

# ---- keys only: a Bonus episode and the stream set-up's Ranking page ----
# The same save, its fans raised to 220,000 and the twenty Main episodes marked as read, so the
# first Bonus episode is open. On the story list E switches to the Bonus tab, whose first episode
# takes the focus; Submit moves it to Play and Submit there starts it, and its lines are skipped
# back to the main screen. Then the stream set-up opens by the menu and E turns to its Ranking page.
keys_reach_bonus_and_ranking() {
  stop_game
  python3 - "$slot" <<'PY' || fail "the saved slot could not be given the first Bonus episode"
import base64, gzip, json, sys
path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    stored = json.load(f)
game = json.loads(gzip.decompress(base64.b64decode(stored["GameStorageData"][5:])).decode("utf-8"))
for item in game["_itemStorage"]["_serializedItemDataList"]:
    if item["_itemName"] in (3, "Item_Fans"):
        item["_count"] = max(item["_count"], 220000)
system = game["_systemStorage"]
read = system.get("_readStoryEpisodeKeyList") or []
names = isinstance(read[0], str) if read else False
for index in range(20):
    key = "Ep%02d" % (index + 1) if names else index
    if key not in read:
        read.append(key)
system["_readStoryEpisodeKeyList"] = read
packed = gzip.compress(json.dumps(game, ensure_ascii=False, separators=(",", ":")).encode("utf-8"))
stored["GameStorageData"] = "GZIP:" + base64.b64encode(packed).decode("ascii")
with open(path, "w", encoding="utf-8") as f:
    json.dump(stored, f, ensure_ascii=False)
PY
  continue_saved_game bonus
  steps=(
    "bonus-story-list | menu:Down+Down+f | 3 | changed |"
    "bonus-tab | e | 2 | changed |"
    "bonus-play-focused | f | 1 | changed |"
    "bonus-episode | f | moved | changed |"
    "bonus-episode-skipped | e | moved | changed |"
    "bonus-back-to-main | - | 5 | shown |"
    "ranking-setup | menu:f | 3 | changed |"
    "ranking-page | e | 2 | changed |"
    "ranking-closed | Escape | 2 | changed |"
  )
  play_steps
  kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended after a Bonus episode and the Ranking page were reached by keys"
}
keys_reach_bonus_and_ranking

# ---- the window closed on an open screen: the save screen, the staff roll ----
# Its close button, as a window manager passes it on: WM_DELETE_WINDOW sent to the game's window.
send_window_close() {
  python3 - "$window" <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit(1)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
ok = x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
sys.exit(0 if ok else 1)
PY
}
# Closes the window with WHAT open and waits for the game to end by itself: it must end within
# 15 s with exit code 0 (a crash ends it with a signal).
close_window_expect_clean_exit() {
  local what="$1" code
  kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended before its window was closed $what"
  send_window_close || fail "the window could not be sent its close request ($what)"
  for _ in $(seq 150); do kill -0 "$ruvi_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$ruvi_pid" 2>/dev/null && fail "the game was still running 15 s after its window was closed $what"
  wait "$ruvi_pid"
  code=$?
  ruvi_pid=""
  [ "$code" -eq 0 ] || fail "closing the window $what ended the game with exit code $code (a crash is 128 + its signal)"
  echo "ok   window closed $what: the game ended cleanly"
}
close_window_on_open_screens() {
  stop_game
  continue_saved_game closing
  steps=(
    "close-system-menu | Escape | 2 | changed |"
    "close-save-screen | f | 2 | changed |"
  )
  play_steps
  close_window_expect_clean_exit "with the save screen open"
  launch
  last_shot=""
  # Right from New Game reaches the staff button in the corner.
  steps=(
    "close-title | - | settled | shown |"
    "close-staff-roll | Right f | 3 | changed |"
  )
  play_steps
  close_window_expect_clean_exit "during the staff roll"
}
close_window_on_open_screens

# ---- the window closed while a save is on its way to the disk ----
# The game started with each save write held for a while before it replaces its file
# (RUVI_SAVE_WRITE_DELAY_MS), the first slot saved over by keys, and the window closed as soon as
# the writer holds the slot's file: the game must end by itself with exit code 0, the held writes
# done, and the slot must be whole (its two files read back and agree) and load again.
close_window_during_held_save() {
  local state_dir="$work/data/SaveData/GameStorageData" yes_mark="$work/held-save-yes" held=""
  stop_game
  RUVI_SAVE_WRITE_DELAY_MS=1500 continue_saved_game held-save
  steps=(
    "held-save-menu | Escape | 2 | changed |"
    "held-save-screen | f | 2 | changed |"
    "held-save-confirm | f | 2 | changed |"
  )
  play_steps
  touch "$yes_mark"
  sleep 1
  press Left
  sleep 0.2
  press f
  # The writer has the slot once its temporary file is there, waiting to replace the old one.
  for _ in $(seq 100); do
    held="$(find "$state_dir" -maxdepth 1 -name '.GameStorageData01.sav.tmp-*' 2>/dev/null | head -n 1)"
    [ -n "$held" ] && break
    sleep 0.1
  done
  [ -n "$held" ] || fail "the save over the first slot never reached the writer within 10 s of Yes"
  close_window_expect_clean_exit "while the save over the first slot was on its way to the disk"
  python3 - "$work/data/SaveData" "$yes_mark" <<'PY' || fail "the first slot is not whole after the window closed during its save"
import base64, gzip, json, os, sys
root, mark = sys.argv[1], os.path.getmtime(sys.argv[2])
def value(path, key):
    with open(path, encoding="utf-8") as f:
        text = json.load(f)[key]
    assert text.startswith("GZIP:"), path
    return json.loads(gzip.decompress(base64.b64decode(text[5:])).decode("utf-8"))
state_path = os.path.join(root, "GameStorageData", "GameStorageData01.sav")
summary_path = os.path.join(root, "SaveDisplay", "SaveDisplay01.sav")
state = value(state_path, "GameStorageData")
summary = value(summary_path, "SaveDisplay")
left = [n for d, _, names in os.walk(root) for n in names if ".tmp-" in n]
assert not left, "temporary files left behind: %s" % left
assert summary["_index"] == 1, summary
assert summary["_dateCount"] == state["_systemStorage"]["_currentDateCount"], "the summary and the game state disagree"
for path in (state_path, summary_path):
    assert os.path.getmtime(path) >= mark, "the held save never reached the disk: %s" % path
print("ok   the first slot is whole: the save held at the close reached the disk, day %d" % summary["_dateCount"])
PY
  # It loads: the game continues from it to the main screen.
  continue_saved_game after-held-save
  stop_game
}
close_window_during_held_save

echo "Window check passed: $step_count steps, screenshots in $out"
