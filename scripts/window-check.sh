#!/usr/bin/env bash
# Plays the game in a real window: the built game under a virtual X server, driven only by synthetic
# key presses, with a screenshot read back from the window after every step.
#
#   bash scripts/window-check.sh [path/to/ruvi] [PART...]   every part (or those named), side by side
#   bash scripts/window-check.sh --part PART [path/to/ruvi]  one part in this process
#   bash scripts/window-check.sh --list                      the parts, "name|start" a line
#
# Each part is a game of its own, on a virtual X server of its own, with its own data folder and its
# screenshots in build/test-output/window/PART/ (or under $RUVI_WINDOW_OUTPUT). The parts that
# continue the saved game start from a copy of the one the saved-game part saves by keys. The test
# suite runs each part as a test of its own, WindowSmoke.PART.
# Exits 77 with a "SKIP:" line when the tools are missing or no X server can be started, 1 with a
# "FAIL:" line when a step fails.
#
# A new part is a function part_NAME (dashes as underscores) that plays its steps, and a line in
# the table below.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out_root="${RUVI_WINDOW_OUTPUT:-$root/build/test-output/window}"
# The data folder of the game the saved-game part saved and marked as past the first tutorial.
saved_game="$out_root/saved-data"
width=1600
height=900
title="Ruvi's Stream Days"

# ---- the parts ----
# name | what it starts from: "empty" (a data folder of its own, empty), "saved" (a copy of the saved
# game), "makes-saved" (empty, and leaves the saved game for the others)
parts=(
  "saved-game | makes-saved"
  "new-game | empty"
  "stream | saved"
  "achievements-mashed | saved"
  "story-and-auto | saved"
  "closed-on-save-screen | saved"
  "closed-during-staff-roll | empty"
  "closed-during-held-save | saved"
  "bonus-and-ranking | saved"
)

part_start() {
  local line name start
  for line in "${parts[@]}"; do
    IFS='|' read -r name start <<<"$line"
    if [ "$(echo "$name" | xargs)" = "$1" ]; then
      echo "$start" | xargs
      return 0
    fi
  done
  return 1
}

skip() { echo "SKIP: $*"; exit 77; }
fail() {
  echo "FAIL: $*"
  if [ -s "${out:-}/ruvi.log" ]; then
    echo "--- last lines of the game's log ($out/ruvi.log):"
    tail -n 20 "$out/ruvi.log"
  fi
  exit 1
}

# ---- one part: its X server, its game ----
work=""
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
  [ -n "$work" ] && rm -rf "$work"
}

# The X server: the first free display, told to us by the server itself.
start_display() {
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
}

