#!/bin/sh
# Remakes every weapon and impact sound in this folder from synthesised
# noise and tones (SoX). Run it from anywhere after changing a recipe:
#   content/sounds/weapons/make_sounds.sh
# Each clip is 48 kHz, 16-bit mono WAV, as the game's decoder reads it.
set -eu
cd "$(dirname "$0")"
command -v sox >/dev/null || { echo "needs SoX (Debian: apt-get install sox)" >&2; exit 1; }
out() { sox -n -r 48000 -b 16 -c 1 "$@"; }

# shot NAME LENGTH LOWPASS BODY_HZ GAIN: a crack of filtered noise over a falling thump
shot() {
  out "$1.wav" synth "$2" whitenoise synth "$2" sine mix "$4"-"$(awk "BEGIN{print $4/3}")" \
    lowpass "$3" fade q 0.002 "$2" "$(awk "BEGIN{print $2*0.9}")" gain "$5"
}
shot carbine_shot   0.22 5200 160 -2
shot pistol_shot    0.16 6500 220 -3
shot smg_shot       0.12 7000 240 -4
shot shotgun_shot   0.45 3000 90  -1
shot lmg_shot       0.20 4200 130 -2
shot sniper_shot    0.70 3800 70  -1

# Reloads: magazine out, magazine in, slide (three clicks of different pitch)
click() { out "$1" synth 0.03 square "$2" fade q 0.001 0.03 0.025 gain "$3"; }
reload() {
  click /tmp/r1.wav "$2" -12; click /tmp/r2.wav "$3" -10; click /tmp/r3.wav "$4" -8
  sox /tmp/r1.wav -p pad 0.05 0.35 | sox - /tmp/r2.wav -p pad 0 0.30 | sox - /tmp/r3.wav -b 16 "$1.wav"
  rm -f /tmp/r1.wav /tmp/r2.wav /tmp/r3.wav
}
reload carbine_reload 900 1400 2100
reload pistol_reload 1200 1800 2600
reload smg_reload 1000 1600 2400
reload lmg_reload 700 1100 1700
reload sniper_reload 800 1300 1900
# The shotgun loads one shell at a time; the last shell ends with the pump.
click shotgun_shell.wav 1500 -9
click /tmp/p1.wav 600 -8; click /tmp/p2.wav 900 -6
sox /tmp/p1.wav -p pad 0.02 0.12 | sox - /tmp/p2.wav -b 16 shotgun_pump.wav; rm -f /tmp/p1.wav /tmp/p2.wav

# Empty clicks: a dry trigger, higher on small guns
click carbine_empty.wav 3000 -10
click pistol_empty.wav 3600 -10
click smg_empty.wav 3300 -10
click shotgun_empty.wav 2400 -9
click lmg_empty.wav 2200 -9
click sniper_empty.wav 2700 -9

# Draw: a cloth rustle and a latch
draw() {
  out /tmp/d1.wav synth 0.18 pinknoise highpass 1500 fade q 0.05 0.18 0.1 gain -22
  click /tmp/d2.wav "$2" -11
  sox /tmp/d1.wav /tmp/d2.wav -b 16 "$1.wav"; rm -f /tmp/d1.wav /tmp/d2.wav
}
draw carbine_draw 1700
draw pistol_draw 2300
draw smg_draw 2000
draw shotgun_draw 1200
draw lmg_draw 1000
draw sniper_draw 1500
draw knife_draw 4200

# Knife swing: a quick swish of band-passed noise
out knife_swing.wav synth 0.22 whitenoise bandpass 2500 1200 fade q 0.08 0.22 0.12 gain -8

# Impacts: flesh a wet thud, metal a ringing ping, wood a hollow knock, ground a dull puff
out impact_flesh.wav synth 0.18 brownnoise lowpass 600 fade q 0.002 0.18 0.15 gain -2
out impact_metal.wav synth 0.35 sine 2900 synth 0.35 sine mix 4350 fade q 0.001 0.35 0.33 gain -10
out impact_wood.wav synth 0.12 pinknoise synth 0.12 sine mix 420-300 lowpass 1800 fade q 0.001 0.12 0.1 gain -6
out impact_ground.wav synth 0.20 pinknoise lowpass 1200 fade q 0.003 0.2 0.17 gain -6
