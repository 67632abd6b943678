/*
 * Runs the wait for a new key as a two-state machine. A row's button leads to Listen, which starts
 * the platform's key capture; Update polls until the capture ends and passes the key to Bind,
 * which checks it and lets Rebind store, swap or refuse it. Changes go to the preferences, so the
 * rows and the running keyboard input both have to be refreshed afterwards.
 */
#include "game/menus/KeyBindingSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/menus/MenuCommon.h"
#include "game/profile/PlayerPrefsManager.h"
#include "kit/input/KeyRebinding.h"
#include "kit/input/KeyboardMouseInput.h"

using engine::Platform;
using kit::InputAction;
using kit::KeyRebinding;

void KeyBindingSettings::Describe(engine::TypeBuilder<KeyBindingSettings>& t) {
  t.Field("source", &KeyBindingSettings::source)
      .Field("bindings", &KeyBindingSettings::bindings)
      .Field("prompt", &KeyBindingSettings::prompt)
      .Field("rows", &KeyBindingSettings::rows)
      .Method("Initialization", &KeyBindingSettings::Initialization)
      .Method("Bind", &KeyBindingSettings::Bind)
      .Method("ResetKeys", &KeyBindingSettings::ResetKeys);
}

// Looks for the screen above this row in the hierarchy; a row placed outside one does nothing.
void KeyBindingRow::Listen() {
  if (auto* screen = gameObject()->GetComponentInParent<KeyBindingSettings>()) screen->Listen(*this);
}

namespace {
// What a binding drives, for a refusal: "Crouch", "move forward".
std::string Drives(const kit::KeyBinding& binding) {
  // A binding without an action is taken to have an axis, and the sign of its value gives the
  // direction.
  if (binding.action) return std::string(kit::Name(*binding.action));
  const bool forward = binding.value > 0;
  if (binding.axis == kit::InputAxis::Vertical) return forward ? "move forward" : "move back";
  if (binding.axis == kit::InputAxis::Horizontal) return forward ? "move right" : "move left";
  return std::string(kit::Name(*binding.axis));
}
}  // namespace

std::string KeyBindingSettings::KeyLabel(const std::string& key) {
  if (key == "Mouse0") return "Left Mouse";
  if (key == "Mouse1") return "Right Mouse";
  if (key == "Mouse2") return "Middle Mouse";
  if (key == "MouseWheelUp") return "Wheel Up";
  if (key == "MouseWheelDown") return "Wheel Down";
  // Alpha is five letters, so Alpha1 is shown as 1.
  if (key.starts_with("Alpha")) return key.substr(5);
  return key;
}

void KeyBindingSettings::Say(const std::string& text) {
  if (prompt) prompt->SetText(text);
}

void KeyBindingSettings::Refresh() {
  const auto active = KeyRebinding::Apply(bindings);
  for (const auto& row : rows) {
    if (!row) continue;
    const auto primary = active ? KeyRebinding::Primary(*active, row->action) : std::nullopt;
    row->Show(primary ? KeyLabel(active->bindings[*primary].key) : "-");
  }
}

void KeyBindingSettings::Initialization() {
  // Opening again in mid-wait must end the capture too, since Update ignores keys once the state
  // is Showing.
  if (state_ == State::Waiting) Platform::StopCapturingKey();
  state_ = State::Showing;
  waiting_.Reset(nullptr);
  Refresh();
  Say(kPromptIdle);
}

void KeyBindingSettings::OnDisable() {
  // A screen left while it waits must not keep the next key from the game.
  if (state_ == State::Waiting) Platform::StopCapturingKey();
  state_ = State::Showing;
}

void KeyBindingSettings::Listen(KeyBindingRow& row) {
  menus::PlayClick(source);
  // Redrawn before the dots are set: a row still waiting from an earlier press gets its key back,
  // and this row's dots are not overwritten.
  Refresh();
  state_ = State::Waiting;
  waiting_.Reset(&row);
  row.Show("...");
  Platform::CaptureKey();
  Say("Press a key for " + std::string(kit::Name(row.action)) + " (Esc keeps it)");
}

void KeyBindingSettings::Update() {
  if (state_ != State::Waiting || Platform::CapturingKey()) return;
  Bind(Platform::TakeCapturedKey());
}

void KeyBindingSettings::Bind(const std::string& key) {
  // Taken before waiting_ is cleared. It is null when the row is gone or no wait is under way, and
  // then just the idle prompt is shown.
  KeyBindingRow* row = waiting_.Get();
  Platform::StopCapturingKey();
  state_ = State::Showing;
  waiting_.Reset(nullptr);
  Refresh();
  const auto active = KeyRebinding::Apply(bindings);
  const auto primary = row && active ? KeyRebinding::Primary(*active, row->action) : std::nullopt;
  if (!primary || key.empty() || key == kCancelKey) return Say(kPromptIdle);
  if (!kit::InputBindings::IsKeyName(key)) return Say(key + " cannot be bound");
  Say(Rebind(*active, *primary, key));
  if (auto* keyboard = engine::GameObject::FindObjectOfType<kit::KeyboardMouseInput>())
    keyboard->ApplyKeySettings();
  Refresh();
}

std::string KeyBindingSettings::Rebind(const kit::InputBindings& active, std::size_t own,
                                       const std::string& key) {
  const kit::KeyBinding& mine = active.bindings[own];
  const std::string name(kit::Name(*mine.action));
  const auto taken = KeyRebinding::BindingOf(active, key);
  if (!taken || *taken == own) {
    Store(*mine.action, key);
    return name + ": " + KeyLabel(key);
  }
  const kit::KeyBinding& other = active.bindings[*taken];
  const bool othersOwn = other.action && KeyRebinding::Primary(active, *other.action) == *taken;
  // A swap needs the key to be the other action's primary one. A movement key, or a further key of
  // an action, this one included, is refused and nothing is stored.
  if (!othersOwn) return KeyLabel(key) + " is already bound to " + Drives(other) + "; choose another key";
  // Swapped: the other action takes this one's key, both in one batch.
  PlayerPrefsManager::Batch batch;
  // With Fire on Mouse0 and Crouch on C, pressing C for Fire stores C for Fire and Mouse0 for
  // Crouch. The old key comes from the bindings read before the change, so the first store does
  // not disturb it.
  Store(*mine.action, key);
  Store(*other.action, mine.key);
  if (!batch.Commit()) engine::Log::Warning("KeyBindingSettings: the swapped keys could not be stored");
  return name + " and " + std::string(kit::Name(*other.action)) + " swapped keys";
}

void KeyBindingSettings::Store(InputAction action, const std::string& key) {
  engine::PlayerPrefs::SetString(KeyRebinding::ProfileKey(action), key);
}

void KeyBindingSettings::ResetKeys() {
  menus::PlayClick(source);
  {
    // The inner block closes the batch before the keyboard input is told to take up its keys
    // again.
    PlayerPrefsManager::Batch batch;
    // Covers every action, with a row or not; deleting the entry lets the designed key apply
    // again.
    for (std::size_t a = 0; a < kit::kActionCount; ++a)
      engine::PlayerPrefs::DeleteKey(KeyRebinding::ProfileKey(static_cast<InputAction>(a)));
    if (!batch.Commit()) engine::Log::Warning("KeyBindingSettings: the designed keys could not be restored");
  }
  if (auto* keyboard = engine::GameObject::FindObjectOfType<kit::KeyboardMouseInput>())
    keyboard->ApplyKeySettings();
  Initialization();
}
