// The controls screen: every action's key, and binding another by pressing
// it. A row's button waits for the next key or mouse button (Esc gives up);
// the key is stored at once as the player's choice for that action and the
// player's keyboard takes it. A key another action has as its own is swapped
// with it (both stored in one batch); a key that moves the player or is an
// action's second key is refused, saying which it drives. Reset gives every
// action its designed key back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/menus/KeyBindingRow.h"
#include "kit/input/InputBindings.h"

class KeyBindingSettings : public engine::Component {
  ENGINE_TYPE(KeyBindingSettings, engine::Component)
 public:
  static constexpr const char* kPromptIdle = "Click an action, then press its new key";
  static constexpr const char* kCancelKey = "Escape";

  engine::Ref<engine::AudioSource> source;             // the click; may be absent
  std::shared_ptr<const kit::InputBindings> bindings;  // the designed keys (data/InputBindings.json)
  engine::Ref<engine::Text> prompt;                    // what the screen waits for, or what just happened
  std::vector<engine::Ref<KeyBindingRow>> rows;

  // How a key is shown on its row ("Left Mouse", "1", "Space").
  static std::string KeyLabel(const std::string& key);

  void Initialization();
  void Listen(KeyBindingRow& row);
  // Binds `key` to the waiting row's action, as if the player had pressed it.
  void Bind(const std::string& key);
  void ResetKeys();

  static void Describe(engine::TypeBuilder<KeyBindingSettings>& t);

 protected:
  void OnEnable() override { Initialization(); }
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Showing, Waiting };  // waiting: for the key of `waiting_`'s action
  void Say(const std::string& text);
  // Binds `key` to the action of binding `own`; what the screen then says.
  std::string Rebind(const kit::InputBindings& active, std::size_t own, const std::string& key);
  static void Store(kit::InputAction action, const std::string& key);
  void Refresh();

  State state_ = State::Showing;
  engine::Ref<KeyBindingRow> waiting_;
};
