#!/usr/bin/env bash
# programs_test.sh BUILD-FOLDER
# The real programs, from outside: their refusals, playtest's answers, and the window under Xvfb.
set -euo pipefail
build=$1
folder=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$folder"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

refuses() { # WORDS COMMAND...
  local words=$1; shift
  "$@" 2>"$folder/said" && fail "$* did not refuse"
  grep -q "^torimel\(-server\)\?: .*$words" "$folder/said" || fail "$* said: $(cat "$folder/said")"
}
printf '[window]\nwidth = wide\n' >"$folder/bad.toml"
game=("$build/torimel" --data "$folder/data")
refuses 'not expected' "${game[@]}" --wings
refuses 'bad.toml:2' "${game[@]}" --settings "$folder/bad.toml"
refuses 'font is missing' env TORIMEL_FONT=/nowhere.ttf "${game[@]}"
refuses 'no display' env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${game[@]}"

# A mistyped database is not made anew for an operator's command, which would act on it and report success;
# only serve makes one, saying where, for its owner alone. Each command says what it did.
server=("$build/torimel-server" --database "$folder/game.db")
for command in "status 0" "post --all --title t --item gold=1" "ban 마법사1"; do
  refuses "there is no database at $folder/game.db" "${server[@]}" $command
done
[[ ! -e $folder/game.db ]] || fail "an operator's command made a database"
refuses 'there is no command stats; the commands are serve, post, ban' "${server[@]}" stats 0
"$build/torimel-server" --version | grep -qx 'torimel-server [0-9.]*' || fail "--version did not name the build"
# Where it listens is logged with the rest, on standard error, and a port in use is said in plain words.
"${server[@]}" serve --listen 127.0.0.1:0 >"$folder/served.out" 2>"$folder/served" &
served=$!
deadline=$((SECONDS + 30))
until grep -q '^\[.*\] Listening on 127.0.0.1:[0-9]*$' "$folder/served"; do
  kill -0 $served && ((SECONDS < deadline)) || fail "serve did not start: $(cat "$folder/served")"
  sleep 0.1
done
[[ ! -s $folder/served.out ]] || fail "serve wrote to standard output: $(cat "$folder/served.out")"
port=$(sed -nE 's/.*Listening on 127.0.0.1:([0-9]+)$/\1/p' "$folder/served")
refuses "cannot listen on 127.0.0.1:$port: another program listens there already" \
  "${server[@]}" serve --listen "127.0.0.1:$port"
kill -TERM $served
wait $served || fail "serve did not stop cleanly: $(cat "$folder/served")"
grep -q "Making a new database at $folder/game.db" "$folder/served" || fail "serve said: $(cat "$folder/served")"
[[ $(stat -c %a "$folder/game.db") == 600 ]] || fail "the database is readable by others"
"${server[@]}" status 0 2>"$folder/said" && grep -q 'Changed the status from 1 to 0' "$folder/said" ||
  fail "status said: $(cat "$folder/said")"
refuses 'no player has the nickname 마법사1' "${server[@]}" ban 마법사1
refuses 'the game credits no item dimond' "${server[@]}" post --all --title t --item dimond=300

"$build/playtest" >"$folder/answers" <<'END' && fail "playtest hid a failed command"
# This line and the blank one get no answer.

set gold -Infinity
get gold
set herolevel 1.5
format changefloat 123456789
END
diff - "$folder/answers" <<'END' || fail "playtest answered otherwise"
{"ok":true}
{"ok":true,"type":"float","value":"-Infinity"}
{"ok":false,"error":"\"1.5\" is not an int"}
{"ok":true,"text":"1억2346만"}
END

# With none of the faces that stand in for the game's own, an emoji shows as "?", which playtest reports.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$folder/no-fonts.conf"
FONTCONFIG_FILE=$folder/no-fonts.conf "$build/playtest" 2>/dev/null >"$folder/answers" <<'END' ||
enter
tap BackEndChat.onmainchat
type BackEndChat.textchat "안녕 😀"
tap BackEndChat.sendchatmessage
wait 1
problems
END
  fail "playtest failed without the stand-in fonts: $(cat "$folder/answers")"
grep -qF '"problems":["the font lacks a glyph of \"<1위>마법사1\n안녕 😀\""]' "$folder/answers" ||
  fail "playtest did not report the missing emoji: $(tail -1 "$folder/answers")"

within() { # SECONDS COMMAND...
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do ((SECONDS < deadline)) || return 1; sleep 0.2; done
}

# A game killed while the rest reward shows, as a phone's game is when it is swiped away, has paid it: three
# days away earn twenty hours, and so 216 treasure keys.
rest=("$build/playtest" --data "$folder/rest")
echo enter | "${rest[@]}" --clock 2026-03-10T09:00:00 >/dev/null 2>&1
mkfifo "$folder/commands"
"${rest[@]}" --clock 2026-03-13T09:00:00 <"$folder/commands" >"$folder/answers" 2>/dev/null &
killed=$!
exec 4>"$folder/commands"
printf 'enter\ncontrols\n' >&4
within 60 grep -q EnterController.getrestreward "$folder/answers" || fail "the rest reward did not show"
kill -KILL $killed
wait $killed 2>/dev/null || true
exec 4>&-
keys=$(printf 'enter\nget treasurekey\n' | "${rest[@]}" --clock 2026-03-13T09:01:00 2>/dev/null |
  sed -nE 's/.*"value":([0-9]+).*/\1/p')
((keys >= 216)) || fail "the rest reward was lost to the kill: $keys treasure keys"

Xvfb -displayfd 3 -screen 0 1280x720x24 3>"$folder/display" 2>/dev/null &
within 30 test -s "$folder/display" || fail "Xvfb did not start"
export DISPLAY=:$(<"$folder/display") SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# playtest makes the account, and says where the buttons are.
{ read -r start_button; read -r quit_button; } < <(
  printf 'enter\nrestart\nwait 2\nwhere BackEndAuthentication.gamestart\nenter\nback\nwhere Exit.exitgame\n' |
    "$build/playtest" --data "$folder/data" --size 1280x720 | sed -nE 's/.*"x":([0-9]+),"y":([0-9]+).*/\1 \2/p'
)
printf '[window]\nwidth = 1280\nheight = 720\n' >"$folder/data/settings.toml"
"${game[@]}" &
window=$!
colours() { xwd -root -silent | od -An -v -tx4 -w4 | awk 'NR % 97 == 0' | sort -u | wc -l; }
drawn() { (($(colours) > 300)); }
within 60 drawn || fail "the window shows no picture"
refuses 'already running' "${game[@]}"

# The start button, then the back key and the quit dialog's button, by real events.
gone() { ! kill -0 $window 2>/dev/null; }
playToTheEnd() {
  xdotool mousemove $start_button click 1 sleep 2 key Escape sleep 1 mousemove $quit_button click 1 sleep 0.5
  gone
}
within 90 playToTheEnd || fail "the game did not quit by its own buttons"
wait $window || fail "the game quit with status $?"
