// The game's one modal message box. Screens show their messages through it
// and may name panels that close together with it. Closing it raises
// `onClosed` last, which the start-up scene binds to its consent step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

class InfoDialoge : public engine::Component {
  ENGINE_TYPE(InfoDialoge, engine::Component)
 public:
  // A caller's list of panels; the dialog keeps the caller's own list and
  // empties it when it closes, so both sides see the same list.
  using PanelList = std::shared_ptr<std::vector<engine::Ref<engine::GameObject>>>;

  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::GameObject> infoDialogeMenu;
  engine::Ref<engine::GameObject> extraDialogeToHide;
  PanelList extraDialogesToHide = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
  engine::UiEvent<> onClosed;  // after every close

  void ShowInformation(const std::string& msg);
  void ShowInformation(const std::string& msg, engine::GameObject* extraObj);
  void ShowInformation(const std::string& msg, PanelList extraObjs);
  void HideDialoges();
  bool IsShowing() const { return infoDialogeMenu && infoDialogeMenu->activeInHierarchy(); }

  static void Describe(engine::TypeBuilder<InfoDialoge>& t) {
    t.Field("infoText", &InfoDialoge::infoText)
        .Field("infoDialogeMenu", &InfoDialoge::infoDialogeMenu)
        .Field("onClosed", &InfoDialoge::onClosed)
        .Method("ShowInformation",
                static_cast<void (InfoDialoge::*)(const std::string&)>(&InfoDialoge::ShowInformation))
        .Method("HideDialoges", &InfoDialoge::HideDialoges);
  }
};
