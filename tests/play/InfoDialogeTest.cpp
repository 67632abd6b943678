/*
 * Tests a message dialog that, when closed, also closes other panels handed to it, either a single
 * object or a shared list. ShowInformation sets the text and remembers the panels; HideDialoges
 * hides the dialog, closes what was remembered and forgets it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/play/InfoDialoge.h"
#include "tests/profile/ProfileFixture.h"

using namespace engine;

namespace {

class InfoDialogeTest : public profiletest::ProfileFixture {
 protected:
  InfoDialogeTest() {
    GameObject* root = GameObject::Create("Dialog");
    panel_ = engine_.ActiveScene().CreateObject("Panel", root);
    // Starts hidden, so a test can tell that ShowInformation opened it. The dialog component sits
    // on the root, which stays active when the panel is hidden.
    panel_->SetActive(false);
    text_ = engine_.ActiveScene().CreateObject("Message", panel_)->AddComponent<Text>();
    dialog_ = root->AddComponent<InfoDialoge>();
    dialog_->infoText = text_;
    dialog_->infoDialogeMenu = panel_;
  }
  GameObject* Panel(const std::string& name) { return GameObject::Create(name); }

  GameObject* panel_;
  Text* text_;
  InfoDialoge* dialog_;
};

TEST_F(InfoDialogeTest, ShowsTheMessageAndClosesTheListedPanelsWithIt) {
  // Shared with the dialog rather than copied, which is why the emptied list can be seen here
  // after the close.
  auto panels = std::make_shared<std::vector<Ref<GameObject>>>();
  for (const char* n : {"A", "B", "C", "D"}) panels->emplace_back(Panel(n));
  dialog_->ShowInformation("Level Completed !", panels);
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_EQ(text_->text(), "Level Completed !");
  dialog_->HideDialoges();
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_TRUE(panels->empty());  // the caller's own list is emptied
  for (const char* n : {"A", "B", "C", "D"}) EXPECT_EQ(GameObject::Find(n), nullptr) << n;
}

TEST_F(InfoDialogeTest, APlainMessageKeepsAnEarlierPanelToClose) {
  GameObject* outcome = Panel("Outcome");
  dialog_->ShowInformation("first", outcome);
  // A message without a panel replaces the text but leaves the remembered panel in place.
  dialog_->ShowInformation("second");
  EXPECT_EQ(text_->text(), "second");
  dialog_->HideDialoges();
  EXPECT_FALSE(outcome->activeSelf());
  EXPECT_FALSE(panel_->activeSelf());
  outcome->SetActive(true);
  dialog_->HideDialoges();  // forgotten after the first close
  EXPECT_TRUE(outcome->activeSelf());
}

TEST_F(InfoDialogeTest, DestroyedPanelsAndNullListsAreSkipped) {
  auto panels = std::make_shared<std::vector<Ref<GameObject>>>();
  GameObject* gone = Panel("Gone");
  panels->emplace_back(gone);
  dialog_->ShowInformation("x", panels);
  GameObject::Destroy(gone);
  // Lets the destruction finish, so the list holds a reference to an object that is gone when the
  // dialog closes.
  Run(1);
  dialog_->HideDialoges();
  dialog_->ShowInformation("y", InfoDialoge::PanelList{});
  dialog_->HideDialoges();
  EXPECT_FALSE(panel_->activeSelf());
}
}  // namespace
