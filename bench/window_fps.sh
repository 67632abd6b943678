#!/bin/sh
# Frame rate in the window with N fighting soldiers in view of the arena's
# player: a copy of the content with N soldiers ahead of the hide wall and a
# player who cannot die, played for 20 s on two cores under Xvfb with
# software OpenGL. Prints the game's mean frame times over the run (update,
# drawing, showing) and the frame rate they make. CORES picks the two cores
# (0,1 unless set): on a shared machine some cores serve more of the host's
# interrupts than others, and runs on different ones differ by a third.
#   [CORES=2,3] bench/window_fps.sh BUILD_DIR SOLDIERS [OUT_DIR]
set -e
build=$1
soldiers=$2
out=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
rm -rf "$out/content"
cp -r "$here/content" "$out/content"
python3 - "$out/content" "$soldiers" <<'PY'
import json, sys
root, count = sys.argv[1], int(sys.argv[2])
scene_path = root + "/scenes/Arena.json"
scene = json.load(open(scene_path))
columns = 13 if count > 12 else 4
for o in scene["objects"]:
    if o.get("name") == "Enemies":
        o["children"] = [{"name": "Soldier %d" % i, "template": "templates/EnemySoldier.json",
                          "position": [-12 + 24 * (i % columns) / max(columns - 1, 1), 0, 6 + 3 * (i // columns)],
                          "rotation": [0, 180, 0]} for i in range(count)]
json.dump(scene, open(scene_path, "w"))
player_path = root + "/templates/ArenaPlayer.json"
player = open(player_path).read().replace('"type": "PlayerController",', '"type": "PlayerController", "invulnerable": true,', 1)
open(player_path, "w").write(player)
PY
cat > "$out/fight.script" <<'SCRIPT'
wait-until scene Menus within 10
load-scene Arena
teleport Markers/Behind Hide Wall
enable NpcBrain
enable NpcHealth
enable NpcAttack
wait 1
screenshot fight.png
wait 20
SCRIPT
cd "$out"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy taskset -c "${CORES:-0,1}" xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/app/strikeline" --window --script fight.script --content "$out/content" --profile "$out/profile.db" \
  --seed 1 2>&1 | grep "frame time over" | sed 's/.*frame time/frame time/' |
  awk -v n="$soldiers" '{ print; u=$7; d=$10; s=$13; printf "%s soldiers: %.1f fps\n", n, 1000/(u+d+s) }'
