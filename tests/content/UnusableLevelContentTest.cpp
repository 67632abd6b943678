// The shipped levels, mission objects and weapons with one designer value
// spoilt, loaded by the game's own loader: a level its rule can never let the
// player win, and a number that would hang a shot or a wait, are refused at
// load naming the file, the object and the field. The shipped content itself
// passes the same checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Template.h"
#include "tests/profile/ProfileFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The object at `path` ("Levels/Level1") among a file's objects.
json& ObjectAt(json& file, const std::string& path) {
  // Goes down one name at a time. For "Levels/Level1" the first pass takes characters 0 to 5,
  // "Levels", and the second starts at 7 and takes "Level1"; `from` is then 14, past the length of
  // 13, and the loop ends. The result refers into `file`, so a change to it changes the file's
  // tree.
  json* objects = &file["objects"];
  json* found = nullptr;
  for (size_t from = 0; from <= path.size();) {
    // On the last name there is no slash, and npos is cut down to the length of the path.
    const size_t slash = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, slash - from);
    found = nullptr;
    if (objects)
      for (json& o : *objects)
        if (o.value("name", "") == name) found = &o;
    // A wrong path in a case throws, so the test fails instead of loading content that was never
    // spoilt.
    if (!found) throw std::runtime_error("no object " + path);
    // Asks first, because [] on a json object that can be changed would add an empty "children" to
    // it.
    objects = found->contains("children") ? &(*found)["children"] : nullptr;
    from = slash + 1;
  }
  return *found;
}

// The component of `type` on the object at `path`.
json& ComponentAt(json& file, const std::string& path, const std::string& type) {
  // Takes the first component of the type; an object with several of them cannot have the later
  // ones reached this way.
  for (json& c : ObjectAt(file, path)["components"])
    if (c.value("type", "") == type) return c;
  throw std::runtime_error("no " + type + " on " + path);
}

struct SpoiltContent {
  const char* name;
  const char* file;  // under content/; a scene is loaded as the game loads it, a template as a template
  // Edits the parsed tree in place, so a case can remove things as well as set them.
  std::function<void(json& file)> spoil;
  const char* message;
};
void PrintTo(const SpoiltContent& c, std::ostream* os) { *os << c.name; }

// Sets `field` of the component `type` on the object at `path` to `value`.
std::function<void(json&)> Set(const std::string& path, const std::string& type, const std::string& field,
                               json value) {
  // Captures by value because the call comes later, when the test runs. The field is added if the
  // file leaves it out, so a case can spoil a value that was at its default.
  return [=](json& file) { ComponentAt(file, path, type)[field] = value; };
}

// Holds a scratch copy of the content and plays the game's part in loading from it. Spoil a file
// first and then call Load, which starts a new session, so nothing cached from an earlier load can
// hide the change.
class ContentCopy {
 public:
  ContentCopy() {
    fs::copy(STRIKELINE_CONTENT_DIR, dir() / "content", fs::copy_options::recursive);
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
  }
  ~ContentCopy() {
    // Ends the session before echo is turned back on, so what it logs while closing stays quiet.
    session_.reset();
    engine::Log::SetEcho(true);
  }
  void Spoil(const std::string& file, const std::function<void(json&)>& spoil) {
    const fs::path path = dir() / "content" / file;
    // Parsing and writing back keeps the values but not the layout of the file, which does not
    // matter to the loader.
    json parsed = json::parse(std::ifstream(path));
    spoil(parsed);
    std::ofstream(path) << parsed.dump();
  }
  GameSession& Session() {
    GameOptions options;
    options.profilePath = (dir() / "profile.db").string();
    options.contentDir = (dir() / "content").string();
    options.seconds = 0;
    options.seed = 1;
    // Has to be a step of its own: in a plain assignment the new session would be built while the
    // old one still existed.
    session_.reset();  // its lock on the profile goes with it
    session_ = std::make_unique<GameSession>(options);
    // The spoilt file must not stop the start; the refusal is expected from the load that follows.
    EXPECT_TRUE(session_->Start());
    return *session_;
  }
  // The errors of loading `file` as the game does; empty when it loads.
  std::string Load(const std::string& file) {
    GameSession& session = Session();
    // Drops what the start logged, so the text returned for a scene comes from this load.
    engine::Log::ClearTail();
    if (file.starts_with("scenes/")) {
      // "scenes/StoryOne_Levels.json" becomes "StoryOne_Levels", the form used in the build list.
      const std::string scene = fs::path(file).stem().string();
      const auto& scenes = session.engine().sceneLoader().BuildList();
      const auto at = std::find(scenes.begin(), scenes.end(), scene);
      // Returned as an error text, so a scene file that is not in the build list fails the check
      // on shipped content.
      if (at == scenes.end()) return "no scene " + scene + " in the build list";
      // Scenes are loaded by their position in the list, and their errors go to the log.
      // Templates, below, collect theirs in the context.
      if (session.engine().sceneLoader().LoadNow(static_cast<int>(at - scenes.begin()))) return {};
      std::string logged;
      for (const std::string& line : engine::Log::Tail()) logged += line + "\n";
      return logged;
    }
    engine::LoadContext ctx(file, &session.engine().assets());
    // Needs both a template and a context without errors, so a template returned along with
    // complaints does not count as loaded.
    if (session.engine().assets().Load<engine::Template>(file, ctx) && ctx.Ok()) return {};
    std::string errors;
    for (const std::string& line : ctx.Errors()) errors += line + "\n";
    return errors;
  }
  const fs::path& dir() const { return dir_.path(); }