# The game, with the part's own data folder and no sound device; a part may give it more of an
# environment in game_env ("NAME=value" each).
game_env=()
launch() {
  env SDL_AUDIODRIVER=dummy "${game_env[@]}" "$ruvi" --data-dir "$work/data" >>"$out/ruvi.log" 2>&1 &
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

# ---- screenshots ----
shot_index=0
last_shot=""
# Reads the window back into FILE.
# The game's window fills the virtual screen, so the whole screen is read: the root window always
# exists, and a bounded wait keeps a stuck read from holding the X server (and the game) for ever.
grab() {
  timeout 20 import -window root "$1" 2>"$work/import.err" ||
    fail "the screen could not be read back (exit $?): $(tail -n 1 "$work/import.err")"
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
column="400x330+600+500"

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
      echo "ok   $name: $changed pixels changed${region:+ in $region} (at ${SECONDS} s)"
    else
      echo "ok   $name: shown ($colours colours, at ${SECONDS} s)"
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
# Starts the game and continues the saved game by keys, from the title to its main screen.
continue_saved_game() {
  launch
  last_shot=""
  steps=(
    "title | - | settled | shown |"
    "continue-selected | Down | 1 | changed | $column"
    "load-screen | f | 3 | changed |"
    "load-confirm | f | 2 | changed |"
    "loaded-main-screen | Left f | moved | changed |"
    "main-screen | - | 5 | shown |"
  )
  play_steps
}

# ---- the window closed on an open screen ----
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

# ---- the parts themselves ----
# From the title into a new game, its first episode and movie, to the main screen.
part_new_game() {
  launch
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
  play_steps
  kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended during the run"
  echo "Peak memory of the game, a new game to the main screen: $(peak_memory)"
}

# A new game's first tutorial keeps the main menu for its own tasks (a commission, a piece of
# equipment, a stream), which the headless playthrough plays. Here a new game goes straight to its
# main screen, is saved by keys at the tutorial's first task and the save is marked as past the
# tutorial, so that the other parts can continue it from the title into the rest of the game.
part_saved_game() {
  rm -rf "$saved_game"
  launch
  steps=(
    "title | - | settled | shown |"
    "new-game | f | moved | changed |"
    "story-skipped | e | moved | changed |"
    "movie-skipped | e | moved | changed |"
    "main-screen | - | settled | shown |"
  )
  play_steps
  for _ in $(seq 50); do press f; sleep 0.5; done
  sleep 1
  steps=(
    "system-menu | Escape | 2 | changed |"
    "save-screen | f | 2 | changed |"
    "save-confirm | f | 2 | changed |"
    "saved | Left f | 3 | changed |"
  )
  play_steps
  local slot="$work/data/SaveData/GameStorageData/GameStorageData01.sav"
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
  # Whole or not at all: a part that starts from it never sees half a folder.
  rm -rf "$saved_game.new"
  cp -a "$work/data" "$saved_game.new" && mv "$saved_game.new" "$saved_game" ||
    fail "the saved game could not be kept in $saved_game"
}

# The saved game continued into a stream. The set-up by keys: hold Shift for the menu and Submit on
# Stream; each list opened and its first choice submitted, down to the next; down to the
# equipment, right to Start, and Escape mashed with clicks as the stream goes live.
part_stream() {
  continue_saved_game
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
}

# On the main screen the achievements are opened by keys (Shift held: Down three times along the
# bar from Stream) and Escape is mashed with clicks between.
part_achievements_mashed() {
  continue_saved_game
  steps=(
    "achievements | menu:Down+Down+Down+f | 3 | changed |"
    "achievements-mashed | mash | 3 | shown |"
  )
  play_steps
  kill -0 "$ruvi_pid" 2>/dev/null || fail "the game ended after Escape was mashed on the achievements"
}

# Keys only: the story list is opened from the menu (Shift held: Down twice from Stream); Submit on
# the first episode moves the focus to Play and Submit there starts it; its lines and movie are
# skipped back to the main screen. Then Up from Stream reaches Auto at the bar's left end, and
# Submit on it asks whether to start auto mode.
part_story_and_auto() {
  continue_saved_game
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

# Keys only: a Bonus episode and the stream set-up's Ranking page. The saved game, its fans raised
# to 220,000 and the twenty Main episodes marked as read, so the first Bonus episode is open. On the
# story list E switches to the Bonus tab, whose first episode takes the focus; Submit moves it to
# Play and Submit there starts it, and its lines are skipped back to the main screen. Then the
# stream set-up opens by the menu and E turns to its Ranking page.
part_bonus_and_ranking() {
  local slot="$work/data/SaveData/GameStorageData/GameStorageData01.sav"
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
  continue_saved_game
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

part_closed_on_save_screen() {
  continue_saved_game
  steps=(
    "close-system-menu | Escape | 2 | changed |"
    "close-save-screen | f | 2 | changed |"
  )
  play_steps
  close_window_expect_clean_exit "with the save screen open"
}

# Right from New Game reaches the staff button in the corner.
part_closed_during_staff_roll() {
  launch
  steps=(
    "close-title | - | settled | shown |"
    "close-staff-roll | Right f | 3 | changed |"
  )
  play_steps
  close_window_expect_clean_exit "during the staff roll"
}

# The game started with each save write held for a while before it replaces its file
# (RUVI_SAVE_WRITE_DELAY_MS), the first slot saved over by keys, and the window closed as soon as
# the writer holds the slot's file: the game must end by itself with exit code 0, the held writes
# done, and the slot must be whole (its two files read back and agree) and load again.
part_closed_during_held_save() {
  local state_dir="$work/data/SaveData/GameStorageData" yes_mark="$work/held-save-yes" held=""
  game_env=(RUVI_SAVE_WRITE_DELAY_MS=1500)
  continue_saved_game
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
  # It loads: the game, its saves no longer held, continues from it to the main screen.
  game_env=()
  continue_saved_game
  stop_game
}

# ---- running the parts ----
# One part in this process: its own X server, data folder and screenshot folder.
run_part() {
  local part="$1" start began=$SECONDS
  start="$(part_start "$part")" || { echo "FAIL: no part named \"$part\" (--list lists them)"; exit 1; }
  out="$out_root/$part"
  for tool in Xvfb xdotool import compare convert identify; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/install-deps.sh installs it)"
  done
  [ -x "$ruvi" ] || fail "no game to run at $ruvi (build it first)"
  # Parts run side by side: one thread per picture tool keeps them from crowding out the games.
  export MAGICK_THREAD_LIMIT=1
  work="$(mktemp -d "${TMPDIR:-/tmp}/ruvi-window.XXXXXX")"
  trap cleanup EXIT
  trap 'exit 130' INT TERM
  mkdir -p "$out"
  rm -f "$out"/*.png "$out/ruvi.log"
  start_display
  if [ "$start" = "saved" ]; then
    [ -d "$saved_game" ] || fail "no saved game in $saved_game: the saved-game part leaves it"
    cp -a "$saved_game" "$work/data" || fail "the saved game could not be copied from $saved_game"
  else
    mkdir -p "$work/data"
  fi
  "part_${part//-/_}"
  echo "Window check part $part passed: $step_count steps in $((SECONDS - began)) s, screenshots in $out"
}

# Several parts side by side, each in a process of its own; the ones that continue the saved game
# start once the part that makes it has passed. Each part's lines are shown as it ends.
run_parts() {
  local names=("$@") name start needs_saved="" maker="" began=$SECONDS line
  local -A running=() code=()
  for line in "${parts[@]}"; do
    [ "$(echo "${line#*|}" | xargs)" = "makes-saved" ] && maker="$(echo "${line%%|*}" | xargs)"
  done
  for name in "${names[@]}"; do
    start="$(part_start "$name")" || { echo "FAIL: no part named \"$name\" (--list lists them)"; exit 1; }
    [ "$start" = "saved" ] && needs_saved=1
  done
  if [ -n "$needs_saved" ] && [[ " ${names[*]} " != *" $maker "* ]]; then
    names=("$maker" "${names[@]}")
  fi
  mkdir -p "$out_root"
  trap 'for p in "${running[@]}"; do kill "$p" 2>/dev/null; done; exit 130' INT TERM
  launch_part() {
    bash "$0" --part "$1" "$ruvi" >"$out_root/$1.log" 2>&1 &
    running[$1]=$!
  }
  for name in "${names[@]}"; do
    [ "$(part_start "$name")" = "saved" ] || launch_part "$name"
  done
  local done_pid status
  while [ "${#running[@]}" -gt 0 ]; do
    wait -n -p done_pid "${running[@]}"
    status=$?
    for name in "${!running[@]}"; do
      [ "${running[$name]}" = "$done_pid" ] && break
    done
    unset "running[$name]"
    code[$name]=$status
    echo "==== $name ($(case "$status" in 0) echo passed ;; 77) echo skipped ;; *) echo failed ;; esac))"
    cat "$out_root/$name.log"
    [ "$name" = "$maker" ] || continue
    for start in "${names[@]}"; do
      [ "$(part_start "$start")" = "saved" ] || continue
      if [ "$status" -eq 0 ]; then
        launch_part "$start"
      else
        # Without the saved game they cannot run: skipped where its maker was, failed otherwise.
        code[$start]=1
        [ "$status" -eq 77 ] && code[$start]=77
        echo "==== $start (not run: $maker left no saved game)"
      fi
    done
  done
  local passed=0 skipped=0 failed=()
  for name in "${names[@]}"; do
    case "${code[$name]}" in
      0) passed=$((passed + 1)) ;;
      77) skipped=$((skipped + 1)) ;;
      *) failed+=("$name") ;;
    esac
  done
  echo "Window check: $passed passed, $skipped skipped, ${#failed[@]} failed of ${#names[@]} parts in $((SECONDS - began)) s; screenshots in $out_root/PART/"
  [ "${#failed[@]}" -eq 0 ] || { echo "FAIL: ${failed[*]}"; exit 1; }
  [ "$passed" -gt 0 ] || exit 77
  exit 0
}

case "${1:-}" in
  --list)
    for line in "${parts[@]}"; do
      IFS='|' read -r name start <<<"$line"
      echo "$(echo "$name" | xargs)|$(echo "$start" | xargs)"
    done
    ;;
  --part)
    [ -n "${2:-}" ] || { echo "FAIL: --part needs a part's name"; exit 1; }
    ruvi="${3:-${RUVI_EXECUTABLE:-$root/build/ruvi}}"
    run_part "$2"
    ;;
  *)
    ruvi="${RUVI_EXECUTABLE:-$root/build/ruvi}"
    chosen=()
    for arg in "$@"; do
      if part_start "$arg" >/dev/null; then chosen+=("$arg"); else ruvi="$arg"; fi
    done
    if [ "${#chosen[@]}" -eq 0 ]; then
      for line in "${parts[@]}"; do chosen+=("$(echo "${line%%|*}" | xargs)"); done
    fi
    run_parts "${chosen[@]}"
    ;;
esac
