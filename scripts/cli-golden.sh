#!/usr/bin/env bash
# Records what zelta-cli writes for a set of sample tournaments: every system started and partly
# played, then every dump and every view of each file in text, HTML and JSON. Run it before and
# after a change that must not alter any output and compare the two folders:
#
#   scripts/cli-golden.sh build/test/src/cli/zelta-cli /tmp/before
#   ... change, rebuild ...
#   scripts/cli-golden.sh build/test/src/cli/zelta-cli /tmp/after
#   diff -r /tmp/before /tmp/after
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 ZELTA-CLI OUTDIR" >&2
  exit 2
fi
cli=$(realpath "$1")
out=$(realpath -m "$2")
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf '[PARAMETER]\nZELTA=BADMINTON\nDRAWCOURTS=1\n' >golden.ini
common=(--ini golden.ini --seed 7 --now 1765000000)

# Runs zelta-cli with the common options and appends the call, its exit code and both streams
# to the log of the current sample.
log=""
run() {
  local code=0
  "$cli" "$@" "${common[@]}" >o.txt 2>e.txt || code=$?
  {
    printf '$ zelta-cli %s\n' "$*"
    printf 'exit %d\n--- stdout\n' "$code"
    cat o.txt
    printf '\n--- stderr\n'
    cat e.txt
    printf '\n'
  } >>"$log"
}

# The sample: two clubs, ten players, the discipline "Herren" with `settings` and eight entries
# (two of them seeded), a doubles discipline left boarding.
sample_json() {
  local settings=$1
  cat <<JSON
{"name": "Golden Cup", "clubs": [{"name": "TV Nord", "city": "Kiel"}, {"name": "SC Süd"}],
 "players": [
  {"name": "Anna", "club": 30001, "sex": 1}, {"name": "Bert", "club": 30002},
  {"name": "Carl", "club": 30001}, {"name": "Dora", "club": 30002, "sex": 1},
  {"name": "Emil", "club": 30001}, {"name": "Fritz", "club": 30002},
  {"name": "Gustav", "club": 30001}, {"name": "Hans", "club": 30002},
  {"name": "Ida", "club": 30001, "sex": 1}, {"name": "Jörg", "club": null}],
 "disciplines": [
  {"name": "Herren", "playersPerEntry": 1, "sexRule": 3, "setsToWin": 2, "pointsPerSet": 21,
   "entryFee": 7.5, "firstCourt": 1, "lastCourt": 6, $settings,
   "entries": [{"players": [30001], "seed": 1}, {"players": [30002], "seed": 2},
     {"players": [30003]}, {"players": [30004]}, {"players": [30005]}, {"players": [30006]},
     {"players": [30007]}, {"players": [30008]}]},
  {"name": "Mixed", "playersPerEntry": 2, "sexRule": 2,
   "entries": [{"players": [30003, 30009]}, {"players": [30005, 30001]}]}]}
JSON
}

views() {
  local f=$1 fmt
  for fmt in text html json; do
    for kind in entries matches discipline ranking; do
      run view "$f" --view "$kind" --discipline Herren --format "$fmt"
    done
    for kind in options matches fees-disciplines fees-players courts; do
      run view "$f" --view "$kind" --format "$fmt"
    done
    run view "$f" --view club --club "TV Nord" --format "$fmt"
    run view "$f" --view players --club "TV Nord" --format "$fmt"
    for i in 0 1 2 3; do
      for kind in tree group pool round; do
        run view "$f" --view "$kind" --discipline Herren --index "$i" --format "$fmt"
      done
    done
    run view "$f" --view seed-table --index 8 --format "$fmt"
  done
}

# Plays two passes over the first rounds: courts for the ready matches, then sets.
play() {
  local f=$1 pass r m
  for pass in 1 2; do
    for r in 0 1 2; do
      for m in 0 1 2 3; do
        run do "$f" court Herren "$r" "$m" $((m + 1))
        run do "$f" set-result Herren "$r" "$m" 1 21:15
        run do "$f" set-result Herren "$r" "$m" 2 "$((10 + m)):21"
        run do "$f" set-result Herren "$r" "$m" 3 21:19
      done
    done
  done
  run do "$f" correct Herren 0 0 21:5 21:6
}

sample() {
  local name=$1 settings=$2
  log="$out/$name.log"
  : >"$log"
  sample_json "$settings" >"$name.json"
  run build "$name.json" -o "$name.zlt"
  run dump "$name.zlt"
  views "$name.zlt"
  run do "$name.zlt" start Herren --answer yes --answer yes
  run dump "$name.zlt"
  play "$name.zlt"
  run dump "$name.zlt"
  views "$name.zlt"
  run dump "$name.zlt" --lang de
  run view "$name.zlt" --view matches --discipline Herren --format text --lang de
  run view "$name.zlt" --view ranking --discipline Herren --format text --lang de
  cp "$name.zlt" "$out/$name.zlt"
}

sample round-robin '"system": 0, "groupsOrRounds": 2'
sample single-ko '"system": 1, "koMode": 0'
sample double-ko '"system": 1, "koMode": 1'
sample complete-ko '"system": 1, "koMode": 2'
sample swiss '"system": 2, "groupsOrRounds": 4'
sample poule '"system": 3, "groupsOrRounds": 2'
sample round-system '"system": 4, "groupsOrRounds": 3'
sample mele '"system": 6, "groupsOrRounds": 2'
echo "recorded in $out" >&2
