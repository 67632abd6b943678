// Moves between the menu scene's screens from a screen's own buttons. Each
// screen is its own template, so a button cannot name another screen's
// object; it names the screen by its path under the scene's canvas instead
// ("LevelSelection"). Opening a shop screen makes this screen the one its
// back button returns to.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class ScreenNavigator : public engine::Component {
  ENGINE_TYPE(ScreenNavigator, engine::Component)
 public:
  engine::Ref<engine::GameObject> screen;  // the screen this navigator leaves; its own object when unset

  // Hides this screen and shows the one at `path` under the canvas; a path
  // that names nothing is refused with a log line and this screen stays.
  void Open(std::string path);
  // Shows or hides the object at `path` over this screen (a panel or dialog).
  void Show(std::string path);
  void Hide(std::string path);

  static void Describe(engine::TypeBuilder<ScreenNavigator>& t) {
    t.Field("screen", &ScreenNavigator::screen)
        .Method("Open", &ScreenNavigator::Open)
        .Method("Show", &ScreenNavigator::Show)
        .Method("Hide", &ScreenNavigator::Hide);
  }

 private:
  engine::GameObject* Find(const std::string& path) const;
};
