#!/bin/sh
# Frame rate in the window in one campaign-1 level: the level started from
# its objective screen (its cut scene skipped where it may be) with a player
# who cannot die, played for 15 s on two cores under Xvfb with software
# OpenGL. Prints the game's mean frame times over the run (update, drawing,
# showing) and the frame rate they make. CORES picks the two cores (0,1
# unless set); run two builds at once on two core pairs, swapped between
# rounds, to set them side by side on a shared machine.
#   [CORES=2,3] bench/level_fps.sh BUILD_DIR LEVEL
set -e
build=$(cd "$1" && pwd)
level=$2
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
skip=""
if [ "$level" = 9 ] || [ "$level" = 12 ]; then
  skip="wait-until active GameUI/ObjectiveScreen/Skip within 10
click Skip"
fi
cat > "$out/level.script" <<SCRIPT
wait-until scene Menus within 10
pref-set CurrentLevelOfStoryOne int $level
pref-set LevelsOfStory_One int 12
load-scene StoryOne_Levels
wait 1
$skip
wait-until active GameUI/ObjectiveScreen/Play within 60
click Play
invulnerable on
wait 15
SCRIPT
cd "$out"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy taskset -c "${CORES:-0,1}" xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/app/strikeline" --window --script level.script --content "$here/content" --profile "$out/profile.db" \
  --seed 1 2>&1 | grep -E "frame time over|expected" | sed 's/.*frame time/frame time/' |
  awk -v n="$level" '/frame time/ { print; u=$7; d=$10; s=$13; printf "level %s: %.1f fps\n", n, 1000/(u+d+s) } !/frame time/'
