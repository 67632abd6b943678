// The shipped sounds as a player tells them apart: each gun's shot and reload
// are its own (length and colour), a reload lasts as long as the gun takes to
// reload, no file reaches full scale, and the music and ambience loops join
// without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/play/MixMeasures.h"

namespace {

namespace fs = std::filesystem;
const fs::path kContent = STRIKELINE_CONTENT_DIR;

struct GunSounds {
  std::string gun;
  float reloadTime = 0;
  engine::AudioClip shot, reload;
};

engine::AudioClip Load(const std::string& contentPath) {
  engine::AudioClip::LoadResult loaded = engine::AudioClip::LoadWav((kContent / contentPath).string());
  EXPECT_TRUE(loaded.Ok()) << loaded.error;
  return loaded.Ok() ? std::move(*loaded.clip) : engine::AudioClip::Silence(contentPath, 0);
}

// The guns a player buys, with the clips and reload time their templates give.
std::vector<GunSounds> Guns() {
  std::vector<GunSounds> guns;
  for (const char* gun : {"Pistol", "Carbine", "StrikerSMG", "Breacher", "HammerLMG", "Longshot"}) {
    std::ifstream file(kContent / "templates/weapons" / (std::string(gun) + ".json"));
    const nlohmann::json root = nlohmann::json::parse(file);
    for (const auto& component : root["objects"][0]["components"]) {
      if (component["type"] != "WeaponBehavior") continue;
      guns.push_back({gun, component["reloadTime"].get<float>(), Load(component["fireSnd"]),
                      Load(component["reloadSnd"])});
    }
  }
  return guns;
}

float Colour(const engine::AudioClip& clip) {
  return mixmeasures::MeanFrequency(clip.Samples(), clip.Frequency());
}

}  // namespace

TEST(SoundContentTest, EachGunsShotAndReloadAreItsOwnInLengthAndColour) {
  const std::vector<GunSounds> guns = Guns();
  ASSERT_EQ(guns.size(), 6u);
  for (const GunSounds& g : guns) {
    std::printf("  %-10s shot %.2f s %5.0f Hz, reload %.2f s (reload time %.2f s) %5.0f Hz\n", g.gun.c_str(),
                g.shot.Length(), Colour(g.shot), g.reload.Length(), g.reloadTime, Colour(g.reload));
    EXPECT_NEAR(g.reload.Length(), g.reloadTime, 0.05 * g.reloadTime) << g.gun << "'s reload sound";
  }
  for (size_t a = 0; a < guns.size(); ++a) {
    for (size_t b = a + 1; b < guns.size(); ++b) {
      SCOPED_TRACE(guns[a].gun + " and " + guns[b].gun);
      EXPECT_GT(std::fabs(guns[a].shot.Length() - guns[b].shot.Length()), 0.02) << "shots as long";
      EXPECT_GT(std::fabs(guns[a].reload.Length() - guns[b].reload.Length()), 0.02) << "reloads as long";
      const float shotA = Colour(guns[a].shot), shotB = Colour(guns[b].shot);
      EXPECT_GT(std::fabs(shotA - shotB), 0.03f * std::max(shotA, shotB)) << "shots of one colour";
      const float reloadA = Colour(guns[a].reload), reloadB = Colour(guns[b].reload);
      EXPECT_GT(std::fabs(reloadA - reloadB), 0.03f * std::max(reloadA, reloadB)) << "reloads of one colour";
    }
  }
}

TEST(SoundContentTest, NoSoundReachesFullScaleAndEveryLoopJoinsWithoutAClick) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "sounds")) {
    if (entry.path().extension() != ".wav") continue;
    ++files;
    const std::string path = fs::relative(entry.path(), kContent).string();
    SCOPED_TRACE(path);
    const engine::AudioClip clip = Load(path);
    EXPECT_LT(mixmeasures::Peak(clip.Samples()), 0.9f) << "above -1 dBFS";
    const std::string folder = entry.path().parent_path().filename().string();
    if (folder != "music" && folder != "ambience") continue;
    // The step from the last sample to the first is one more step of the
    // sound: no bigger than nearly every step inside it.
    const std::vector<float>& s = clip.Samples();
    ASSERT_GT(s.size(), 2u);
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                     steps.end());
    EXPECT_LE(std::fabs(s.front() - s.back()), steps[steps.size() * 999 / 1000])
        << "a click at the loop's seam";
  }
  EXPECT_GT(files, 0) << "no sounds found";
}