 private:
  // Declared before the session, so it is destroyed after it and the folder is still there while
  // the session closes.
  profiletest::ScratchDir dir_;
  std::unique_ptr<GameSession> session_;
};

class SpoiltContentTest : public ::testing::TestWithParam<SpoiltContent> {
 protected:
  // Made anew for each case, so no change reaches another case.
  ContentCopy content_;
};

// Looks only for the expected text. The loader may report other errors as well, and an empty
// result, meaning the file loaded, fails.
TEST_P(SpoiltContentTest, IsRefusedAtLoadNamingFileObjectAndField) {
  content_.Spoil(GetParam().file, GetParam().spoil);
  const std::string errors = content_.Load(GetParam().file);
  EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
}

constexpr const char* kStoryOne = "scenes/StoryOne_Levels.json";
constexpr const char* kShotgun = "templates/weapons/Breacher.json";
constexpr const char* kRifle = "templates/weapons/Carbine.json";
constexpr const char* kMine = "templates/play/missions/Mine.json";
constexpr const char* kBomb = "templates/play/missions/Bomb.json";

// maxEnemies is spoilt in two ways that meet different checks: 129 is outside the range 0 to 128,
// while 0 is inside it and is refused because a survival level needs enemies.
INSTANTIATE_TEST_SUITE_P(
    Levels, SpoiltContentTest,
    ::testing::Values(
        SpoiltContent{
            "KillAllWithNoEnemies", kStoryOne,
            [](json& f) {
              // Takes away the children and the playerInsPos field but leaves the rule for winning
              // as shipped, so the message blames killingType: a level won by killing has nobody
              // to kill.
              json& level = ObjectAt(f, "Levels/Level1");
              level["children"] = json::array();
              ComponentAt(f, "Levels/Level1", "LevelManager").erase("playerInsPos");
            },
            "scenes/StoryOne_Levels.json: object 'Levels/Level1': EnemyManager.killingType: the level is "
            "won by killing its enemies, and it has none"},
        SpoiltContent{"HostageWithNoKey", kStoryOne,
                      [](json& f) { ComponentAt(f, "Levels/Level4", "EnemyManager").erase("key"); },
                      "object 'Levels/Level4': EnemyManager.key: a hostage level needs the key"},
        SpoiltContent{
            "SurvivalKeepingNoEnemy", kStoryOne, Set("Levels/Level11", "EnemyManager", "maxEnemies", 0),
            "object 'Levels/Level11': EnemyManager.maxEnemies: a survival level keeps no enemy alive"},
        SpoiltContent{"SurvivalBeyondTheCrowd", kStoryOne,
                      Set("Levels/Level11", "EnemyManager", "maxEnemies", 129),
                      "object 'Levels/Level11': EnemyManager.maxEnemies: must be from 0 to 128"},
        SpoiltContent{"VictoryWaitOfAnAge", kStoryOne,
                      Set("Levels/Level1", "EnemyManager", "waitTimeForVictory", 1e30),
                      "object 'Levels/Level1': EnemyManager.waitTimeForVictory: must be from 0 to 60"},
        SpoiltContent{"NegativeTimeLimit", kStoryOne, Set("Levels/Level3", "LevelManager", "seconds", -5),
                      "object 'Levels/Level3': LevelManager.seconds: must be from 0 to 60"},
        SpoiltContent{"EndlessTimeLimit", kStoryOne, Set("Levels/Level3", "LevelManager", "minutes", 1e30),
                      "object 'Levels/Level3': LevelManager.minutes: must be from 0 to 600"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first case changes one component and is reported on another: the collider's radius is set,
// but the error names the MineExplosion field that relies on it.
INSTANTIATE_TEST_SUITE_P(
    MissionObjects, SpoiltContentTest,
    ::testing::Values(
        SpoiltContent{
            "MineTriggerOfNoSize", kMine,
            [](json& f) {
              // Sets the radius on each sphere collider of the object, so no second one can still
              // serve as the trigger.
              for (json& c : ObjectAt(f, "Mine/Radius")["components"])
                if (c["type"] == "SphereCollider") c["radius"] = 0;
            },
            "templates/play/missions/Mine.json: object 'Mine/Radius': MineExplosion.isRadiusCollider: "
            "the mine's trigger needs a sphere collider of a radius above 0"},
        SpoiltContent{"InstantDefusal", kBomb, Set("Bomb", "MineExplosion", "diffuseTime", 0),
                      "object 'Bomb': MineExplosion.diffuseTime: must be from 0.01 to 600"}),
    [](const auto& info) { return std::string(info.param.name); });

// Most values lie just outside or far beyond a range stated in the message: projectileCount is
// tried on both sides of 1 to 64, and zoomFOV at 180, one past 179. A fireRate of 0 falls under
// the minimum of 0.01, which keeps some time between shots.
INSTANTIATE_TEST_SUITE_P(
    Weapons, SpoiltContentTest,
    ::testing::Values(
        SpoiltContent{"TwoBillionPellets", kShotgun,
                      Set("Breacher", "WeaponBehavior", "projectileCount", 2000000000),
                      "WeaponBehavior.projectileCount: must be from 1 to 64"},
        SpoiltContent{"NoPellets", kShotgun, Set("Breacher", "WeaponBehavior", "projectileCount", 0),
                      "WeaponBehavior.projectileCount: must be from 1 to 64"},
        SpoiltContent{"NoTimeBetweenShots", kRifle, Set("Carbine", "WeaponBehavior", "fireRate", 0),
                      "WeaponBehavior.fireRate: must be from 0.01 to 60"},
        SpoiltContent{"NegativeMagazine", kRifle, Set("Carbine", "WeaponBehavior", "bulletsPerClip", -1),
                      "WeaponBehavior.bulletsPerClip: must be from 0 to 100000"},
        SpoiltContent{"NegativeReserve", kRifle, Set("Carbine", "WeaponBehavior", "ammo", -30),
                      "WeaponBehavior.ammo: must be from 0 to 100000"},
        SpoiltContent{"NoRange", kRifle, Set("Carbine", "WeaponBehavior", "range", 0),
                      "WeaponBehavior.range: must be from 0.01 to 10000"},
        SpoiltContent{"NegativeReload", kRifle, Set("Carbine", "WeaponBehavior", "reloadTime", -1),
                      "WeaponBehavior.reloadTime: must be from 0 to 60"},
        SpoiltContent{"SpreadBeyondAQuarterTurn", kRifle, Set("Carbine", "WeaponBehavior", "shotSpread", 5),
                      "WeaponBehavior.shotSpread: must be from 0 to 1"},
        SpoiltContent{"ZoomWiderThanAHalfTurn", kRifle, Set("Carbine", "WeaponBehavior", "zoomFOV", 180),
                      "WeaponBehavior.zoomFOV: must be from 1 to 179"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every scene of the build list and every template the game ships loads
// through the same checks without a word.
TEST(ShippedContentTest, PassesEveryCheckItsLoaderMakes) {
  // One unspoilt copy serves all files. Load still starts a new session for each, so they are
  // judged separately.
  ContentCopy content;
  for (const auto& entry : fs::recursive_directory_iterator(content.dir() / "content")) {
    if (entry.path().extension() != ".json") continue;
    // Made relative to the content folder, because Load tells scenes from templates by how the
    // path begins.
    const std::string file = fs::relative(entry.path(), content.dir() / "content").string();
    // Load treats whatever is not a scene as a template, so data records and the build list must
    // be left out here.
    if (!file.starts_with("scenes/") && !file.starts_with("templates/")) continue;
    // Goes on after a failure, so one run names all the files that are refused.
    EXPECT_EQ(content.Load(file), "") << file;
  }
}

}  // namespace
