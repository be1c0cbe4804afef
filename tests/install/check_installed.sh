#!/usr/bin/env bash
# Checks an installed game under PREFIX as a player's machine would meet it: the menu entry and metainfo
# validate, the icons have their sizes, and the programs run from another folder on the installed data.
#   check_installed.sh PREFIX VERSION
set -euo pipefail
prefix=$(realpath "$1")
version=$2
app=com.doughfactory.game
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=doughfactory-launch' "$prefix/share/applications/$app.desktop" || fail "the menu entry runs no launcher"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" || fail "the metainfo does not validate"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app.metainfo.xml" ||
  fail "the metainfo's release is not $version"

for size in 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $icon: $(file "$icon")"
done
zcat "$prefix/share/man/man6/doughfactory.6.gz" | grep -q "^\.TH DOUGHFACTORY 6 .*doughfactory $version" ||
  fail "no man page doughfactory(6) of version $version"

# Another folder, another home: nothing of the build tree or of this machine's player may help.
mkdir -p "$work/elsewhere" "$work/home" "$work/empty"
cd "$work/elsewhere"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DOUGHFACTORY_ASSETS DOUGHFACTORY_TIME_SERVICE
game="$prefix/bin/doughfactory"

[ "$("$game" --version)" = "doughfactory $version" ] || fail "--version says '$("$game" --version)'"
checked=$("$game" --check-data 2>/dev/null) || fail "--check-data: $checked"
[ "$checked" = "data in $prefix/share/doughfactory: no problems" ] || fail "--check-data read '$checked'"
DOUGHFACTORY_ASSETS="$work/empty" "$game" --check-data >"$work/refused" 2>/dev/null &&
  fail "DOUGHFACTORY_ASSETS naming an empty folder passed the check"
grep -q "FundData.xml: file missing" "$work/refused" || fail "DOUGHFACTORY_ASSETS did not win: $(cat "$work/refused")"

run_frames() { # LOG SHOT [program and arguments...]
  local log=$1 shot=$2
  shift 2
  "$@" --headless --frames 300 --seed 7 --clock "2027-01-01 09:00:00" --save "$work/save-$RANDOM.db" \
    --screenshot "$shot" 2>"$log" || fail "$* ended with $?: $(cat "$log")"
  [ "$(head -n 1 "$log")" = "doughfactory $version" ] || fail "the log's first line is '$(head -n 1 "$log")'"
}

# The factory, not the screen that says the data cannot carry the game.
run_frames "$work/game.log" "$work/factory.png" "$game" --time-service http://127.0.0.1:9
file "$work/factory.png" | grep -q "PNG image data, 720 x 1280" || fail "no screenshot: $(file "$work/factory.png")"
! grep -q "cannot start with the data table" "$work/game.log" || fail "the installed game refused its data"
DOUGHFACTORY_ASSETS="$work/empty" run_frames "$work/refused.log" "$work/refused.png" "$game"
grep -q "cannot start with the data table" "$work/refused.log" || fail "an empty data folder was not refused"
cmp -s "$work/factory.png" "$work/refused.png" && fail "the installed game shows the refusal screen"

# The launcher runs the real game...
run_frames "$work/launched.log" "$work/launched.png" "$prefix/bin/doughfactory-launch"
# ...and brings a time service of its own unless one is configured. A copy of it beside the real server and
# a stand-in game, which notes the address it was given and whether a server listens there, shows which.
mkdir -p "$work/bin"
cp "$prefix/bin/doughfactory-launch" "$prefix/bin/doughfactory-timeserver" "$work/bin/"
cat >"$work/bin/doughfactory" <<'GAME'
#!/usr/bin/env bash
address=none
while [ $# -gt 0 ]; do
  [ "$1" = "--time-service" ] && address=$2
  shift
done
if [ -n "${STANDIN_UNTIL_STOPPED:-}" ]; then
  # Reads a line as the console would, then runs until a signal asks it to save and quit.
  trap 'echo saved >"$STANDIN_UNTIL_STOPPED/saved"; exit 0' TERM
  echo $$ >"$STANDIN_UNTIL_STOPPED/pid"
  echo "$address" >"$STANDIN_UNTIL_STOPPED/address"
  read -r line
  echo "$line" >"$STANDIN_UNTIL_STOPPED/input"
  while :; do sleep 0.05; done
fi
port=${address##*:}
if [ "$address" != none ] && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  echo "$address listening"
else
  echo "$address"
fi
GAME
chmod +x "$work/bin/doughfactory"
launched=$("$work/bin/doughfactory-launch" --seed 1)
[[ "$launched" =~ ^http://127\.0\.0\.1:([0-9]+)\ listening$ ]] || fail "the launcher gave the game '$launched'"
(exec 3<>"/dev/tcp/127.0.0.1/${BASH_REMATCH[1]}") 2>/dev/null && fail "the time server outlived the game"
echo "time_service = http://127.0.0.1:9  # the studio's" >"$work/studio.conf"
[ "$("$work/bin/doughfactory-launch" --time-service http://127.0.0.1:9)" = http://127.0.0.1:9 ] ||
  fail "the launcher overrode --time-service"
[ "$("$work/bin/doughfactory-launch" --settings "$work/studio.conf")" = none ] ||
  fail "the launcher overrode the time service of --settings FILE"
[ "$(DOUGHFACTORY_TIME_SERVICE=http://127.0.0.1:9 "$work/bin/doughfactory-launch")" = none ] ||
  fail "the launcher overrode DOUGHFACTORY_TIME_SERVICE"
mkdir -p "$XDG_CONFIG_HOME/doughfactory"
cp "$work/studio.conf" "$XDG_CONFIG_HOME/doughfactory/settings.conf"
[ "$("$work/bin/doughfactory-launch")" = none ] || fail "the launcher overrode settings.conf's time service"
echo "# time_service = http://127.0.0.1:9" >"$XDG_CONFIG_HOME/doughfactory/settings.conf"
[[ "$("$work/bin/doughfactory-launch")" == *listening ]] || fail "a time_service in a comment counted as configured"
# A stop sent to the launcher (a logout, a kill) reaches the game, which saves, and the server goes too.
mkdir -p "$work/standin"
echo "a console line" | STANDIN_UNTIL_STOPPED="$work/standin" "$work/bin/doughfactory-launch" &
launcher=$!
for _ in $(seq 1 600); do
  [ -s "$work/standin/input" ] && break
  sleep 0.05
done
[ "$(cat "$work/standin/input" 2>/dev/null)" = "a console line" ] || fail "the game did not get the launcher's input"
kill -TERM "$launcher"
for _ in $(seq 1 600); do
  [ -f "$work/standin/saved" ] && break
  sleep 0.05
done
if [ ! -f "$work/standin/saved" ]; then
  kill -TERM "$(cat "$work/standin/pid")" || true
  fail "a stop of the launcher did not reach the game"
fi
wait "$launcher" || fail "the launcher ended with $? after the game saved"
port=$(sed 's/.*://' "$work/standin/address")
(exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && fail "the time server outlived the launcher"
echo "installed game under $prefix: all checks passed"
