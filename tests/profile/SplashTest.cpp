/*
 * Drives the start-up scene through its first-run step, loading screen and consent choice, first
 * on an in-memory profile and then on a profile file. Loading scene 0 makes Splash look at
 * "FirstRun2" and either write the defaults or leave the profile alone, so tests prepare the
 * profile before StartUp and read it afterwards. The delayed scene load is reached by running
 * frames at 60 to the second. The file fixtures swap the installed store for one in a scratch
 * folder, where copies, failed writes and reopening can be checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "game/play/InfoDialoge.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/profile/Splash.h"
#include "tests/profile/ProfileFiles.h"
#include "tests/profile/ProfileFixture.h"

using namespace engine;
using P = PlayerPrefsManager;

namespace {

class SplashTest : public profiletest::ProfileFixture {
 protected:
  // The scene numbers passed to LoadNow below are positions in this list. EXPECT is used because
  // gtest's ASSERT macros cannot be used in a constructor, nor in a function that returns a value,
  // such as StartUp.
  SplashTest() { EXPECT_TRUE(engine_.sceneLoader().LoadBuildList("startup_build.json")); }
  // The first-run step is finished when LoadNow returns, so the profile can be read at once,
  // without running a frame.
  Splash* StartUp() {
    EXPECT_TRUE(engine_.sceneLoader().LoadNow(0));
    return GameObject::FindObjectOfType<Splash>();
  }
  std::string ActiveName() { return engine_.ActiveScene().name(); }
};

TEST_F(SplashTest, FreshProfileGetsTheFirstRunDefaults) {
  P::SetCash(999);  // not a profile yet: "FirstRun2" reads 0, so everything is rewritten
  StartUp();
  EXPECT_EQ(P::GetFirstRun(), 3);
  // The 999 is gone and not added to; since SetCash accumulates, 1099 here would mean the old
  // balance was not wiped first.
  EXPECT_EQ(P::GetCash(), 100);
  EXPECT_EQ(P::GetLevelsOfStory_One(), 1);
  EXPECT_EQ(P::GetMap(), 1);
  EXPECT_EQ(P::GetUnlockGun(0), 3);
  EXPECT_EQ(P::GetUnlockGun(1), 3);
  EXPECT_EQ(P::GetUnlockGun(2), 0);
  EXPECT_EQ(P::GetUnlockCharacter(0), 3);
  EXPECT_EQ(P::GetPlayerName(), "Soldier");
  EXPECT_FLOAT_EQ(P::GetSensitivity(), 1.2f);
  EXPECT_EQ(P::GetFAR(), 150);
  EXPECT_EQ(P::GetEnergy(), 10);
  EXPECT_EQ(P::GetNext(), 0);
  // Checked by key because GetGDPRValue reads 0 both when nothing is stored and after the choice
  // of relevant ads.
  EXPECT_FALSE(PlayerPrefs::HasKey("GDPRValue"));
  EXPECT_EQ(engine_.platform().sleepTimeout, PlatformState::kNeverSleep);
  EXPECT_EQ(engine_.platform().qualityLevel, 0);
  EXPECT_FALSE(engine_.platform().lastQualityChangeExpensive);
}

TEST_F(SplashTest, AnExistingProfileIsLeftAloneExceptNext) {
  P::SetFirstRun(7);  // any non-zero marker counts as an existing profile
  P::SetCash(555);
  P::SetNext(3);
  StartUp();
  EXPECT_EQ(P::GetCash(), 555);
  // Next goes back to 0 at each start, even when the rest of the profile is kept.
  EXPECT_EQ(P::GetNext(), 0);
  EXPECT_EQ(P::GetFirstRun(), 7);
  // A name would have been written along with the other defaults, so its absence shows that none
  // were.
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
}

TEST_F(SplashTest, DeleteAllWhenStartMakesEveryStartAFirstRun) {
  Splash::WriteFirstRunDefaults(100);
  // Leaves 40 in a profile already marked as set up; only a wipe followed by a new first run can
  // bring back 100.
  P::DeductCash(60);
  GameObject* o = GameObject::Create("Splash");
  // Kept inactive until the flag is set, because activation is what starts Splash; the flag would
  // come too late on an active object.
  o->SetActive(false);
  o->AddComponent<Splash>()->deleteAllWhenStart = true;
  o->SetActive(true);
  EXPECT_EQ(P::GetCash(), 100);
}

TEST_F(SplashTest, TheNextSceneLoadsAfterTheStartDelay) {
  Splash* splash = StartUp();
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(GameObject::Find("Consent"));
  EXPECT_TRUE(GameObject::Find("Loading"));
  EXPECT_TRUE(GameObject::Find("Crate"));  // the service template was instantiated
  // 179 frames end just short of 3 s, and the two after them reach 181 / 60 = 3.02 s, so the load
  // has to begin in between.
  Run(179);                                // 2.98 s
  EXPECT_EQ(splash->ao, nullptr);
  Run(2);
  ASSERT_NE(splash->ao, nullptr);
  Run(10);
  EXPECT_EQ(ActiveName(), "Second");
  EXPECT_TRUE(Log::Contains("scene loaded: Second"));
}

TEST_F(SplashTest, ZeroDelayStartsLoadingOnTheNextFrame) {
  GameObject* o = GameObject::Create("Splash");
  o->SetActive(false);
  Splash* splash = o->AddComponent<Splash>();
  splash->startDelay = 0;
  o->SetActive(true);
  // Even with no delay, the load is not begun during activation itself.
  EXPECT_EQ(splash->ao, nullptr);
  Run(1);
  EXPECT_NE(splash->ao, nullptr);
}

// Reads the loading screen after each frame's routines, from an object that
// outlives the scene switch.
class LoadingWatcher : public Component {
 public:
  // Tested before each use, since Splash goes away with its scene while the watcher lives on.
  Ref<Splash> splash;
  std::vector<std::string> labels;
  std::vector<float> fills, progress;

 protected:
  void LateUpdate() override {
    // Nothing is recorded before the load begins or after the screen is gone, so the first and
    // last entries are the first and last states shown during the load.
    if (!splash || !splash->ao || !splash->loadingText) return;
    labels.push_back(splash->loadingText->text());
    fills.push_back(splash->loadingRadial->fillAmount());
    progress.push_back(splash->ao->progress);
  }
};

TEST_F(SplashTest, TheLabelNeverPassesOneHundredAndIsFullAtNinetyPercent) {
  Splash* splash = StartUp();
  GameObject* o = GameObject::Create("Watcher");
  GameObject::DontDestroyOnLoad(o);
  auto* w = o->AddComponent<LoadingWatcher>();
  w->splash = splash;
  // 180 frames pass in the start delay; the remaining 20 leave room for the load and the scene
  // switch.
  Run(200);
  EXPECT_EQ(ActiveName(), "Second");
  ASSERT_GE(w->labels.size(), 3u);
  EXPECT_EQ(w->labels.front(), "0 %");
  for (size_t i = 0; i < w->labels.size(); ++i) {
    // std::stoi reads the leading digits and stops at the space, so "45 %" gives 45.
    EXPECT_LE(std::stoi(w->labels[i]), 100) << w->labels[i];
    EXPECT_EQ(w->labels[i].substr(w->labels[i].size() - 2), " %");
  }
  // The routine's last look at the load saw 0.9: full radial, 100 %.
  EXPECT_EQ(w->labels.back(), "100 %");
  EXPECT_EQ(w->fills.back(), 1.0f);
}

TEST_F(SplashTest, ClosingTheDialogInTheStartUpSceneRunsTheConsentStep) {
  Splash* splash = StartUp();
  auto* dialog = GameObject::FindObjectOfType<InfoDialoge>();
  ASSERT_NE(dialog, nullptr);
  // Opened by hand so that its closing below can be put down to HideDialoges, which has to reach
  // from the dialog into Splash.
  splash->gdprPanel->SetActive(true);
  dialog->ShowInformation("Hello");
  dialog->HideDialoges();
  EXPECT_FALSE(splash->gdprPanel->activeSelf());
  EXPECT_TRUE(splash->IsRoutineRunning("Method"));
}

TEST_F(SplashTest, ConsentChoicesAreStored) {
  Splash* splash = StartUp();
  splash->SeeLessReleventAds();
  EXPECT_EQ(P::GetGDPRValue(), 1);
  // This flag tells a stored choice of 0 from no choice at all.
  EXPECT_EQ(P::GetIsGDPRSet(), 3);
  splash->SeeReleventAds();
  EXPECT_EQ(P::GetGDPRValue(), 0);
}

// The start-up scene on a profile file, as a player's device has it.
class SplashFileTest : public SplashTest {
 protected:
  SplashFileTest() { Reopen(); }
  void Reopen() {
    // The facade must let go of the old store first, because assigning to file_ destroys it.
    PlayerPrefs::Install(nullptr);
    file_ = PreferenceStore::Open((dir_ / "profile.db").string());
    PlayerPrefs::Install(file_.get());
  }
  std::vector<std::string> Copies() const {
    std::vector<std::string> copies;
    for (const auto& name : dir_.Names())
      if (name.starts_with("profile.db.before-reset-")) copies.push_back(name);
    return copies;
  }

  // Declared before file_, so the store is closed before the folder is removed.
  profiletest::ScratchDir dir_;
  std::unique_ptr<PreferenceStore> file_;
};

// Profiles the first-run step must treat as fresh because "FirstRun2" does not
// read as a set integer; those with keys are copied before the wipe.
struct OldProfile {
  const char* name;
  // Called by the test once the fixture has installed the file store; building the table writes
  // nothing.
  std::function<void()> write;
  bool copied;
};

// "3" as text and 3.0 as a float look like a set flag but read as integer 0, so both count as a
// fresh profile. The cash beside them is what the copy must save.
const OldProfile kOldProfiles[] = {
    {"Empty", [] {}, false},
    {"FlagMissing", [] { P::SetCash(900); }, true},
    {"FlagStoredAsString",
     [] {
       PlayerPrefs::SetString(P::FirstRunPref, "3");
       P::SetCash(900);
     },
     true},
    {"FlagStoredAsFloat",
     [] {
       PlayerPrefs::SetFloat(P::FirstRunPref, 3.0f);
       P::SetCash(900);
     },
     true},
};

class SplashOldProfileTest : public SplashFileTest, public ::testing::WithParamInterface<OldProfile> {};

TEST_P(SplashOldProfileTest, AProfileWithKeysIsCopiedBeforeTheFirstRunWipesIt) {
  GetParam().write();
  // Taken before start-up, which rewrites the store; the copy has to match this and not the new
  // defaults.
  const auto before = file_->Entries();
  StartUp();
  EXPECT_EQ(P::GetFirstRun(), 3);
  EXPECT_EQ(P::GetCash(), 100);
  const auto copies = Copies();
  ASSERT_EQ(copies.size(), GetParam().copied ? 1u : 0u);
  if (!GetParam().copied) return;
  std::string why;
  auto copy = PreferenceStore::OpenReadOnly((dir_ / copies[0]).string(), why);
  ASSERT_NE(copy, nullptr) << why;
  EXPECT_EQ(copy->Entries(), before);
  EXPECT_TRUE(Log::Contains(copies[0])) << "the copy is named in the log";
}

INSTANTIATE_TEST_SUITE_P(Profiles, SplashOldProfileTest, ::testing::ValuesIn(kOldProfiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashFileTest, WithoutRoomForTheCopyTheOldProfileStays) {
  P::SetCash(900);
  {
    // With a limit of 0 bytes no file can grow, so the copy fails and the wipe must not follow.
    // The limit ends with this block, before the profile is reopened.
    profiletest::FileSizeLimit diskFull(0);
    StartUp();
  }
  // Reads back what is really on disk, whatever the old store still held in memory.
  Reopen();
  EXPECT_EQ(P::GetCash(), 900);
  EXPECT_FALSE(PlayerPrefs::HasKey(P::FirstRunPref));
  EXPECT_TRUE(Copies().empty());
}

TEST_F(SplashFileTest, AFirstRunThatCannotBeSavedLeavesAFreshProfileForTheNextStart) {
  {
    // The profile is empty, so there is nothing to copy; here it is the saving of the defaults
    // that fails.
    profiletest::FileSizeLimit diskFull(0);
    StartUp();
    EXPECT_FALSE(file_->CanSave());
  }
  Reopen();
  // All or nothing: a saved flag without the other defaults would make the next start take the
  // profile for an existing one and never complete it.
  EXPECT_TRUE(file_->IsEmpty()) << "no first-run flag without the rest of the defaults";
  // Leaves the start-up scene so that StartUp loads it afresh, as a new start would.
  engine_.sceneLoader().LoadNow(1);
  StartUp();
  EXPECT_EQ(P::GetFirstRun(), 3);
  EXPECT_EQ(P::GetCash(), 100);
  EXPECT_EQ(P::GetUnlockCharacter(0), 3);
}
}  // namespace
