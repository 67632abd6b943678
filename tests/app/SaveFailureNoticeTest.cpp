// The player is told in the message dialog, once per run, when progress cannot
// be saved: from the start when the profile cannot be written, or on the first
// screen with a dialog after a write fails mid-run.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "game/play/InfoDialoge.h"
#include "game/profile/PlayerPrefsManager.h"
#include "tests/profile/ProfileFiles.h"

namespace {

class SaveFailureNoticeTest : public ::testing::Test {
 protected:
  SaveFailureNoticeTest() {
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
  }
  ~SaveFailureNoticeTest() override { engine::Log::SetEcho(true); }

  GameOptions Options(const std::string& profile) const {
    GameOptions o;
    o.profilePath = profile;
    o.contentDir = STRIKELINE_CONTENT_DIR;
    o.seconds = 0;
    o.seed = 1;
    return o;
  }
  // The dialog's text while it is shown, "" while it is hidden or absent.
  static std::string Shown() {
    auto* dialog = engine::GameObject::FindObjectOfType<InfoDialoge>();
    if (!dialog || !dialog->infoDialogeMenu->activeSelf()) return "";
    return dialog->infoText->text();
  }
  static long TimesTold() {
    const auto& tail = engine::Log::Tail();
    return std::count_if(tail.begin(), tail.end(), [](const std::string& line) {
      return line.find("told the player") != std::string::npos;
    });
  }

  profiletest::ScratchDir dir_;
};

TEST_F(SaveFailureNoticeTest, AProfileThatCannotBeWrittenIsToldOnTheStartUpScreen) {
  // A folder stands where the profile should be.
  GameSession session(Options(dir_.path().string()));
  ASSERT_TRUE(session.Start());
  EXPECT_EQ(Shown(), SaveFailureNotice::kMessage);
  EXPECT_FALSE(session.ProgressSaved());

  engine::GameObject::FindObjectOfType<InfoDialoge>()->HideDialoges();
  for (int i = 0; i < 30; ++i) session.Frame();
  EXPECT_EQ(Shown(), "") << "once per run";
  EXPECT_EQ(TimesTold(), 1);
}

TEST_F(SaveFailureNoticeTest, AWriteFailingMidRunIsToldOnTheNextScreenWithADialog) {
  GameSession session(Options((dir_ / "profile.db").string()));
  ASSERT_TRUE(session.Start());
  EXPECT_EQ(Shown(), "");
  ASSERT_TRUE(session.engine().sceneLoader().LoadNow(4));  // the test arena: no dialog there
  {
    profiletest::FileSizeLimit diskFull(0);
    PlayerPrefsManager::SetNext(2);
    session.Frame();
  }
  EXPECT_FALSE(session.ProgressSaved());
  EXPECT_FALSE(session.notice().shown()) << "no dialog on this screen: the message waits";

  ASSERT_TRUE(session.engine().sceneLoader().LoadNow(1));  // back to the menus
  session.Frame();
  EXPECT_EQ(Shown(), SaveFailureNotice::kMessage);
  {
    profiletest::FileSizeLimit diskFull(0);
    PlayerPrefsManager::SetNext(3);
    for (int i = 0; i < 5; ++i) session.Frame();
  }
  EXPECT_EQ(TimesTold(), 1);
}

TEST_F(SaveFailureNoticeTest, TheProfilesFolderDeletedMidRunIsAFailedSaveTheMenusTell) {
  GameSession session(Options((dir_ / "saves" / "profile.db").string()));
  ASSERT_TRUE(session.Start());
  ASSERT_TRUE(session.engine().sceneLoader().LoadNow(1));
  std::filesystem::remove_all(dir_ / "saves");
  PlayerPrefsManager::SetCash(50);  // a purchase or a reward: it seems to succeed
  session.Frame();
  EXPECT_FALSE(session.ProgressSaved());
  EXPECT_EQ(Shown(), SaveFailureNotice::kMessage);
}

}  // namespace
